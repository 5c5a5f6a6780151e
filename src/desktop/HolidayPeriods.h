#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The holiday periods a clerk writes in a card's "Programma ferie", read from the free text.
// The text stays the clerk's: nothing here is stored.
namespace HolidayPeriods {

// One period, both days included; a single day has from == to.
struct Period
{
    QDate from;
    QDate to;

    bool contains(const QDate &day) const { return from <= day && day <= to; }
    bool operator==(const Period &) const = default;
};

// The periods written in `text`, in the order written: "dal 01/08/2026 al 15/08/2026",
// "01/08/2026-15/08/2026", "01/08-15/08/2026", "dal 1/8 al 15/8", "il 24/12/2026" (or a date
// alone), separated by ";", "," or new lines, letter case and blanks free. A date without
// its year takes the year of the period's other date (a start after the end belongs to the
// year before: "dal 28/12 al 6/1/2027"); with neither year the start takes `today`'s year
// and the end follows it. Text that is no period is left out, and so is a period with a day
// that does not exist (31/02) or an end before its start.
QList<Period> read(const QString &text, const QDate &today = QDate::currentDate());

// "01/08/2026–15/08/2026", or "24/12/2026" for a single day.
QString periodText(const Period &period);

// What the driver editor shows under the box: "Ferie lette: 01/08/2026–15/08/2026;
// 24/12/2026", or "Nessun periodo di ferie riconosciuto." when none is read.
QString understood(const QString &text, const QDate &today = QDate::currentDate());

// The first period read from `text` that holds `day`; none when no period does.
std::optional<Period> periodHolding(
    const QString &text, const QDate &day, const QDate &today = QDate::currentDate());

} // namespace HolidayPeriods
