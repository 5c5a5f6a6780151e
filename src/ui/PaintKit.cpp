/*
 * Draws the program's vector icons. Each icon takes square(area), so it keeps its shape in any
 * rectangle, and places every point with at() as fractions of that square. Each icon's drawing
 * sits between save and restore, so the caller's pen, brush and font come back unchanged. Stroke
 * widths are either fixed pixels or fractions of the square's width, and the fractional ones
 * thicken as the icon grows. The four navigation arrows share one private helper that mirrors the
 * triangle and optionally adds a stop bar.
 */
#include "PaintKit.h"

#include <QPainter>

#include <algorithm>

namespace PaintKit {
namespace {

// Right-pointing shapes mirror the left ones (x becomes 1 − x). firstArrow (left, bar) puts the
// tip at 0.3 and the base at 0.9, leaving room for a bar from 0.1 to 0.24. previousArrow (left, no
// bar) uses 0.1 to 0.8 of the width instead.
void arrow(QPainter &p, const QRectF &area, bool left, bool bar)
{
    const QRectF b = square(area);
    const qreal tipX = bar ? (left ? 0.3 : 0.7) : (left ? 0.1 : 0.9);
    const qreal baseX = bar ? (left ? 0.9 : 0.1) : (left ? 0.8 : 0.2);
    p.save();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Blue);
    // The triangle and the bar share the same height, 0.12 to 0.88, so the two line up.
    p.drawPolygon(QPolygonF {at(b, tipX, 0.5), at(b, baseX, 0.12), at(b, baseX, 0.88)});
    if (bar)
        p.drawRect(QRectF(at(b, left ? 0.1 : 0.76, 0.12), at(b, left ? 0.24 : 0.9, 0.88)));
    p.restore();
}

} // namespace

