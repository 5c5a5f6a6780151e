/*
 * Finds clashes in driver bookings and builds one day's driver lists, reading the service-sheet
 * and driver-card archives. Each sheet becomes a Service whose span is counted in minutes from
 * Julian day zero, so spans on any dates compare directly. Index keeps the services by archive
 * position, with lookups by name key and code key, plus the cards that have holiday periods.
 * conflicts() reads an archive again only when its stamp has changed, and saved() patches one
 * position in place. forDay does not use the Index; it scans both archives each time.
 */
#include "DriverBookings.h"

#include "HolidayPeriods.h"

#include "storage/open/RecordStores.h"
#include "storage/open/VoidMarks.h"
#include "storage/records/TextField.h"
#include "ui/Formats.h"

#include <QRegularExpression>

#include <algorithm>

namespace DriverBookings {
namespace {

using S = TRecFoglio;
using C = TRecConducente;

constexpr qint64 MinutesPerDay = 24 * 60;

// Minutes from Julian day zero to the start of `day`. A Julian day of 2,460,000 gives
// 3,542,400,000, which is too large for int, hence qint64.
qint64 dayStart(const QDate &day)
{
    return day.toJulianDay() * MinutesPerDay;
}

// Comparison key that drops every blank and folds case, so "Rossi  Mario" and "rossimario" give
// the same key.
QString nameKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name)
        if (!c.isSpace())
            key.append(c.toCaseFolded());
    return key;
}

// Fiscal codes are keyed by the same rule as names.
QString codeKey(const QString &code)
{
    return nameKey(code);
}

// A fixed-width column: trimmed, cut to `width`, then filled with spaces. "Bianchi" at width 10
// becomes "Bianchi   ", and longer text is truncated.
QString padded(const QString &text, int width)
{
    return text.trimmed().left(width).leftJustified(width);
}

// The fields the looks read.
constexpr QString S::*SheetMembers[] = {&S::Numero, &S::Conducente, &S::CodFisc, &S::DataPartenza,
    &S::DataArrivo, &S::Destinazione, &S::OrarioInizio, &S::OrarioFine};
// partAt takes these in order and pairs the i-th member with the i-th slot of cardFields(), which
// is built from this same array.
constexpr QString C::*CardMembers[] = {&C::Conducente, &C::CodFisc, &C::TelCel, &C::Marca,
    &C::Modello, &C::Targa, &C::Programma, &C::Ferie};

// Each member's slot in the stored record, kept in the array's order.
template<typename Record, size_t N>
QList<TextField::Slot> slotsOf(QString Record::*const (&members)[N])
{
    QList<TextField::Slot> places;
    for (QString Record::*member : members)
        places.append(Record::slot(member));
    return places;
}

// Built on the first call and reused afterwards.
const QList<TextField::Slot> &cardFields()
{
    static const QList<TextField::Slot> fields = slotsOf(CardMembers);
    return fields;
}

// Only the fields the looks read, taken in place: a scan of years of records decodes no
// more than it needs.
template<typename Record, size_t N>
Record partAt(
    const char *record, QString Record::*const (&members)[N], const QList<TextField::Slot> &places)
{
    Record part;
    // Members not listed keep whatever Record's default construction gives them.
    for (size_t i = 0; i < N; ++i)
        part.*members[i] = TextField::take(record, places[qsizetype(i)]);
    return part;
}

TRecFoglio sheetAt(const char *record)
{
    return partAt(record, SheetMembers, sheetFields());
}

TRecConducente cardAt(const char *record)
{
    return partAt(record, CardMembers, cardFields());
}

// Opens `Record`'s archive and hands each record to `visit` together with its position. The
// callback always answers true, so the scan never stops early.
template<typename Record, typename Visit>
void scanArchive(const QList<TextField::Slot> &fields, Visit visit)
{
    const auto archive = RecordStores::open(Record::FileName, Record::Size);
    ScanNeeds needs;
    // Tells the scan which field slots the visitor reads.
    needs.fields = fields;
    archive->scanFor(needs, [&](qint64 position, const char *record) {
        visit(position, record);
        return true;
    });
    archive->close();
}

// Whose service `sheet` is, as the look compares drivers; empty keys when nobody's.
struct Driver
{
    // The text shown in messages: the trimmed name, or the fiscal code when the name is blank.
    QString name;
    QString nameKey;
    QString codeKey;

