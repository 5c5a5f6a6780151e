/*
 * Draws the sheet editor's artwork with QPainter. Each function returns a lambda that paints into
 * whatever rectangle it receives. Shapes are placed by fractions of a square, or of the area,
 * through PaintKit::at, so one picture scales to any size. Fixed insets, pen widths and corner
 * radii are the only absolute measures. Shared icons come from PaintKit through icon(), which only
 * fits them to a margin-inset square. The page pictures share one folded-page outline, and the
 * text pictures size their font from the height they are given. Words are captured by value, so a
 * painter outlives the caller's string.
 */
#include "SheetPictures.h"

#include "ui/PaintKit.h"

#include <QLinearGradient>
#include <QPainter>

namespace SheetPictures {
namespace {

using PaintKit::at;
using PaintKit::Blue;
using PaintKit::boldFont;
using PaintKit::Ink;
using PaintKit::Red;
using PaintKit::square;

// A shared icon in the centred square of the area, `margin` inside its edges.
Painter icon(void (*draw)(QPainter &, const QRectF &), qreal margin)
{
    // Only the function pointer and the margin are captured; the painter holds no other state.
    return [draw, margin](QPainter &p, const QRectF &area) { draw(p, square(area, margin)); };
}

} // namespace

Painter blankPage()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 4);
        // The page spans 0.18 to 0.82 across and 0.04 to 0.96 down the square. The fold is 0.28 of
        // the square's width: a 40-pixel square folds 11.2 pixels.
        const QRectF sheet(at(b, 0.18, 0.04), at(b, 0.82, 0.96));
        const qreal fold = b.width() * 0.28;
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(PaintKit::foldedPage(sheet, fold));
        p.setBrush(QColor(0xDD, 0xE6, 0xF0));
        p.drawPolygon(PaintKit::foldedCorner(sheet, fold));
        p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 1));
        // The ruled lines fall at y 0.45, 0.57, 0.69 and 0.81; the next step, 0.93, fails the
        // test, so there are four lines.
        for (qreal y = 0.45; y < 0.9; y += 0.12)
            p.drawLine(at(b, 0.28, y), at(b, 0.72, y));
    };
}

namespace {

// This is blankPage's outline with a thinner pen and no ruled lines. Callers pass an already
// squared rectangle.
void plainPage(QPainter &p, const QRectF &b)
{
    const QRectF sheet(at(b, 0.18, 0.04), at(b, 0.82, 0.96));
    const qreal fold = b.width() * 0.28;
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(PaintKit::foldedPage(sheet, fold));
    p.setBrush(QColor(0xDD, 0xE6, 0xF0));
    p.drawPolygon(PaintKit::foldedCorner(sheet, fold));
}

} // namespace

Painter voidedPage()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        plainPage(p, b);
        // The pen is a tenth of the square but never below 2, so small icons keep a visible cross:
        // a 16-pixel square gets 2 and a 40-pixel one gets 4.
        p.setPen(QPen(Red, qMax<qreal>(2, b.width() * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(b, 0.22, 0.85), at(b, 0.78, 0.2));
        p.drawLine(at(b, 0.22, 0.2), at(b, 0.78, 0.85));
    };
}

