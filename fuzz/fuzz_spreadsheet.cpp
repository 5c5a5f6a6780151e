// The spreadsheet export on any archive texts: every cell shows what a spreadsheet program
// (LibreOffice, checked by converting to CSV) shows for the text it was given, and the file
// never breaks a line or a cell.
#include "FuzzSupport.h"

#include "output/SpreadsheetFile.h"
#include "output/TextTable.h"

#include <QByteArrayView>

namespace {

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && quint8(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && quint8(text.back()) <= 32)
        text.chop(1);
    return text;
}

// What a spreadsheet shows for a cell's text: the ends trimmed, a tab as a blank, a line
// break as a line break, and no other control character (it would show as "?").
QByteArray shownFor(QByteArrayView cell)
{
    QByteArray shown;
    for (const char byte : trimmed(cell)) {
        if (byte == '\t')
            shown.append(' ');
        else if (quint8(byte) >= 32 || byte == '\r' || byte == '\n')
            shown.append(byte);
    }
    return shown;
}

// The text a cell's markup holds; false when it is not plain text with character references
// only, or when it holds a control character other than a line break.
bool unescape(QByteArrayView markup, QByteArray &text)
{
    text.clear();
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const char byte = markup[i];
        if (quint8(byte) < 32 || byte == '<' || byte == '>' || byte == '"')
            return false;
        if (byte != '&') {
            text.append(byte);
            continue;
        }
        const qsizetype end = markup.indexOf(';', i);
        if (end < 0)
            return false;
        const QByteArrayView name = markup.sliced(i + 1, end - i - 1);
        if (name == "amp")
            text.append('&');
        else if (name == "lt")
            text.append('<');
        else if (name == "gt")
            text.append('>');
        else if (name == "quot")
            text.append('"');
        else if (name.startsWith('#') && name.size() > 1 && name.size() <= 4) {
            bool ok = false;
            const int code = name.sliced(1).toInt(&ok);
            if (!ok || code < 0 || code > 255 || (code < 32 && code != '\r' && code != '\n'))
                return false;
            text.append(char(code));
        } else {
            return false;
        }
        i = end;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    // Cells are separated by 0xFE in the input; any other byte is cell text.
    const QList<QByteArray> cells = input.split('\xFE');

    QByteArray markup;
    QByteArray shown;
    for (const QByteArray &cell : cells) {
        markup.clear();
        SpreadsheetFile::appendCell(markup, cell);
        FUZZ_ASSERT(unescape(markup, shown));
        FUZZ_ASSERT(shown == shownFor(cell));
    }

    // The whole file, three columns wide.
    constexpr int Columns = 3;
    TextTable table(Columns);
    for (const QByteArray &cell : cells)
        table.addCell(QString::fromLatin1(cell));
    const Spreadsheet sheet {QStringLiteral("Fogli"),
        {{QStringLiteral("Numero"), 60}, {QStringLiteral("Città"), 120},
            {QStringLiteral("Note"), 200}},
        &table};
    const QString path = fuzzFolder().filePath(QStringLiteral("Velmora.xls"));
    SpreadsheetFile::write(path, sheet);
    QFile file(path);
    FUZZ_ASSERT(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    FUZZ_ASSERT(!bytes.contains('\n') && !bytes.contains('\r'));
    FUZZ_ASSERT(bytes.endsWith("</table></body></html>"));

    // Every data cell of every row reads back as the text it was given.
    qsizetype at = bytes.indexOf("</tr>"); // after the header row
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < Columns; ++column) {
            const qsizetype open = bytes.indexOf("<td", at);
            FUZZ_ASSERT(open >= 0);
            const qsizetype start = bytes.indexOf('>', open) + 1;
            const qsizetype end = bytes.indexOf("</td>", start);
            FUZZ_ASSERT(start > 0 && end >= start);
            FUZZ_ASSERT(unescape(QByteArrayView(bytes).sliced(start, end - start), shown));
            FUZZ_ASSERT(shown == shownFor(table.bytes(row, column)));
            at = end;
        }
    }
    FUZZ_ASSERT(bytes.indexOf("<td", at) < 0);
    return 0;
}
