#pragma once

#include <QString>

#include <optional>

// Sheet numbers: the proposal of a new sheet and the numbering base the user sets.
namespace SheetNumbering {

// The number a new sheet gets: the base plus the sheets already archived. A blank base
// counts as 1. Empty when the base is not a whole number (hand-edited settings) or the sum
// does not fit.
std::optional<QString> proposal(const QString &baseText, qint64 archived);

// Numbering by year: one more than `highest`, the highest number of the year's sheets, or
// the base (a blank one counting as 1) when the year has none. Empty as for proposal().
std::optional<QString> yearlyProposal(const QString &baseText, std::optional<qint64> highest);

// The highest number, read as a whole number, among the archive's sheets issued in `year`;
// none when no such sheet has one. Throws ArchiveError.
std::optional<qint64> highestOfYear(int year);

// The base box's text once the user leaves it: blank or unreadable gives "1"; otherwise
// the value, read with a decimal comma, rounded half up to a whole number ("12,5" -> "13",
// "007" -> "7").
QString normaliseBase(const QString &text);

} // namespace SheetNumbering
