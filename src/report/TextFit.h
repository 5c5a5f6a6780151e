#pragma once

#include "ReportObjects.h"

#include <QFont>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;

// How a printed text meets a box too narrow for it: the one rule of every printed page.
// A text that fits is drawn as it is. One that is too wide is drawn smaller, down to
// SmallestPoints, on its own line; when it is still too wide, it is wrapped at that size on
// as many lines as the box holds clear of its frame, closer together if need be. It is never cut: a
// text longer than even that (far beyond what any field of the archives holds) goes smaller still
// until the box holds it.
namespace TextFit {

inline constexpr qreal SmallestPoints = 6;

// The font of `style` at `points`, unhinted so that it measures the same on every device.
QFont font(const TextStyle &style, qreal points);
// A paint device of 96 dots per inch: fonts measured on it measure in units.
const QPaintDevice &unitDevice();

// The width of `line` in units, at `points`.
qreal widthOf(const QString &line, const TextStyle &style, qreal points);

// `text` broken into lines no wider than `width` units at `points`: between words where it
// can, inside a word wider than a line. The blanks at the breaks are dropped.
QStringList wrap(const QString &text, const TextStyle &style, qreal points, qreal width);

struct Fitted
{
    qreal points;
    QStringList lines;
    // The lines are spread over the box, `pitch` units apart, instead of the text's own
    // rectangle at the font's line spacing.
    bool wrapped = false;
    qreal pitch = 0;
};

// How `lines` (a text's lines as set) are drawn in a text `own` units wide, whose box is
// `box` units in size.
Fitted fit(const QStringList &lines, const TextStyle &style, qreal ownWidth, const QSizeF &box);

} // namespace TextFit