    // Only when both keys are empty; a sheet like this clashes with nothing.
    bool isNobody() const { return nameKey.isEmpty() && codeKey.isEmpty(); }
    // sameDriver() on keys.
    bool is(const QString &otherName, const QString &otherCode) const
    {
        // The fiscal code decides whenever both sides have one. The same name with different codes
        // is a different driver, and different spellings with one code are the same driver.
        // Otherwise the names must match and must not be empty.
        if (!codeKey.isEmpty() && !otherCode.isEmpty())
            return codeKey == otherCode;
        return !nameKey.isEmpty() && nameKey == otherName;
    }
};

Driver driverOf(const QString &name, const QString &code)
{
    // A sheet with only the fiscal code names the driver by it.
    const QString shown = TextField::trimmed(name);
    // Keys are built from the raw text; nameKey drops blanks anyway.
    return {shown.isEmpty() ? TextField::trimmed(code) : shown, nameKey(name), codeKey(code)};
}

QString holidayLine(const Driver &driver, const QDate &day, const HolidayPeriods::Period &period)
{
    return QStringLiteral("Il conducente %1 risulta in ferie il %2 (%3).")
        .arg(driver.name, Formats::date(day), HolidayPeriods::periodText(period));
}

// Minutes of the day as hh:mm: 510 gives "08:30", and 1440 gives "24:00".
QString shownTime(int at)
{
    return QStringLiteral("%1:%2")
        .arg(at / 60, 2, 10, QChar(u'0'))
        .arg(at % 60, 2, 10, QChar(u'0'));
}

// A missing end shows as an open range; with neither time the sheet reads as the whole day.
QString timesText(std::optional<int> start, std::optional<int> end)
{
    if (start && end)
        return shownTime(*start) + u'\u2013' + shownTime(*end);
    if (start)
        return QStringLiteral("dalle ") + shownTime(*start);
    if (end)
        return QStringLiteral("fino alle ") + shownTime(*end);
    return QStringLiteral("intera giornata");
}

// serviceOf stores a missing time as -1 to fit it in a qint16.
std::optional<int> fromStored(qint16 at)
{
    return at < 0 ? std::nullopt : std::optional<int>(at);
}

// other.date is the departure text as written on that sheet, not reformatted.
QString bookedLine(const Driver &driver, const Index::Service &other)
{
    return QStringLiteral("Il conducente %1 ha già il Foglio di Servizio N. %2 il %3 (%4).")
        .arg(driver.name, other.number, other.date,
            timesText(fromStored(other.start), fromStored(other.end)));
}

// dd/mm/yyyy as Formats::parseDate reads it, without its format parser: the first look
// reads the dates of every sheet.
QDate readDate(const QString &text)
{
    const QString date = TextField::trimmed(text);
    // Exactly ten characters with slashes at 2 and 5; any other form reads as no date.
    if (date.size() != 10 || date[2] != u'/' || date[5] != u'/')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 3, 6};
    const int lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (date[i] < u'0' || date[i] > u'9')
                return {};
            // Each part is built digit by digit; a non-digit rejects the whole text.
            parts[p] = parts[p] * 10 + (date[i].unicode() - u'0');
        }
    // Day 31 of month 2 passes the digit check, but QDate makes an invalid date of it, which
    // callers treat as no date.
    return QDate(parts[2], parts[1], parts[0]);
}

// Without a valid departure there is no span. A missing or earlier arrival means the same day. A
// missing start counts as 00:00 and a missing end as 24:00.
std::optional<Span> spanOf(
    const QDate &departure, QDate arrival, std::optional<int> start, std::optional<int> end)
{
    if (!departure.isValid())
        return std::nullopt;
    if (!arrival.isValid() || arrival < departure)
        arrival = departure;
    Span span {
        dayStart(departure) + start.value_or(0), dayStart(arrival) + end.value_or(MinutesPerDay)};
    // Same day 22:00–02:00: the end is 120, below 1320, so it becomes 1560, 02:00 the next day.
    // Same day, no start, end 00:00: from 0, to 0, so the end goes to the end of the day, 1440.
    if (span.to <= span.from) {
        if (start && end && arrival == departure)
            span.to += MinutesPerDay; // across midnight
        else
            span.to = std::max(span.from + 1, dayStart(arrival) + MinutesPerDay);
    }
    return span;
}