// For a box at (10, 20) sized 100 by 50, x 0.5 and y 0.2 give (60, 30).
QPointF at(const QRectF &box, qreal x, qreal y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// `x` and `y` give the top-left corner. For a box at (0, 0) sized 200 by 100, part(0.1, 0.2, 0.5,
// 0.5) is a 100 by 50 rectangle at (20, 20).
QRectF part(const QRectF &box, qreal x, qreal y, qreal w, qreal h)
{
    return {at(box, x, y), QSizeF(w * box.width(), h * box.height())};
}

QRectF square(const QRectF &area, qreal margin)
{
    // A 100 by 40 area with margin 5 gives a side of 30, centred on the area's centre. A margin of
    // more than half the short side would give a negative side, so the side is floored at 0.
    const qreal side = std::max<qreal>(0, std::min(area.width(), area.height()) - 2 * margin);
    QRectF box(0, 0, side, side);
    box.moveCenter(area.center());
    return box;
}

QFont boldFont(const QString &family, qreal pixels)
{
    QFont font(family);
    font.setBold(true);
    // Rounded, and never below 1 pixel, so a very small picture (0.3 pixels asks for 1) still gets
    // a usable size.
    font.setPixelSize(std::max(1, qRound(pixels)));
    return font;
}

// The outline runs clockwise from the top-left, replacing the top-right corner with a diagonal
// from (right − fold, top) to (right, top + fold).
QPainterPath foldedPage(const QRectF &sheet, qreal fold)
{
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    return page;
}

QPolygonF foldedCorner(const QRectF &sheet, qreal fold)
{
    // The triangle that fills the cut, with its right angle at (right − fold, top + fold). It is
    // meant to be drawn after the page, over it.
    return {QPointF(sheet.right() - fold, sheet.top()),
        QPointF(sheet.right() - fold, sheet.top() + fold),
        QPointF(sheet.right(), sheet.top() + fold)};
}

void helpDisc(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Blue);
    p.drawEllipse(b);
    p.setPen(Qt::white);
    // The question mark is sized to 70% of the disc's height, so it grows with the icon.
    p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.7));
    p.drawText(b, Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

void exitDoor(QPainter &p, const QRectF &area)
{
    // An open door with an arrow leading out of it.
    const QRectF b = square(area);
    p.save();
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    // The frame is drawn first. The brown leaf drawn over its left half ends lower (0.98) than the
    // frame (0.96), which makes it look swung open.
    p.drawRect(QRectF(at(b, 0.12, 0.04), at(b, 0.62, 0.96)));
    p.setBrush(QColor(0x9C, 0x5B, 0x2E));
    p.drawPolygon(
        QPolygonF {at(b, 0.12, 0.04), at(b, 0.44, 0.14), at(b, 0.44, 0.98), at(b, 0.12, 0.96)});
    p.setBrush(QColor(0xF0, 0xD0, 0x60));
    p.drawEllipse(QRectF(at(b, 0.34, 0.5), at(b, 0.4, 0.56)));
    // The arrow's width is 9% of the square, so it thickens with the icon. Its three strokes meet
    // at the tip (0.94, 0.5).
    p.setPen(QPen(Red, b.width() * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(at(b, 0.56, 0.5), at(b, 0.94, 0.5));
    p.drawLine(at(b, 0.8, 0.36), at(b, 0.94, 0.5));
    p.drawLine(at(b, 0.8, 0.64), at(b, 0.94, 0.5));
    p.restore();
}

void tick(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    // The stroke width is 18% of the square. With round caps and joins, the tick stays solid at
    // small sizes.
    p.setPen(QPen(Green, b.width() * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF {at(b, 0.12, 0.55), at(b, 0.4, 0.82), at(b, 0.9, 0.18)});
    p.restore();
}

void floppyDisk(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Blue);
    p.drawRoundedRect(b, 3, 3);
    p.setBrush(QColor(0xC8, 0xCE, 0xD6));
    p.drawRect(QRectF(at(b, 0.25, 0.0), at(b, 0.75, 0.34)));
    p.setBrush(Blue);
    p.drawRect(QRectF(at(b, 0.56, 0.06), at(b, 0.68, 0.28)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(at(b, 0.16, 0.5), at(b, 0.84, 0.94)));
    p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 1));
    // Steps 0.62, 0.72 and 0.82 draw three label lines; 0.92 ends the loop.
    for (qreal y = 0.62; y < 0.9; y += 0.1)
        p.drawLine(at(b, 0.24, y), at(b, 0.76, y));
    p.restore();
}

void magnifyingGlass(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    // The handle is drawn before the lens, so the lens (0.06 to 0.68) covers the handle's inner
    // end at 0.62.
    p.setPen(QPen(QColor(0x6B, 0x4A, 0x2A), b.width() * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.62, 0.62), at(b, 0.92, 0.92));
    p.setPen(QPen(Ink, b.width() * 0.08));
    p.setBrush(QColor(0xD6, 0xEC, 0xFA));
    p.drawEllipse(QRectF(at(b, 0.06, 0.06), at(b, 0.68, 0.68)));
    p.restore();
}

void printer(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    // The pen is at least 1 pixel, so the outlines do not vanish on a small icon.
    p.setPen(QPen(Ink, std::max<qreal>(1, b.width() * 0.02)));
    // The paper tray behind, the body, and the printed sheet coming out at the front.
    p.setBrush(Qt::white);
    // The tray reaches down to 0.36, and the body drawn next starts at 0.34, so the body hides the
    // tray's lower edge.
    p.drawRect(QRectF(at(b, 0.26, 0.06), at(b, 0.74, 0.36)));
    p.setBrush(QColor(0x8F, 0xA3, 0xB8));
    p.drawRoundedRect(
        QRectF(at(b, 0.06, 0.34), at(b, 0.94, 0.72)), b.width() * 0.05, b.width() * 0.05);
    p.setBrush(Green);
    p.drawEllipse(QRectF(at(b, 0.8, 0.42), QSizeF(b.width() * 0.06, b.width() * 0.06)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(at(b, 0.24, 0.58), at(b, 0.76, 0.94)));
    p.setPen(QPen(Blue, std::max<qreal>(1, b.width() * 0.02)));
    // Steps 0.68, 0.75, 0.82 and 0.89 draw four lines of print on the sheet.
    for (qreal y = 0.68; y < 0.9; y += 0.07)
        p.drawLine(at(b, 0.3, y), at(b, 0.7, y));
    p.restore();
}

void spreadsheet(QPainter &p, const QRectF &area)
{
    // A grid with the green badge of a spreadsheet program in front of it.
    const QRectF b = square(area);
    p.save();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(at(b, 0.3, 0.08), at(b, 0.96, 0.92)));
    p.setPen(QPen(QColor(0x8A, 0xB8, 0x96), 1));
    // Columns fall at 0.52 and 0.74; the next step (0.96) ends the loop.
    for (qreal x = 0.52; x < 0.95; x += 0.22)
        p.drawLine(at(b, x, 0.08), at(b, x, 0.92));
    for (qreal y = 0.3; y < 0.9; y += 0.2)
        p.drawLine(at(b, 0.3, y), at(b, 0.96, y));
    // The badge is drawn last and without an outline, so it covers the left edge of the grid. The
    // white cross is then drawn on top of it.
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawRoundedRect(QRectF(at(b, 0.04, 0.2), at(b, 0.56, 0.8)), 3, 3);
    p.setPen(QPen(Qt::white, b.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.16, 0.34), at(b, 0.44, 0.66));
    p.drawLine(at(b, 0.44, 0.34), at(b, 0.16, 0.66));
    p.restore();
}

void firstArrow(QPainter &p, const QRectF &area)
{
    arrow(p, area, true, true);
}

void previousArrow(QPainter &p, const QRectF &area)
{
    arrow(p, area, true, false);
}

void nextArrow(QPainter &p, const QRectF &area)
{
    arrow(p, area, false, false);
}

void lastArrow(QPainter &p, const QRectF &area)
{
    arrow(p, area, false, true);
}

void pointingHand(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x30), 1.2));
    p.setBrush(QColor(0xF6, 0xD3, 0xA8));
    // Index finger pointing right, the fist behind it.
    p.drawRoundedRect(QRectF(at(b, 0.36, 0.3), at(b, 0.96, 0.44)), 4, 4);
    p.drawRoundedRect(QRectF(at(b, 0.1, 0.3), at(b, 0.56, 0.82)), 8, 8);
    // Steps 0.46, 0.58 and 0.70 stack three curled fingers under the index finger; 0.82 ends the
    // loop.
    for (qreal y = 0.46; y < 0.8; y += 0.12)
        p.drawRoundedRect(QRectF(at(b, 0.44, y), at(b, 0.64, y + 0.11)), 3, 3);
    p.setBrush(QColor(0x2A, 0x5C, 0x9A));
    // The blue cuff is drawn last, along the left edge of the square.
    p.drawRect(QRectF(at(b, 0.0, 0.34), at(b, 0.1, 0.8)));
    p.restore();
}

} // namespace PaintKit
