#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates as the sheets hold them. Boxes fill them as dd/mm/yyyy, but older copies and other
// programs wrote d/m/yyyy or ddmmyyyy, with "-" or "." as well as "/".
namespace SheetDates {

// The day a stored date names; invalid when it names none (empty, no year, no such day).
QDate read(const QString &stored);
// The same from a stored field (its length byte, then its text) of `capacity` characters.
QDate readStored(const char *field, int capacity);

// The year and month a stored field names, yyyy * 100 + mm, looked at without reading the
// date: 0 when the text has none of the shapes read() takes, so every field read() takes as
// a date of that month gives it, and a month's scan reads only those.
int storedMonth(const char *field, int capacity);

// A period's end as typed in a date box (the current year is taken when the year is left
// out); empty text gives std::nullopt, a text that is no date an invalid QDate.
std::optional<QDate> readBound(const QString &typed, const QDate &today);

} // namespace SheetDates