// Keeps the sheet's text for messages and its times as qint16, with -1 for none.
Index::Service serviceOf(const TRecFoglio &sheet)
{
    Index::Service service;
    service.number = TextField::trimmed(sheet.Numero);
    service.nameKey = nameKey(sheet.Conducente);
    service.codeKey = codeKey(sheet.CodFisc);
    service.date = TextField::trimmed(sheet.DataPartenza);
    const std::optional<int> start = minutes(sheet.OrarioInizio);
    const std::optional<int> end = minutes(sheet.OrarioFine);
    service.start = qint16(start.value_or(-1));
    service.end = qint16(end.value_or(-1));
    const QDate departure = readDate(sheet.DataPartenza);
    // A sheet that names no driver gets no span, so keep() never enters it in the key lookups.
    if (!(service.nameKey.isEmpty() && service.codeKey.isEmpty()))
        service.span = spanOf(departure, readDate(sheet.DataArrivo), start, end);
    return service;
}

bool isVoided(const VoidMarks::Marks &marks, qint64 position, const TRecFoglio &sheet)
{
    // isVoided is asked only when anyAt finds a mark at this position.
    return marks.anyAt(position) && marks.isVoided(position, sheet.Numero);
}

// What changes when a sheet is saved, voided or restored: the look reads the sheets again.
QByteArray sheetsStamp()
{
    // Saving a sheet changes the first part; voiding or restoring one changes the second. Either
    // change makes the index stale.
    return RecordStores::stamp(TRecFoglio::FileName) + '|'
        + RecordStores::stamp(VoidMarks::FileName);
}

Index::Card cardOf(const TRecConducente &card)
{
    // The holiday programme text is kept raw; HolidayPeriods parses it when looked up.
    return {nameKey(card.Conducente), codeKey(card.CodFisc), card.Programma};
}

} // namespace

const QList<TextField::Slot> &sheetFields()
{
    static const QList<TextField::Slot> fields = slotsOf(SheetMembers);
    return fields;
}

// The 1440 minutes from the day's midnight.
Span Span::wholeDay(const QDate &day)
{
    return {dayStart(day), dayStart(day) + MinutesPerDay};
}