Painter restoredPage()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        plainPage(p, b);
        const QColor green(0x1E, 0x8A, 0x3A);
        p.setPen(QPen(green, qMax<qreal>(2, b.width() * 0.09), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF turn(at(b, 0.3, 0.35), at(b, 0.7, 0.8));
        // Qt angles are in sixteenths of a degree. The arc starts at the top and sweeps 270
        // degrees clockwise, leaving the top-left quarter open.
        p.drawArc(turn, 90 * 16, -270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        // The triangle sits on the arc's start point at the top, with its tip at x 0.56 pointing
        // right, and forms the arrow's head.
        p.drawPolygon(QPolygonF {at(b, 0.38, 0.25), at(b, 0.56, 0.35), at(b, 0.38, 0.46)});
    };
}

Painter floppyDisk()
{
    return icon(PaintKit::floppyDisk, 6);
}

Painter magnifyingGlass()
{
    return icon(PaintKit::magnifyingGlass, 5);
}

Painter wideButton(const QString &word)
{
    return [word](QPainter &p, const QRectF &area) {
        // The button is inset 4 pixels at the sides and 10 at the top and bottom; its font is 40
        // percent of the inset height.
        const QRectF b = area.adjusted(4, 10, -4, -10);
        QLinearGradient fill(b.topLeft(), b.bottomLeft());
        fill.setColorAt(0, QColor(0x6E, 0x9E, 0xD0));
        fill.setColorAt(1, QColor(0x2A, 0x5C, 0x9A));
        p.setPen(QPen(Ink, 1));
        p.setBrush(fill);
        p.drawRoundedRect(b, 8, 8);
        p.setPen(Qt::white);
        p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.4));
        p.drawText(b, Qt::AlignCenter, word);
    };
}

Painter arrow(Arrow kind)
{
    // All four arrows share an 8-pixel margin. The empty painter after the switch is reached only
    // by a value outside the four enumerators.
    switch (kind) {
    case Arrow::First:
        return icon(PaintKit::firstArrow, 8);
    case Arrow::Previous:
        return icon(PaintKit::previousArrow, 8);
    case Arrow::Next:
        return icon(PaintKit::nextArrow, 8);
    case Arrow::Last:
        return icon(PaintKit::lastArrow, 8);
    }
    return {};
}

Painter letters(const QString &text)
{
    return [text](QPainter &p, const QRectF &area) {
        p.setPen(Blue);
        // No square is taken here: the text is centred in the whole area, with a font of 62
        // percent of its height.
        p.setFont(boldFont(QStringLiteral("Verdana"), area.height() * 0.62));
        p.drawText(area, Qt::AlignCenter, text);
    };
}

Painter spreadsheet()
{
    return icon(PaintKit::spreadsheet, 5);
}

Painter monthChart()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 5);
        const QRectF leaf(at(b, 0.1, 0.08), at(b, 0.9, 0.94));
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(leaf, 3, 3);
        p.setBrush(Red);
        // The red header band is drawn over the leaf's top, from y 0.08 to 0.28, with the same pen
        // and corners.
        p.drawRoundedRect(QRectF(at(b, 0.1, 0.08), at(b, 0.9, 0.28)), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        const qreal heights[] = {0.3, 0.5, 0.4};
        // The bars start at x 0.2, 0.42 and 0.64, each 0.14 wide, and stand on y 0.86 with heights
        // 0.3, 0.5 and 0.4.
        for (int i = 0; i < 3; ++i)
            p.fillRect(
                QRectF(at(b, 0.2 + 0.22 * i, 0.86 - heights[i]), at(b, 0.34 + 0.22 * i, 0.86)),
                Blue);
    };
}

Painter questionMark()
{
    return icon(PaintKit::helpDisc, 6);
}

Painter exitDoor()
{
    return icon(PaintKit::exitDoor, 5);
}

Painter logoOval()
{
    return [](QPainter &p, const QRectF &area) {
        // The same insets as wideButton, so the oval fills a button-shaped area; the text is 36
        // percent of the inset height.
        const QRectF b = area.adjusted(4, 10, -4, -10);
        QLinearGradient fill(b.topLeft(), b.bottomLeft());
        fill.setColorAt(0, QColor(0xF0, 0x50, 0x40));
        fill.setColorAt(1, QColor(0xB0, 0x10, 0x10));
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.5));
        p.setBrush(fill);
        p.drawEllipse(b);
        p.setPen(Qt::white);
        p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.36));
        p.drawText(b, Qt::AlignCenter, QStringLiteral("LOGO"));
    };
}

