#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A month's figures by driver, from the sheets whose departure date falls in it: services,
// kilometres and hours, for pay and for the accountant.
namespace MonthFigures {

struct Line
{
    QString driver; // as first written on the month's sheets, blanks around removed
    qint64 services = 0;
    qint64 km = 0;
    qint64 minutes = 0;
    // The numbers of the sheets whose km or times cannot be read, in archive order.
    QStringList doubtful;
};

struct Figures
{
    QList<Line> drivers; // by name, letter case ignored
    Line total;
};

// A regular expression that the departure date of every sheet in the month matches,
// whichever way it is spelt: a store may leave out the sheets it does not match.
QByteArray monthPattern(int year, int month);

// The figures of `month` (1-12) of `year`; a voided sheet counts in none of them. Throws
// ArchiveError.
Figures compute(int year, int month);

// A time of day written hh:mm or hh.mm (h:mm too), as minutes from midnight.
std::optional<int> minutesOfDay(const QString &text);

// The length of a service in minutes: from the start time on the departure date to the end
// time on the arrival date when both dates read, otherwise on one day, an end before the
// start being on the next day. None when a time cannot be read or the dates put the end
// before the start.
std::optional<qint64> serviceMinutes(
    const QDate &departure, const QDate &arrival, const QString &start, const QString &end);

// Hours and minutes as "h:mm".
QString hours(qint64 minutes);

} // namespace MonthFigures