std::optional<int> minutes(const QString &text)
{
    // Accepts 00:00 through 24:00. 24:00 gives 1440, while 24:01, 25:00 and 8:60 give nothing.
    const auto within = [](int hours, int mins) -> std::optional<int> {
        if (mins > 59 || hours > 24 || (hours == 24 && mins > 0))
            return std::nullopt;
        return hours * 60 + mins;
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // "08:30" and "8:30" as most sheets have them, without a pattern.
    const qsizetype colon = trimmed.indexOf(u':');
    // The fast path needs one or two hour digits and exactly two after the colon: "8:30" gives
    // 510. The digit checks reject signs that toInt would accept, as in "+8:30".
    if ((colon == 1 || colon == 2) && trimmed.size() == colon + 3) {
        bool hoursOk = false;
        bool minsOk = false;
        const int hours = QStringView(trimmed).left(colon).toInt(&hoursOk);
        const int mins = QStringView(trimmed).mid(colon + 1).toInt(&minsOk);
        if (hoursOk && minsOk && trimmed[0].isDigit() && trimmed[colon + 1].isDigit())
            return within(hours, mins);
    }
    // "08:30", "8.30", "8,30", "8h30" anywhere in the box ("ore 8:30 circa"), or a bare hour.
    static const QRegularExpression clock(
        QStringLiteral("(?<![\\d:.,])(\\d{1,2})\\s*[:.,h]\\s*(\\d{2})(?![\\d:.,])"));
    // The whole box must be an hour, optionally after "ore": "ore 9" gives 540, but "9 circa"
    // gives nothing.
    static const QRegularExpression hour(
        QStringLiteral("^(?:ore\\s*)?(\\d{1,2})$"), QRegularExpression::CaseInsensitiveOption);
    // The clock form is tried first, anywhere in the text. The look-arounds keep it from matching
    // inside longer numbers such as "12:30:45".
    QRegularExpressionMatch match = clock.match(trimmed);
    if (!match.hasMatch())
        match = hour.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    // The bare-hour pattern has no second group, so its minutes are 0.
    return within(
        match.captured(1).toInt(), match.captured(2).isEmpty() ? 0 : match.captured(2).toInt());
}

// Uses the same rules serviceOf uses, read directly from the sheet's text.
std::optional<Span> serviceSpan(const TRecFoglio &sheet)
{
    return spanOf(readDate(sheet.DataPartenza), readDate(sheet.DataArrivo),
        minutes(sheet.OrarioInizio), minutes(sheet.OrarioFine));
}

QString timesText(const TRecFoglio &sheet)
{
    return timesText(minutes(sheet.OrarioInizio), minutes(sheet.OrarioFine));
}

bool sameDriver(
    const QString &name, const QString &code, const QString &otherName, const QString &otherCode)
{
    return driverOf(name, code).is(nameKey(otherName), codeKey(otherCode));
}

// A fresh Index, so both archives are read in full on every call.
QStringList conflicts(const TRecFoglio &sheet, std::optional<qint64> own)
{
    Index index;
    return index.conflicts(sheet, own);
}

// `own` is the position of the sheet being edited, so its stored copy never clashes with itself.
// The result is empty when the sheet names nobody or has no valid departure date.
QStringList Index::conflicts(const TRecFoglio &sheet, std::optional<qint64> own)
{
    QStringList lines;
    const Driver driver = driverOf(sheet.Conducente, sheet.CodFisc);
    const std::optional<Span> span = serviceSpan(sheet);
    if (driver.isNobody() || !span)
        return lines;

    const QByteArray cardStamp = RecordStores::stamp(TRecConducente::FileName);
    // Also taken when the cards were never read, or when reading them failed last time.
    if (m_cardStamp.isEmpty() || cardStamp != m_cardStamp) {
        try {
            readCards();
        } catch (const ArchiveError &) {
            // A registry that cannot be read must not keep a sheet from being saved: the
            // holidays go unchecked this time and are read again at the next look.
            m_cards.clear();
            m_cardStamp.clear();
        }
    }
    // Holidays are checked on the departure day only. The first matching card with a period there
    // gives the one line.
    const QDate day = readDate(sheet.DataPartenza);
    for (const Card &card : m_cards) {
        if (!driver.is(card.nameKey, card.codeKey))
            continue;
        if (const auto period = HolidayPeriods::periodHolding(card.programma, day)) {
            lines.append(holidayLine(driver, day, *period));
            break;
        }
    }

    if (m_sheetStamp.isEmpty() || sheetsStamp() != m_sheetStamp)
        readSheets();
    // A sheet with a code is matched by code, and by name only against sheets without a code. A
    // sheet without a code is matched by name alone. This mirrors Driver::is.
    QList<qint64> candidates;
    if (!driver.codeKey.isEmpty())
        candidates = m_byCode.values(driver.codeKey);
    for (const qint64 position : m_byName.values(driver.nameKey))
        if (driver.codeKey.isEmpty() || m_services[position - 1].codeKey.isEmpty())
            candidates.append(position);
    // Sorting puts the lines in archive order and lets unique drop any repeated position.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const qint64 position : std::as_const(candidates)) {
        // Positions start at 1, and m_services[position - 1] holds position's service.
        const Service &other = m_services[position - 1];
        // An empty `own` equals no position.
        if (position != own && other.span && other.span->meets(*span))
            lines.append(bookedLine(driver, other));
    }
    return lines;
}

// Position must be an existing one or the next one after the end, so the services stay aligned
// with the archive.
void Index::saved(qint64 position, const TRecFoglio &sheet)
{
    // Kept only when the index was up to date before this save; otherwise the next look
    // reads the archive again.
    if (m_sheetStamp.isEmpty() || position < 1 || position > qint64(m_services.size()) + 1) {
        m_sheetStamp.clear();
        return;
    }
    // The old keys come out first; otherwise the previous driver's keys would still point at this
    // position.
    if (position <= qint64(m_services.size()))
        forget(position);
    keep(position, serviceOf(sheet));
    // Taken after the save, so this change alone does not make the next look read the archive
    // again.
    m_sheetStamp = sheetsStamp();
}

// Removes only this position's entries; other sheets under the same keys stay.
void Index::forget(qint64 position)
{
    const Service &old = m_services[position - 1];
    m_byName.remove(old.nameKey, position);
    m_byCode.remove(old.codeKey, position);
}

// Only a service with a span enters the lookups, but every service takes its slot. A position past
// the end is appended, so positions must come in order from 1.
void Index::keep(qint64 position, Service service)
{
    if (service.span) {
        if (!service.nameKey.isEmpty())
            m_byName.insert(service.nameKey, position);
        if (!service.codeKey.isEmpty())
            m_byCode.insert(service.codeKey, position);
    }
    if (position > qint64(m_services.size()))
        m_services.push_back(std::move(service));
    else
        m_services[position - 1] = std::move(service);
}

