#include "HolidayPeriods.h"

#include "ui/Formats.h"

#include <QRegularExpression>

namespace HolidayPeriods {
namespace {

// A day as the clerk writes it: d/m or d/m/yyyy (two-digit years are this century's).
struct Written
{
    int day = 0;
    int month = 0;
    int year = 0; // 0: not written
};

// Never a piece of a longer number: "124/12" and "24/123" are no dates.
const QString DatePattern = QStringLiteral(
    "(?<!\\d)(\\d{1,2})\\s*/\\s*(\\d{1,2})(?:\\s*/\\s*(\\d{4}|\\d{2}))?(?![\\d/])");

Written written(const QRegularExpressionMatch &match, int first)
{
    Written date;
    date.day = match.captured(first).toInt();
    date.month = match.captured(first + 1).toInt();
    const QString year = match.captured(first + 2);
    if (!year.isEmpty())
        date.year = year.size() == 2 ? 2000 + year.toInt() : year.toInt();
    return date;
}

QDate dateIn(const Written &date, int year)
{
    return QDate(year, date.month, date.day);
}

// The period between two written days, years filled in as read() says; none when a day
// does not exist or the end comes before the start.
std::optional<Period> between(const Written &start, const Written &end, const QDate &today)
{
    Period period;
    if (start.year && end.year) {
        period = {dateIn(start, start.year), dateIn(end, end.year)};
    } else if (end.year) {
        period.to = dateIn(end, end.year);
        period.from = dateIn(start, end.year);
        // 29/02 may exist only in the year before: judged after the move.
        const QDate before = dateIn(start, end.year - 1);
        if (!period.from.isValid() || period.from > period.to)
            period.from = before;
    } else {
        const int startYear = start.year ? start.year : today.year();
        period.from = dateIn(start, startYear);
        period.to = dateIn(end, startYear);
        if (!period.to.isValid() || (period.from.isValid() && period.to < period.from))
            period.to = dateIn(end, startYear + 1);
    }
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from)
        return std::nullopt;
    return period;
}

std::optional<Period> oneDay(const Written &date, const QDate &today)
{
    const QDate day = dateIn(date, date.year ? date.year : today.year());
    if (!day.isValid())
        return std::nullopt;
    return Period {day, day};
}

} // namespace

QList<Period> read(const QString &text, const QDate &today)
{
    // "dal D al D", "D al D", "D - D" (any dash), anywhere in a piece of text.
    static const QRegularExpression range(QStringLiteral("(?:\\bdal\\s*)?") + DatePattern
            + QStringLiteral("\\s*(?:-|\u2013|\u2014|\\bal\\b|\\ba\\b)\\s*") + DatePattern,
        QRegularExpression::CaseInsensitiveOption);
    // "il D" anywhere, or a date that is the whole piece.
    static const QRegularExpression single(
        QStringLiteral("(?:^|\\s)il\\s*") + DatePattern + QStringLiteral("(?!\\s*/)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alone(
        QStringLiteral("^\\s*") + DatePattern + QStringLiteral("\\s*\\.?\\s*$"));
    static const QRegularExpression separators(QStringLiteral("[;,\\r\\n]"));

    QList<Period> periods;
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        bool found = false;
        QString rest = piece;
        for (auto it = range.globalMatch(piece); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            found = true;
            if (const auto period = between(written(match, 1), written(match, 4), today))
                periods.append(*period);
            // What a range took is no single day.
            rest.replace(match.capturedStart(), match.capturedLength(),
                QString(match.capturedLength(), u' '));
        }
        for (auto it = single.globalMatch(rest); it.hasNext();) {
            found = true;
            if (const auto period = oneDay(written(it.next(), 1), today))
                periods.append(*period);
        }
        if (found)
            continue;
        const QRegularExpressionMatch match = alone.match(piece);
        if (match.hasMatch())
            if (const auto period = oneDay(written(match, 1), today))
                periods.append(*period);
    }
    return periods;
}

QString periodText(const Period &period)
{
    if (period.from == period.to)
        return Formats::date(period.from);
    return Formats::date(period.from) + u'\u2013' + Formats::date(period.to);
}

QString understood(const QString &text, const QDate &today)
{
    const QList<Period> periods = read(text, today);
    if (periods.isEmpty())
        return QStringLiteral("Nessun periodo di ferie riconosciuto.");
    QStringList shown;
    for (const Period &period : periods)
        shown.append(periodText(period));
    return QStringLiteral("Ferie lette: ") + shown.join(QStringLiteral("; "));
}

std::optional<Period> periodHolding(const QString &text, const QDate &day, const QDate &today)
{
    for (const Period &period : read(text, today))
        if (period.contains(day))
            return period;
    return std::nullopt;
}

} // namespace HolidayPeriods