Painter importArrow()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        // The seven points trace a right-pointing arrow. The shaft runs from 0.35 to 0.65 in
        // height as far as mid-width, then the head spans 0.1 to 0.9 and ends at the right edge.
        QPolygonF shape {at(b, 0.0, 0.35), at(b, 0.5, 0.35), at(b, 0.5, 0.1), at(b, 1.0, 0.5),
            at(b, 0.5, 0.9), at(b, 0.5, 0.65), at(b, 0.0, 0.65)};
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
        p.setBrush(Red);
        p.drawPolygon(shape);
    };
}

Painter checkMark()
{
    return icon(PaintKit::tick, 2);
}

Painter driver()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x3A, 0x5A));
        // The body's rectangle runs below the square to y 1.36. Only the chord's top half, from
        // 0.56 to 0.96, is drawn, so it stays inside the square.
        p.drawChord(QRectF(at(b, 0.1, 0.56), at(b, 0.9, 1.36)), 0, 180 * 16);
        p.setBrush(QColor(0xF2, 0xC9, 0xA0));
        p.drawEllipse(QRectF(at(b, 0.3, 0.18), at(b, 0.7, 0.58)));
        // The chauffeur's cap.
        p.setBrush(QColor(0x1A, 0x24, 0x38));
        // The cap is drawn after the face so it covers the top of the head; the brim is a band
        // wider than the crown.
        p.drawChord(QRectF(at(b, 0.28, 0.06), at(b, 0.72, 0.42)), 0, 180 * 16);
        p.drawRect(QRectF(at(b, 0.24, 0.22), at(b, 0.76, 0.27)));
    };
}

Painter pointingHand()
{
    return icon(PaintKit::pointingHand, 2);
}

Painter numberedPages()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(QPen(Ink, 1));
        // The pages are drawn back to front: offsets of 0.2, then 0.1, then the white front page
        // at none. Each page is 0.62 by 0.72 of the square, so the front page covers the others.
        for (int i = 2; i >= 0; --i) {
            const qreal d = 0.1 * i;
            p.setBrush(i == 0 ? QColor(Qt::white) : QColor(0xE4, 0xEC, 0xF4));
            p.drawRect(QRectF(at(b, 0.08 + d, 0.24 - d), at(b, 0.7 + d, 0.96 - d)));
        }
        p.setPen(Red);
        p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.32));
        p.drawText(
            QRectF(at(b, 0.08, 0.24), at(b, 0.7, 0.96)), Qt::AlignCenter, QStringLiteral("1"));
    };
}

Painter shape(const QColor &colour, qreal radius)
{
    return [colour, radius](QPainter &p, const QRectF &area) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // A radius of 0 or below draws a plain rectangle.
        if (radius > 0)
            p.drawRoundedRect(area, radius, radius);
        else
            p.drawRect(area);
    };
}

Painter banner(const QString &words)
{
    return [words](QPainter &p, const QRectF &area) {
        QLinearGradient fill(area.topLeft(), area.bottomLeft());
        fill.setColorAt(0, QColor(0x3A, 0x6E, 0xB8));
        fill.setColorAt(1, QColor(0x1C, 0x3E, 0x7A));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(area, 6, 6);
        p.setPen(Qt::white);
        QFont font = boldFont(QStringLiteral("Verdana"), area.height() * 0.55);
        // The font is 55 percent of the banner's height, with 3 pixels of absolute letter spacing.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(font);
        p.drawText(area, Qt::AlignCenter, words);
    };
}

Painter heading(const QString &words)
{
    return [words](QPainter &p, const QRectF &area) {
        // The gradient runs left to right, from dark blue to near white, so the white words stand
        // on the dark end; the text starts 8 pixels in, at 60 percent of the height.
        QLinearGradient fill(area.topLeft(), area.topRight());
        fill.setColorAt(0, QColor(0x42, 0x7A, 0xA8));
        fill.setColorAt(1, QColor(0xE8, 0xF0, 0xF8));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(area, 3, 3);
        p.setPen(Qt::white);
        p.setFont(boldFont(QStringLiteral("Verdana"), area.height() * 0.6));
        p.drawText(area.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, words);
    };
}

} // namespace SheetPictures