void Index::readSheets()
{
    // Cleared before the scan, so a scan that throws leaves the index marked stale.
    m_sheetStamp.clear();
    m_services.clear();
    m_byName.clear();
    m_byCode.clear();
    const QByteArray stamp = sheetsStamp();
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    scanArchive<TRecFoglio>(sheetFields(), [&](qint64 position, const char *record) {
        const TRecFoglio sheet = sheetAt(record);
        // A voided sheet books nobody; its place is kept so positions stay indexes.
        keep(position, isVoided(marks, position, sheet) ? Service() : serviceOf(sheet));
    });
    // Taken before reading: a change made during the scan is read again next time.
    m_sheetStamp = stamp;
}

void Index::readCards()
{
    // Cleared first, for the same reason as in readSheets.
    m_cardStamp.clear();
    m_cards.clear();
    const QByteArray stamp = RecordStores::stamp(TRecConducente::FileName);
    scanArchive<TRecConducente>(cardFields(), [this](qint64, const char *record) {
        Card card = cardOf(cardAt(record));
        // Only a card with periods can answer the look.
        if (!HolidayPeriods::read(card.programma).isEmpty())
            m_cards.push_back(std::move(card));
    });
    m_cardStamp = stamp;
}

DayLists forDay(const QDate &day)
{
    const Span whole = Span::wholeDay(day);
    DayLists lists;
    // The day's drivers, as the cards are compared with them.
    QSet<QString> codes;
    // Names from sheets without a code, so a card with a code still counts as booked when a sheet
    // names its driver without one.
    QSet<QString> namesWithoutCode;
    QSet<QString> names;
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    scanArchive<TRecFoglio>(sheetFields(), [&](qint64 position, const char *record) {
        const TRecFoglio sheet = sheetAt(record);
        if (isVoided(marks, position, sheet))
            return;
        const Index::Service service = serviceOf(sheet);
        if (!service.span || !service.span->meets(whole))
            return;
        if (!service.codeKey.isEmpty())
            codes.insert(service.codeKey);
        else
            namesWithoutCode.insert(service.nameKey);
        names.insert(service.nameKey);
        // Columns: name 26, number 8, times 15, then the destination.
        lists.booked.append({padded(sheet.Conducente, 26) + QStringLiteral("  N. ")
                + padded(sheet.Numero, 8) + QStringLiteral("  ")
                + padded(timesText(fromStored(service.start), fromStored(service.end)), 15)
                + QStringLiteral("  ") + TextField::trimmed(sheet.Destinazione),
            position});
    });
    const QDate today = QDate::currentDate();
    scanArchive<TRecConducente>(cardFields(), [&](qint64 position, const char *record) {
        const TRecConducente card = cardAt(record);
        const QString name = nameKey(card.Conducente);
        const QString code = codeKey(card.CodFisc);
        if (name.isEmpty() && code.isEmpty())
            return;
        // What the dispatcher needs first comes first, within the list's width: the
        // period of one on holiday, the telephone and vehicle of one available.
        static const QString Gap = QStringLiteral("  ");
        const QString name26 = padded(card.Conducente, 26);
        const QString telephone = QStringLiteral("Cel. ") + padded(card.TelCel, 14);
        QString holiday;
        // A period from the programme comes first; otherwise the card's holiday flag marks the
        // driver as on holiday with no period.
        if (const auto period = HolidayPeriods::periodHolding(card.Programma, day, today))
            holiday = HolidayPeriods::periodText(*period);
        else if (readFlag(card.Ferie) == FlagReading::Set)
            holiday = QStringLiteral("In ferie");
        // A driver on holiday is listed only there, even when also booked, and never as available.
        if (!holiday.isEmpty()) {
            lists.onHoliday.append({name26 + QStringLiteral("  Ferie: ") + padded(holiday, 21)
                    + QStringLiteral("  ") + telephone,
                position});
            return;
        }
        // The same matching as Driver::is: a card without a code matches on name alone.
        const bool booked = code.isEmpty()
            ? names.contains(name)
            : codes.contains(code) || namesWithoutCode.contains(name);
        const QString vehicle
            = padded(TextField::trimmed(card.Marca) + u' ' + TextField::trimmed(card.Modello), 22);
        if (!booked)
            lists.available.append(
                {name26 + Gap + telephone + Gap + vehicle + Gap + TextField::trimmed(card.Targa),
                    position});
    });
    // Each list is sorted by its text, ignoring case, so the leading name column decides first.
    // The stable sort keeps archive order between equal lines.
    for (QList<DayLists::Line> *list : {&lists.available, &lists.booked, &lists.onHoliday})
        std::stable_sort(list->begin(), list->end(), [](const auto &a, const auto &b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        });
    return lists;
}

} // namespace DriverBookings
