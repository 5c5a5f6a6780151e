#include "SheetDoubts.h"

#include "storage/Archives.h"
#include "storage/Cp1252.h"
#include "storage/Formats.h"

#include <QDate>

#include <algorithm>
#include <QRegularExpression>

namespace SheetDoubts {
namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

QByteArray withoutBlanks(const char *text, qsizetype size)
{
    QByteArray kept;
    kept.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        if (!isBlank(text[i]))
            kept.append(text[i]);
    return kept;
}

// Compares the stored field with `wanted` (no blanks) without building a string.
bool holds(const char *field, int capacity, const QByteArray &wanted)
{
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    const char *text = field + 1;
    qsizetype matched = 0;
    for (int i = 0; i < length; ++i) {
        if (isBlank(text[i]))
            continue;
        if (matched == wanted.size() || text[i] != wanted[matched])
            return false;
        ++matched;
    }
    return matched == wanted.size();
}

QByteArray numberKey(const QString &number)
{
    const QByteArray encoded = Cp1252::encode(number);
    return withoutBlanks(encoded.constData(), encoded.size());
}

} // namespace

std::optional<qint64> kilometres(QStringView text)
{
    static const QRegularExpression whole(QStringLiteral("^(\\d+|\\d{1,3}(\\.\\d{3})+)$"));
    const QString trimmed = text.trimmed().toString();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 km = QString(trimmed).remove(u'.').toLongLong(&ok);
    return ok ? std::optional<qint64>(km) : std::nullopt;
}

QStringList implausible(const TRecFoglio &sheet)
{
    QStringList doubts;
    const QDate departure = Formats::parseDate(sheet.DataPartenza.trimmed());
    const QDate arrival = Formats::parseDate(sheet.DataArrivo.trimmed());
    if (departure.isValid() && arrival.isValid() && arrival < departure)
        doubts.append(QStringLiteral("La data di arrivo precede la data di partenza."));
    const auto kmDeparture = kilometres(sheet.KmPartenza);
    const auto kmArrival = kilometres(sheet.KmArrivo);
    if (kmDeparture && kmArrival && *kmArrival < *kmDeparture)
        doubts.append(QStringLiteral("I km di arrivo sono inferiori ai km di partenza."));
    return doubts;
}

bool numberHeldElsewhere(const QString &number, std::optional<qint64> own)
{
    const QByteArray wanted = numberKey(number);
    const TextField::Slot slot = TRecFoglio::slot(&TRecFoglio::Numero);
    bool found = false;
    const auto archive = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    ScanNeeds needs;
    needs.fields = {slot};
    archive->scanFor(needs, [&](qint64 position, const char *record) {
        found = position != own && holds(record + slot.offset, slot.capacity, wanted);
        return !found;
    });
    archive->close();
    return found;
}

} // namespace SheetDoubts

bool SheetNumberIndex::heldElsewhere(const QString &number, std::optional<qint64> own)
{
    if (m_stamp.isEmpty() || RecordStores::stamp(TRecFoglio::FileName) != m_stamp)
        read();
    const QByteArray key = SheetDoubts::numberKey(number);
    int holders = m_holders.value(key);
    if (own && *own >= 1 && *own <= qint64(m_numbers.size()) && m_numbers[*own - 1] == key)
        --holders;
    return holders > 0;
}

void SheetNumberIndex::saved(qint64 position, const QString &number)
{
    // Kept only when the index was up to date before this save; otherwise the next look
    // reads the archive again.
    if (m_stamp.isEmpty() || position < 1 || position > qint64(m_numbers.size()) + 1) {
        m_stamp.clear();
        return;
    }
    const QByteArray key = SheetDoubts::numberKey(number);
    if (position == qint64(m_numbers.size()) + 1) {
        m_numbers.push_back(key);
    } else {
        QByteArray &old = m_numbers[position - 1];
        if (--m_holders[old] == 0)
            m_holders.remove(old);
        old = key;
    }
    ++m_holders[key];
    m_stamp = RecordStores::stamp(TRecFoglio::FileName);
}

void SheetNumberIndex::read()
{
    m_stamp.clear();
    m_numbers.clear();
    m_holders.clear();
    const QByteArray stamp = RecordStores::stamp(TRecFoglio::FileName);
    const TextField::Slot slot = TRecFoglio::slot(&TRecFoglio::Numero);
    const auto archive = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    ScanNeeds needs;
    needs.fields = {slot};
    archive->scanFor(needs, [&](qint64, const char *record) {
        const char *field = record + slot.offset;
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), slot.capacity);
        m_numbers.push_back(SheetDoubts::withoutBlanks(field + 1, length));
        ++m_holders[m_numbers.back()];
        return true;
    });
    archive->close();
    // Taken before reading: a change made during the scan is read again next time.
    m_stamp = stamp;
}
