/*
 * Builds a month's figures per driver in one scan of the sheet archive. compute hands the store
 * the fields it reads, a date pattern and a month filter, then checks each record's departure date
 * again and skips voided sheets. Each remaining record is added to a Line found by the driver's
 * lower-cased name. minutesOfDay and serviceMinutes turn the start and end times into minutes, and
 * hours turns minutes back into text. The lines come out sorted by name with letter case ignored,
 * and the total is summed from them after sorting.
 */
#include "MonthFigures.h"

#include "SheetDates.h"
#include "SheetDoubts.h"

#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/open/VoidMarks.h"
#include "storage/records/TextField.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace MonthFigures {
namespace {

using R = TRecFoglio;

QString fieldText(const char *record, const TextField::Slot &slot)
{
    return TextField::take(record, slot);
}

} // namespace

// After trimming, accepts one or two hour digits, a colon or a dot, and exactly two minute digits:
// "7.05" gives 425, while "24:00" and "7:5" give none.
std::optional<int> minutesOfDay(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("^([0-9]{1,2})[:.]([0-9]{2})$"));
    const QRegularExpressionMatch match = time.match(TextField::trimmed(text));
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

std::optional<qint64> serviceMinutes(
    const QDate &departure, const QDate &arrival, const QString &start, const QString &end)
{
    const std::optional<int> from = minutesOfDay(start);
    const std::optional<int> to = minutesOfDay(end);
    if (!from || !to)
        return std::nullopt;
    if (departure.isValid() && arrival.isValid()) {
        // With both dates: departure on the 3rd and arrival on the 4th, from 22:30 to 01:15, gives
        // 1440 + 75 - 1350 = 165 minutes.
        const qint64 span = departure.daysTo(arrival) * 24 * 60 + *to - *from;
        if (span < 0)
            return std::nullopt;
        return span;
    }
    // Without both dates, an end earlier than the start is taken to be after midnight: 23:00 to
    // 01:00 gives 60 + 1440 - 1380 = 120.
    return *to >= *from ? *to - *from : *to + 24 * 60 - *from;
}

QString hours(qint64 minutes)
{
    // Minutes are padded to two digits and hours are not, so 125 gives "2:05" and 1500 gives
    // "25:00".
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// For March 2024 this gives "[-/.](03|3)[-/.]2024|032024", and for November
// "[-/.]11[-/.]2024|112024"; the day is not part of the pattern.
QByteArray monthPattern(int year, int month)
{
    const QByteArray yyyy = QByteArray::number(year);
    const QByteArray mm = QByteArray::number(month).rightJustified(2, '0');
    // Day, separator, month in one or two digits, separator, year (each separator may differ
    // from the other), or the eight digits ddmmyyyy.
    const QByteArray months = month < 10 ? "(" + mm + "|" + QByteArray::number(month) + ")" : mm;
    return "[-/.]" + months + "[-/.]" + yyyy + "|" + mm + yyyy;
}

Figures compute(int year, int month)
{
    // The slots are worked out once, on the first call, and are shared by every later call.
    static const TextField::Slot numero = R::slot(&R::Numero);
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot partenza = R::slot(&R::DataPartenza);
    static const TextField::Slot arrivo = R::slot(&R::DataArrivo);
    static const TextField::Slot kmPartenza = R::slot(&R::KmPartenza);
    static const TextField::Slot kmArrivo = R::slot(&R::KmArrivo);
    static const TextField::Slot inizio = R::slot(&R::OrarioInizio);
    static const TextField::Slot fine = R::slot(&R::OrarioFine);

    ScanNeeds needs;
    needs.fields = {numero, conducente, partenza, arrivo, kmPartenza, kmArrivo, inizio, fine};
    // A store that can, leaves out the sheets whose departure date names another month (from
    // its index of the dates' months, or else by the month's spellings); the dates are then
    // read here.
    needs.matches.append({partenza, monthPattern(year, month)});
    needs.months.append({partenza, year, month});

    // The void marks are read once, before the scan; isVoided is asked only at positions where
    // anyAt finds a mark, and it is given the sheet's number.
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    QHash<QString, qsizetype> byDriver;
    QList<Line> lines;
    const auto archive = RecordStores::open(R::FileName, R::Size);
    // The month as yyyymm, for example 202403 for March 2024, in the form that storedMonth's
    // result is compared with.
    const int wanted = year * 100 + month;
    archive->scanFor(needs, [&](qint64 position, const char *record) {
        // The stored bytes first: most sheets are of other months, and reading a date costs
        // far more than looking at its digits.
        if (SheetDates::storedMonth(record + partenza.offset, partenza.capacity) != wanted)
            return true;
        const QDate departure = SheetDates::readStored(record + partenza.offset, partenza.capacity);
        // An invalid date, or one that reads as another month, drops the sheet even though its
        // stored digits passed.
        if (!departure.isValid() || departure.year() != year || departure.month() != month
            || (marks.anyAt(position) && marks.isVoided(position, fieldText(record, numero))))
            return true;
        const QString driver = fieldText(record, conducente);
        // Drivers are grouped by their lower-cased name, so "Rossi" and "ROSSI" share one line,
        // which keeps the spelling met first.
        const QString key = driver.toLower();
        auto found = byDriver.constFind(key);
        if (found == byDriver.cend()) {
            // The hash stores the new line's index, which is lines.size() because it is taken
            // before the append.
            found = byDriver.insert(key, lines.size());
            Line first;
            first.driver = driver;
            lines.append(first);
        }
        Line &line = lines[*found];
        ++line.services;
        const auto kmFrom = SheetDoubts::kilometres(fieldText(record, kmPartenza));
        const auto kmTo = SheetDoubts::kilometres(fieldText(record, kmArrivo));
        const auto minutes = serviceMinutes(departure,
            SheetDates::readStored(record + arrivo.offset, arrivo.capacity),
            fieldText(record, inizio), fieldText(record, fine));
        // Km count only when both readings are present and the arrival is not below the departure;
        // a lower arrival adds nothing.
        if (kmFrom && kmTo && *kmTo >= *kmFrom)
            line.km += *kmTo - *kmFrom;
        if (minutes)
            line.minutes += *minutes;
        // A sheet whose km or times cannot be read still counts as a service; only its number is
        // added to doubtful.
        if (!kmFrom || !kmTo || !minutes)
            line.doubtful.append(fieldText(record, numero));
        return true;
    });
    archive->close();

    // Sorting comes after the scan, once byDriver's indices are no longer used.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return QString::compare(a.driver, b.driver, Qt::CaseInsensitive) < 0;
    });
    Figures figures;
    // The total's doubtful list joins the drivers' lists in sorted-name order.
    figures.total.driver = QStringLiteral("Totale");
    for (const Line &line : std::as_const(lines)) {
        figures.total.services += line.services;
        figures.total.km += line.km;
        figures.total.minutes += line.minutes;
        figures.total.doubtful += line.doubtful;
    }
    figures.drivers = std::move(lines);
    return figures;
}

} // namespace MonthFigures
