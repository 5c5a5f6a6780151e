/*
 * Finds what a sheet about to be stored is questioned for: dates or kilometres in the wrong order,
 * and a number that another sheet already holds. Numbers are compared as CP1252 bytes with every
 * byte up to the space dropped, so that a stored field can be matched in place.
 * numberHeldElsewhere() scans the archive on each call and stops at the first holder.
 * SheetNumberIndex instead keeps each position's number and issue year, with counts by number and
 * by number and year; it reads them again when the archive's stamp differs from its own, and
 * saved() brings it up to date after each store.
 */
#include "SheetDoubts.h"

#include "SheetDates.h"

#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/records/Cp1252.h"
#include "ui/Formats.h"

#include <QDate>

#include <QRegularExpression>
#include <algorithm>

namespace SheetDoubts {
namespace {

bool isBlank(char c)
{
    // Control bytes and the space count as blanks; bytes above 127 do not, because the comparison
    // is unsigned.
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
    // The length byte is capped at the field's capacity, so a damaged length cannot read past the
    // field.
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    const char *text = field + 1;
    qsizetype matched = 0;
    // For example, with wanted "12A" the field " 12 A" matches, "12AB" fails at B because all of
    // wanted is already matched, and "12" fails at the end because A is missing.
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
    // Accepts plain digits, or groups of three after a lead of one to three digits, as in
    // "1.234.567"; "45.12" and "4.5120" are refused. toLongLong fails on a number beyond 64 bits,
    // and that also gives none.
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
    // A date that does not read is not judged, so only two readable dates in the wrong order raise
    // the doubt.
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
        // The own position never counts, and with no own position every sheet does; returning
        // false stops the scan at the first holder.
        found = position != own && holds(record + slot.offset, slot.capacity, wanted);
        return !found;
    });
    archive->close();
    return found;
}

} // namespace SheetDoubts

bool SheetNumberIndex::heldElsewhere(
    const QString &number, std::optional<qint64> own, std::optional<int> year)
{
    // The numbers are read again on first use, and whenever the archive's stamp has changed since
    // the last read or save.
    if (m_stamp.isEmpty() || RecordStores::stamp(TRecFoglio::FileName) != m_stamp)
        read();
    const QByteArray key = SheetDoubts::numberKey(number);
    // The own sheet is in the count only when its stored number is this one and, with a year, its
    // year is that year or unknown; only then is it taken off. For example, two sheets holding
    // "7", the own one among them, leave 1 holder, so the number is held elsewhere.
    const bool ownCounted = own && *own >= 1 && *own <= qint64(m_numbers.size())
        && m_numbers[*own - 1] == key
        && (!year || m_years[*own - 1] == *year || m_years[*own - 1] == 0);
    // With a year, sheets whose issue year could not be read, kept as 0, count as well.
    int holders = year ? m_yearHolders.value({key, *year}) + m_yearHolders.value({key, 0})
                       : m_holders.value(key);
    if (ownCounted)
        --holders;
    return holders > 0;
}

void SheetNumberIndex::count(const QByteArray &number, int year, int by)
{
    // Entries that fall to zero are removed, so both hashes hold only positive counts.
    if ((m_holders[number] += by) == 0)
        m_holders.remove(number);
    if ((m_yearHolders[{number, year}] += by) == 0)
        m_yearHolders.remove({number, year});
}

void SheetNumberIndex::saved(qint64 position, const QString &number, const QString &issued)
{
    // Kept only when the index was up to date before this save; otherwise the next look
    // reads the archive again.
    if (m_stamp.isEmpty() || position < 1 || position > qint64(m_numbers.size()) + 1) {
        m_stamp.clear();
        return;
    }
    const QByteArray key = SheetDoubts::numberKey(number);
    const QDate date = SheetDates::read(issued);
    const int year = date.isValid() ? date.year() : 0;
    // Position size + 1 is a new sheet appended at the end; a lower position replaces the sheet
    // there, after taking its old number and year out of the counts.
    if (position == qint64(m_numbers.size()) + 1) {
        m_numbers.push_back(key);
        m_years.push_back(year);
    } else {
        count(m_numbers[position - 1], m_years[position - 1], -1);
        m_numbers[position - 1] = key;
        m_years[position - 1] = year;
    }
    count(key, year, 1);
    // The stamp is taken after the save, so the index counts as up to date with the archive that
    // includes it.
    m_stamp = RecordStores::stamp(TRecFoglio::FileName);
}

void SheetNumberIndex::read()
{
    m_stamp.clear();
    m_numbers.clear();
    m_years.clear();
    m_holders.clear();
    m_yearHolders.clear();
    const QByteArray stamp = RecordStores::stamp(TRecFoglio::FileName);
    const TextField::Slot slot = TRecFoglio::slot(&TRecFoglio::Numero);
    const TextField::Slot issued = TRecFoglio::slot(&TRecFoglio::DataEmissione);
    const auto archive = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    ScanNeeds needs;
    needs.fields = {slot, issued};
    archive->scanFor(needs, [&](qint64, const char *record) {
        const char *field = record + slot.offset;
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), slot.capacity);
        const QDate date = SheetDates::readStored(record + issued.offset, issued.capacity);
        // Blanks are dropped here as numberKey() drops them, so stored and typed numbers meet as
        // the same key.
        m_numbers.push_back(SheetDoubts::withoutBlanks(field + 1, length));
        m_years.push_back(date.isValid() ? date.year() : 0);
        count(m_numbers.back(), m_years.back(), 1);
        return true;
    });
    archive->close();
    // Taken before reading: a change made during the scan is read again next time.
    m_stamp = stamp;
}
