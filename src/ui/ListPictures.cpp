/*
 * Painter functions for the list windows' pictures, each drawing into a given rectangle. banner
 * and sideStrip return closures that draw a gradient band and put icons in white discs. The icons
 * draw in a square taken from the area by PaintKit::square, placing points through PaintKit::at
 * with numbers mostly between 0 and 1, so they scale with the area. The three drawn icons save and
 * restore the painter.
 */
#include "ListPictures.h"

#include "ui/PaintKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ListPictures {

using PaintKit::at;
using PaintKit::square;

Painter banner(const QString &words, Painter icon)
{
    return [words, icon](QPainter &p, const QRectF &area) {
        const QRectF band = area.adjusted(1, 1, -1, -1);
        QLinearGradient fill(band.topLeft(), band.bottomLeft());
        fill.setColorAt(0, QColor(0x1F, 0x4E, 0x86));
        fill.setColorAt(1, QColor(0x46, 0x82, 0xB4));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(band, 8, 8);

        // The disc is square, 8 pixels shorter than the band and 4 below its top: on a 60-pixel
        // band it is 52 across, and the icon gets it less 5 pixels each side, 42.
        const qreal side = band.height() - 8;
        const QRectF disc(band.left() + 8, band.top() + 4, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(disc);
        if (icon)
            icon(p, disc.adjusted(5, 5, -5, -5));

        p.setPen(Qt::white);
        // The font is sized at 0.42 of the band's height, and the text box runs from 14 pixels
        // past the disc to 14 short of the band's right edge.
        p.setFont(PaintKit::boldFont(QStringLiteral("Verdana"), band.height() * 0.42));
        const QRectF text(
            disc.right() + 14, band.top(), band.right() - disc.right() - 28, band.height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, words);
    };
}

Painter sideStrip()
{
    return [](QPainter &p, const QRectF &area) {
        const QRectF strip = area.adjusted(1, 1, -1, -1);
        QLinearGradient fill(strip.topLeft(), strip.topRight());
        fill.setColorAt(0, QColor(0x1F, 0x4E, 0x86));
        fill.setColorAt(1, QColor(0x87, 0xB5, 0xDE));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(strip, 10, 10);
        // On a strip 100 wide each disc is 80 across, starting 20, 140 and 260 from the top; on a
        // strip only 250 tall, the third would end at 340, so it is skipped.
        const qreal side = strip.width() - 20;
        for (int i = 0; i < 3; ++i) {
            const QRectF disc(strip.left() + 10, strip.top() + 20 + i * (side + 40), side, side);
            if (disc.bottom() > strip.bottom())
                break;
            p.setBrush(QColor(255, 255, 255, 220));
            p.drawEllipse(disc);
            magnifier(p, disc.adjusted(8, 8, -8, -8));
            // The pen is cleared after each magnifier, so the next disc is drawn without an
            // outline.
            p.setPen(Qt::NoPen);
        }
    };
}

void magnifier(QPainter &painter, const QRectF &area)
{
    PaintKit::magnifyingGlass(painter, area);
}

void handWithCarKeys(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    // The hand: a palm with four fingers curled round the ring.
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x3C), b.width() * 0.03));
    p.setBrush(QColor(0xF1, 0xC2, 0x9B));
    p.drawRoundedRect(
        QRectF(at(b, 0.05, 0.45), at(b, 0.45, 0.95)), b.width() * 0.08, b.width() * 0.08);
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(at(b, 0.38, 0.47 + i * 0.12), at(b, 0.58, 0.57 + i * 0.12)),
            b.width() * 0.04, b.width() * 0.04);
    // The ring and two keys hanging from it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), b.width() * 0.05));
    p.drawEllipse(QRectF(at(b, 0.5, 0.08), at(b, 0.78, 0.36)));
    p.setPen(QPen(QColor(0xC9, 0xA2, 0x27), b.width() * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.74, 0.3), at(b, 0.95, 0.6));
    p.drawLine(at(b, 0.9, 0.53), at(b, 0.95, 0.48));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), b.width() * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.66, 0.34), at(b, 0.72, 0.7));
    p.restore();
}

void palmTrees(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xD0, 0x3F));
    p.drawEllipse(QRectF(at(b, 0.62, 0.04), at(b, 0.9, 0.32))); // the sun
    p.setBrush(QColor(0xE8, 0xC8, 0x8A));
    // The upper half of an ellipse (0 to 180 degrees, in sixteenths) on a rectangle wider than the
    // square and reaching below it.
    p.drawChord(QRectF(at(b, -0.1, 0.78), at(b, 1.1, 1.3)), 0, 180 * 16); // the beach
    for (const qreal x : {0.3, 0.62}) {
        p.setPen(QPen(QColor(0x8B, 0x5A, 0x2B), b.width() * 0.06, Qt::SolidLine, Qt::RoundCap));
        QPainterPath trunk(at(b, x, 0.88));
        trunk.quadTo(at(b, x - 0.06, 0.6), at(b, x + 0.02, 0.36));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trunk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x9E, 0x3F));
        const QPointF top = at(b, x + 0.02, 0.36);
        // Five leaves fan out from the trunk's top in 35-degree steps, from -160 to -20 degrees,
        // each ellipse growing outward from the rotated origin.
        for (int leaf = 0; leaf < 5; ++leaf) {
            p.save();
            p.translate(top);
            p.rotate(-160 + leaf * 35);
            p.drawEllipse(QRectF(0, -b.width() * 0.04, b.width() * 0.22, b.width() * 0.08));
            p.restore();
        }
    }
    p.restore();
}

void windingRoad(QPainter &p, const QRectF &area)
{
    const QRectF b = square(area);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7C, 0xB3, 0x42));
    p.drawRoundedRect(b, b.width() * 0.1, b.width() * 0.1);
    QPainterPath road(at(b, 0.2, 1.0));
    road.cubicTo(at(b, 0.95, 0.75), at(b, 0.0, 0.45), at(b, 0.55, 0.05));
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice: first wide and grey for the road, then thin, white and
    // dashed for its centre line.
    p.setPen(QPen(QColor(0x4A, 0x4A, 0x4A), b.width() * 0.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(road);
    p.setPen(QPen(Qt::white, b.width() * 0.03, Qt::DashLine, Qt::FlatCap));
    p.drawPath(road);
    p.restore();
}

} // namespace ListPictures
