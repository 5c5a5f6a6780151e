#include "SheetPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SheetPictures {
namespace {

const QColor Outline(0x30, 0x40, 0x58);
const QColor Blue(0x2A, 0x5C, 0x9A);
const QColor Red(0xD0, 0x20, 0x20);
const QColor Green(0x1E, 0x8C, 0x3A);

// The largest centred square of `area`, less a margin; icons are drawn in it.
QRectF square(const QRectF &area, qreal margin = 4)
{
    const qreal side = std::max<qreal>(1, std::min(area.width(), area.height()) - 2 * margin);
    QRectF box(0, 0, side, side);
    box.moveCenter(area.center());
    return box;
}

QPointF at(const QRectF &box, qreal x, qreal y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QFont boldFont(const QString &family, qreal pixels)
{
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(pixels)));
    return font;
}

} // namespace

Painter blankPage()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area);
        const qreal fold = b.width() * 0.28;
        QPainterPath page;
        page.moveTo(at(b, 0.18, 0.04));
        page.lineTo(b.left() + b.width() * 0.82 - fold, b.top() + b.height() * 0.04);
        page.lineTo(b.left() + b.width() * 0.82, b.top() + b.height() * 0.04 + fold);
        page.lineTo(at(b, 0.82, 0.96));
        page.lineTo(at(b, 0.18, 0.96));
        page.closeSubpath();
        p.setPen(QPen(Outline, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        QPainterPath corner;
        corner.moveTo(b.left() + b.width() * 0.82 - fold, b.top() + b.height() * 0.04);
        corner.lineTo(b.left() + b.width() * 0.82 - fold, b.top() + b.height() * 0.04 + fold);
        corner.lineTo(b.left() + b.width() * 0.82, b.top() + b.height() * 0.04 + fold);
        p.setBrush(QColor(0xDD, 0xE6, 0xF0));
        p.drawPath(corner);
        p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 1));
        for (qreal y = 0.45; y < 0.9; y += 0.12)
            p.drawLine(at(b, 0.28, y), at(b, 0.72, y));
    };
}

Painter floppyDisk()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 6);
        p.setPen(QPen(Outline, 1.5));
        p.setBrush(Blue);
        p.drawRoundedRect(b, 3, 3);
        p.setBrush(QColor(0xC8, 0xCE, 0xD6));
        p.drawRect(QRectF(at(b, 0.25, 0.0), at(b, 0.75, 0.34)));
        p.setBrush(Blue);
        p.drawRect(QRectF(at(b, 0.56, 0.06), at(b, 0.68, 0.28)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at(b, 0.16, 0.5), at(b, 0.84, 0.94)));
        p.setPen(QPen(QColor(0x9A, 0xB0, 0xC8), 1));
        for (qreal y = 0.62; y < 0.9; y += 0.1)
            p.drawLine(at(b, 0.24, y), at(b, 0.76, y));
    };
}

Painter magnifyingGlass()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 5);
        p.setPen(QPen(QColor(0x6B, 0x4A, 0x2A), b.width() * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(b, 0.62, 0.62), at(b, 0.92, 0.92));
        p.setPen(QPen(Outline, b.width() * 0.08));
        p.setBrush(QColor(0xD6, 0xEC, 0xFA));
        p.drawEllipse(QRectF(at(b, 0.06, 0.06), at(b, 0.68, 0.68)));
    };
}

Painter wideButton(const QString &word)
{
    return [word](QPainter &p, const QRectF &area) {
        const QRectF b = area.adjusted(4, 10, -4, -10);
        QLinearGradient fill(b.topLeft(), b.bottomLeft());
        fill.setColorAt(0, QColor(0x6E, 0x9E, 0xD0));
        fill.setColorAt(1, QColor(0x2A, 0x5C, 0x9A));
        p.setPen(QPen(Outline, 1));
        p.setBrush(fill);
        p.drawRoundedRect(b, 8, 8);
        p.setPen(Qt::white);
        p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.4));
        p.drawText(b, Qt::AlignCenter, word);
    };
}

Painter arrow(Arrow kind)
{
    return [kind](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 8);
        const bool left = kind == Arrow::First || kind == Arrow::Previous;
        const bool bar = kind == Arrow::First || kind == Arrow::Last;
        const qreal tipX = left ? 0.1 : 0.9;
        const qreal baseX = left ? 0.8 : 0.2;
        QPolygonF triangle {at(b, tipX, 0.5), at(b, baseX, 0.12), at(b, baseX, 0.88)};
        if (bar)
            triangle = QPolygonF {at(b, left ? 0.3 : 0.7, 0.5), at(b, left ? 0.9 : 0.1, 0.12),
                at(b, left ? 0.9 : 0.1, 0.88)};
        p.setPen(QPen(Outline, 1));
        p.setBrush(Blue);
        p.drawPolygon(triangle);
        if (bar)
            p.drawRect(QRectF(at(b, left ? 0.1 : 0.76, 0.12), at(b, left ? 0.24 : 0.9, 0.88)));
    };
}

