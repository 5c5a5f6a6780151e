#include "storage/records/StoredLine.h"

#include "storage/records/Cp1252.h"

#include <array>

namespace {

const std::array<QChar, 256> &decodeTable()
{
    static const std::array<QChar, 256> table = [] {
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
        const QString decoded = Cp1252::decode(bytes, 256);
        std::array<QChar, 256> result {};
        for (int i = 0; i < 256; ++i)
            result[i] = decoded[i];
        return result;
    }();
    return table;
}

} // namespace

void StoredLine::append(TextField::Slot field)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_record + field.offset);
    int end = std::min<int>(bytes[0], field.capacity);
    const unsigned char *text = bytes + 1;
    int begin = 0;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    const std::array<QChar, 256> &table = decodeTable();
    const qsizetype at = m_text.size();
    m_text.resize(at + (end - begin));
    QChar *out = m_text.data() + at;
    for (int i = begin; i < end; ++i)
        *out++ = table[text[i]];
}

void StoredLine::fit(qsizetype start, qsizetype width)
{
    if (m_text.size() < start + width)
        m_text.resize(start + width, QLatin1Char(' '));
    m_text += QChar(ColumnEnd);
}

void StoredLine::align(QStringList &marked)
{
    QList<qsizetype> widths;
    for (const QString &line : std::as_const(marked)) {
        qsizetype column = 0;
        qsizetype start = 0;
        for (qsizetype at = line.indexOf(QChar(ColumnEnd)); at >= 0;
             at = line.indexOf(QChar(ColumnEnd), start)) {
            if (widths.size() <= column)
                widths.append(0);
            widths[column] = std::max(widths[column], at - start);
            ++column;
            start = at + 1;
        }
    }
    if (widths.isEmpty())
        return;
    for (QString &line : marked) {
        QString shown;
        shown.reserve(line.size() + 16);
        qsizetype column = 0;
        qsizetype start = 0;
        for (qsizetype at = line.indexOf(QChar(ColumnEnd)); at >= 0;
             at = line.indexOf(QChar(ColumnEnd), start)) {
            shown += QStringView(line).mid(start, at - start);
            shown.resize(shown.size() + (widths[column] - (at - start)), QLatin1Char(' '));
            ++column;
            start = at + 1;
        }
        shown += QStringView(line).mid(start);
        line = std::move(shown);
    }
}

QString StoredLine::aligned(QString marked)
{
    marked.remove(QChar(ColumnEnd));
    return marked;
}

bool StoredLine::sameLine(QStringView shown, QStringView marked)
{
    const auto blank = [](QChar ch) { return ch == u' '; };
    qsizetype at = 0;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = marked.indexOf(QChar(ColumnEnd), start);
        QStringView piece = marked.mid(start, end < 0 ? -1 : end - start);
        // The blanks between two columns are the list's, however many; inside a column
        // every character counts.
        while (!piece.isEmpty() && blank(piece.front()))
            piece = piece.mid(1);
        while (at < shown.size() && blank(shown[at]))
            ++at;
        if (end < 0) {
            QStringView rest = shown.mid(at);
            while (!rest.isEmpty() && blank(rest.back()))
                rest.chop(1);
            while (!piece.isEmpty() && blank(piece.back()))
                piece.chop(1);
            return rest == piece;
        }
        while (!piece.isEmpty() && blank(piece.back()))
            piece.chop(1);
        if (!shown.mid(at).startsWith(piece))
            return false;
        at += piece.size();
        // A column's text ends where the blanks begin: "Rossi" is not "Rossini".
        if (at < shown.size() && !blank(shown[at]) && !piece.isEmpty())
            return false;
        start = end + 1;
    }
}

StoredLine &StoredLine::padded(TextField::Slot field, qsizetype width)
{
    const qsizetype start = m_text.size();
    append(field);
    fit(start, width);
    return *this;
}

StoredLine &StoredLine::whole(TextField::Slot field)
{
    append(field);
    return *this;
}

StoredLine &StoredLine::joined(TextField::Slot first, TextField::Slot second, qsizetype width)
{
    const qsizetype start = m_text.size();
    append(first);
    m_text += QLatin1Char(' ');
    append(second);
    fit(start, width);
    return *this;
}
