#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The text rules of the result lists: the search and summary windows list one fixed-width
// line per record and let the user find a text among the lines. No widgets here.
namespace ResultLines {

// Only the 26 capitals A-Z become small letters: an accented capital stays a capital, so
// "È" never finds "è". Keys and lines are compared this way throughout.
QString lowerAscii(QStringView text);

// True when `loweredKey` occurs as one run of characters in `text` lowered by lowerAscii;
// `text` is lowered on the fly, nothing is allocated. An empty key never occurs.
bool containsLowered(QStringView text, QStringView loweredKey);

// The sorted lists' order: the lines' Windows-1252 codes (the archive's bytes) compared one
// by one with a-z taken as A-Z, a line that begins a longer one first. True when `a` goes
// before `b`.
bool listsBefore(QStringView a, QStringView b);
// Sorts into that order; lines that compare equal keep their archive order.
void sortForList(QStringList &lines);

// What Trova does to a list: which line to select, and whether it found the key.
struct FindResult
{
    enum class Outcome { EmptyList, Found, NotFound };
    Outcome outcome;
    int row; // the line to select (NotFound: the selection as it stands); -1 for EmptyList
};

// Trova on `lines` with `selected` the selected row (-1 for none) and `typed` the find
// box's text. A key that differs from `lastKey` starts at the top and tests the first line;
// the same key starts after the selection. The search wraps once round the list. `lastKey`
// becomes the lowered key whatever the outcome (except for an empty list).
FindResult findInList(
    const QStringList &lines, int selected, const QString &typed, QString &lastKey);

} // namespace ResultLines