Painter letters(const QString &text)
{
    return [text](QPainter &p, const QRectF &area) {
        p.setPen(Blue);
        p.setFont(boldFont(QStringLiteral("Verdana"), area.height() * 0.62));
        p.drawText(area, Qt::AlignCenter, text);
    };
}

Painter spreadsheet()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 5);
        p.setPen(QPen(Outline, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at(b, 0.3, 0.08), at(b, 0.96, 0.92)));
        p.setPen(QPen(QColor(0x8A, 0xB8, 0x96), 1));
        for (qreal x = 0.52; x < 0.95; x += 0.22)
            p.drawLine(at(b, x, 0.08), at(b, x, 0.92));
        for (qreal y = 0.3; y < 0.9; y += 0.2)
            p.drawLine(at(b, 0.3, y), at(b, 0.96, y));
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawRoundedRect(QRectF(at(b, 0.04, 0.2), at(b, 0.56, 0.8)), 3, 3);
        p.setPen(QPen(Qt::white, b.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(b, 0.16, 0.34), at(b, 0.44, 0.66));
        p.drawLine(at(b, 0.44, 0.34), at(b, 0.16, 0.66));
    };
}

Painter questionMark()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 6);
        p.setPen(QPen(Outline, 1));
        p.setBrush(Blue);
        p.drawEllipse(b);
        p.setPen(Qt::white);
        p.setFont(boldFont(QStringLiteral("Verdana"), b.height() * 0.7));
        p.drawText(b, Qt::AlignCenter, QStringLiteral("?"));
    };
}

Painter exitDoor()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 5);
        p.setPen(QPen(Outline, 1.2));
        p.setBrush(QColor(0xE8, 0xE8, 0xE8));
        p.drawRect(QRectF(at(b, 0.12, 0.04), at(b, 0.62, 0.96)));
        QPolygonF leaf {at(b, 0.12, 0.04), at(b, 0.44, 0.14), at(b, 0.44, 0.98), at(b, 0.12, 0.96)};
        p.setBrush(QColor(0x9C, 0x5B, 0x2E));
        p.drawPolygon(leaf);
        p.setBrush(QColor(0xF0, 0xD0, 0x60));
        p.drawEllipse(QRectF(at(b, 0.34, 0.5), at(b, 0.4, 0.56)));
        p.setPen(QPen(Red, b.width() * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(at(b, 0.56, 0.5), at(b, 0.94, 0.5));
        p.drawLine(at(b, 0.8, 0.36), at(b, 0.94, 0.5));
        p.drawLine(at(b, 0.8, 0.64), at(b, 0.94, 0.5));
    };
}

Painter logoOval()
{
    return [](QPainter &p, const QRectF &area) {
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
        QPolygonF shape {at(b, 0.0, 0.35), at(b, 0.5, 0.35), at(b, 0.5, 0.1), at(b, 1.0, 0.5),
            at(b, 0.5, 0.9), at(b, 0.5, 0.65), at(b, 0.0, 0.65)};
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
        p.setBrush(Red);
        p.drawPolygon(shape);
    };
}

Painter checkMark()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(QPen(Green, b.width() * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF {at(b, 0.12, 0.55), at(b, 0.4, 0.82), at(b, 0.9, 0.18)});
    };
}

Painter driver()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x3A, 0x5A));
        p.drawChord(QRectF(at(b, 0.1, 0.56), at(b, 0.9, 1.36)), 0, 180 * 16);
        p.setBrush(QColor(0xF2, 0xC9, 0xA0));
        p.drawEllipse(QRectF(at(b, 0.3, 0.18), at(b, 0.7, 0.58)));
        // The chauffeur's cap.
        p.setBrush(QColor(0x1A, 0x24, 0x38));
        p.drawChord(QRectF(at(b, 0.28, 0.06), at(b, 0.72, 0.42)), 0, 180 * 16);
        p.drawRect(QRectF(at(b, 0.24, 0.22), at(b, 0.76, 0.27)));
    };
}

Painter pointingHand()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(QPen(QColor(0x8A, 0x5A, 0x30), 1.2));
        p.setBrush(QColor(0xF6, 0xD3, 0xA8));
        // Index finger pointing right, the fist behind it.
        p.drawRoundedRect(QRectF(at(b, 0.36, 0.3), at(b, 0.96, 0.44)), 4, 4);
        p.drawRoundedRect(QRectF(at(b, 0.1, 0.3), at(b, 0.56, 0.82)), 8, 8);
        for (qreal y = 0.46; y < 0.8; y += 0.12)
            p.drawRoundedRect(QRectF(at(b, 0.44, y), at(b, 0.64, y + 0.11)), 3, 3);
        p.setBrush(QColor(0x2A, 0x5C, 0x9A));
        p.drawRect(QRectF(at(b, 0.0, 0.34), at(b, 0.1, 0.8)));
    };
}

Painter numberedPages()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF b = square(area, 2);
        p.setPen(QPen(Outline, 1));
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
        font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(font);
        p.drawText(area, Qt::AlignCenter, words);
    };
}

Painter heading(const QString &words)
{
    return [words](QPainter &p, const QRectF &area) {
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
