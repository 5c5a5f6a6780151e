/*
 * Draws the program's pictures with QPainter paths, gradients and shapes instead of loading
 * images. Most functions save the painter, call enterDesign to map a fixed design grid such as 100
 * x 100 for icons or 400 x 300 for tiles onto the area, draw in those units, and then restore.
 * productLogo and serviceSheetTile nest minivan and productTitle inside their own grid, and rely
 * on each one's save and restore. tileButton, strip, caption and heading work in the area's own
 * pixels instead, and size their text from its height.
 */
#include "Artwork.h"

#include "ui/PaintKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace Artwork {
namespace {

// Shared palette: Navy for outlines and dark fills, Steel for bands and gradients, Glass for the
// minivan's windows.
const QColor Navy(0x1F, 0x3B, 0x5A);
const QColor Steel(0x46, 0x82, 0xB4);
const QColor Glass(0xB8, 0xD8, 0xEE);

// Sets up `painter` so that a design of w x h units fills the largest part of `area`
// with the same proportions, centred.
void enterDesign(QPainter &painter, const QRectF &area, qreal w, qreal h)
{
    // The painter is changed without a save, so every caller wraps this call in save()/restore().
    // The smaller ratio wins so the design fits both ways; e.g. a 220 x 100 design in a 440 x 300
    // area at the origin gets scale 2, not 3, and is moved 50 pixels down to sit centred.
    const qreal scale = qMin(area.width() / w, area.height() / h);
    painter.translate(area.center().x() - w * scale / 2, area.center().y() - h * scale / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A point-sized bold font, for text that is drawn in pixel coordinates rather than design units.
QFont font(const QString &family, qreal pointSize)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(true);
    return f;
}

// Text filling a design-unit rectangle: the font is sized in design units, so the text
// scales with the picture on any screen or in the manual.
void designText(
    QPainter &painter, const QRectF &box, const QString &text, const QString &family, qreal height)
{
    painter.setFont(PaintKit::boldFont(family, height));
    painter.drawText(box, Qt::AlignCenter, text);
}

void roundIcon(QPainter &painter, const QRectF &area, const QColor &light, const QColor &dark)
{
    // The painter is left in the 100 x 100 grid with no restore, so the caller draws its symbol
    // over the disc in the same units; the caller's own restore undoes it.
    enterDesign(painter, area, 100, 100);
    // The light centre sits up and left of the middle, and the gradient reaches full dark only 70
    // units away, near the lower-right rim, which makes the disc look domed.
    QRadialGradient fill(QPointF(38, 32), 70);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    // The 90-unit circle at 5,5 with a 5-unit pen spans 2.5 to 97.5, so the white border stays
    // inside the grid.
    painter.setPen(QPen(Qt::white, 5));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(5, 5, 90, 90));
}

} // namespace

void minivan(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 220, 100);

    // The body outline in the 220 x 100 grid: flat rear at x=8, roof from x=26 to 138, a slope
    // down to the bonnet at 184,45, the nose at x=213, and the floor at y=80.
    QPainterPath body;
    body.moveTo(8, 80);
    body.lineTo(8, 30);
    body.quadTo(9, 16, 26, 15);
    body.lineTo(138, 13);
    body.quadTo(152, 13, 160, 22);
    body.lineTo(184, 45);
    body.quadTo(210, 49, 213, 63);
    body.lineTo(213, 80);
    body.closeSubpath();
    // A vertical gradient over the body's height, lighter at the roof and darker toward the sills.
    QLinearGradient paint(0, 10, 0, 85);
    paint.setColorAt(0, Navy.lighter(150));
    paint.setColorAt(0.5, Navy);
    paint.setColorAt(1, Navy.darker(160));
    painter.setPen(QPen(Navy.darker(200), 1.5));
    painter.setBrush(paint);
    painter.drawPath(body);

    painter.setPen(QPen(Navy.darker(250), 1));
    painter.setBrush(Glass);
    painter.drawRoundedRect(QRectF(20, 23, 42, 21), 4, 4);
    painter.drawRoundedRect(QRectF(68, 22, 44, 22), 3, 3);
    // The front window has four sides, so its slanted edge can follow the body's windscreen slope.
    QPolygonF front;
    front << QPointF(118, 22) << QPointF(148, 22) << QPointF(170, 44) << QPointF(118, 44);
    painter.drawPolygon(front);

    painter.setPen(QPen(Navy.lighter(220), 1.2));
    // A light waist line, then a headlamp at the nose and a red tail lamp on the rear face.
    painter.drawLine(QPointF(12, 56), QPointF(208, 56));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE0, 0x82));
    painter.drawEllipse(QRectF(203, 58, 8, 5));
    painter.setBrush(QColor(0xD0, 0x30, 0x30));
    painter.drawRect(QRectF(8, 40, 4, 10));

    // The wheels are centred on the floor line y=80, so each 16-unit tyre reaches y=96, still
    // inside the 100-unit grid.
    for (qreal x : {50.0, 174.0}) {
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        painter.drawEllipse(QPointF(x, 80), 16, 16);
        painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
        painter.drawEllipse(QPointF(x, 80), 7, 7);
    }
    painter.restore();
}

void productTitle(QPainter &painter, const QRectF &area)
{
    painter.save();
    // The text path is built at the origin and then moved so that its bounding box is centred on
    // 150,40, the middle of the grid, whatever the font's metrics are.
    enterDesign(painter, area, 300, 80);
    QFont f = PaintKit::boldFont(QStringLiteral("Verdana"), 60);
    f.setItalic(true);
    QPainterPath word;
    word.addText(0, 0, f, QStringLiteral("Velmora"));
    const QRectF bounds = word.boundingRect();
    word.translate(150 - bounds.center().x(), 40 - bounds.center().y());

    painter.setPen(Qt::NoPen);
    // The shadow is drawn first, offset 3 units down and right in translucent black, so the gold
    // fill drawn after it covers all but its lower-right edge.
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawPath(word.translated(3, 3));
    QLinearGradient fill(0, 10, 0, 70);
    fill.setColorAt(0, QColor(0xFF, 0xF4, 0xC2));
    fill.setColorAt(0.55, QColor(0xF2, 0xB1, 0x34));
    fill.setColorAt(1, QColor(0xB8, 0x6E, 0x0A));
    painter.setPen(QPen(QColor(0x5A, 0x34, 0x00), 1.5));
    painter.setBrush(fill);
    painter.drawPath(word);
    painter.restore();
}

void productLogo(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 300, 200);
    // The minivan's 220 x 100 design in a 220 x 110 box keeps scale 1 and is centred 5 units down,
    // horizontally centred in the 300-unit width; the title fills the band from 115 to 195.
    minivan(painter, QRectF(40, 0, 220, 110));
    productTitle(painter, QRectF(0, 115, 300, 80));
    painter.restore();
}

void caption(QPainter &painter, const QRectF &area, const QString &text, int pointSize)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont f = font(QStringLiteral("Verdana"), pointSize);
    f.setItalic(true);
    // One line always: a longer text gets a smaller letter rather than a second line.
    while (f.pointSizeF() > 6
           && QFontMetricsF(f, painter.device()).horizontalAdvance(text) > area.width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    // Widths are measured against the painter's device, so the fit follows that device's
    // resolution; shrinking stops at 6 pt, and at that size a very long text can still be wider
    // than the area.
    painter.setFont(f);
    painter.setPen(QColor(0, 0, 0, 90));
    // A translucent shadow 1.5 pixels down and right, then the white text over it.
    painter.drawText(area.translated(1.5, 1.5), Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, text);
    painter.restore();
}

void infoIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0x7F, 0xB8, 0xF0), QColor(0x14, 0x4E, 0x9A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The dot and the stem are both centred on x=50 (42 + 16/2 and 43 + 14/2).
    painter.drawEllipse(QRectF(42, 20, 16, 16));
    painter.drawRoundedRect(QRectF(43, 42, 14, 38), 4, 4);
    painter.restore();
}

void helpIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0x9C, 0xE0, 0x8A), QColor(0x2E, 0x7D, 0x32));
    painter.setPen(Qt::white);
    designText(painter, QRectF(5, 5, 90, 90), QStringLiteral("?"), QStringLiteral("Verdana"), 66);
    painter.restore();
}

void creditsIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0xFF, 0xD5, 0x80), QColor(0xC7, 0x7C, 0x02));
    painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // A "C" inside a ring: the copyright mark, drawn so it needs no font.
    painter.drawArc(QRectF(30, 30, 40, 40), 40 * 16, 280 * 16);
    painter.restore();
}

void exitIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0xFF, 0x8A, 0x80), QColor(0xB7, 0x1C, 0x1C));
    painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The arc starts at 120 and sweeps 300 degrees, leaving a 60-degree gap centred at the top,
    // where the line from y=20 to 50 enters.
    painter.drawArc(QRectF(27, 29, 46, 46), 120 * 16, 300 * 16);
    painter.drawLine(QPointF(50, 20), QPointF(50, 50));
    painter.restore();
}

void availabilityIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0x80, 0xDE, 0xEA), QColor(0x00, 0x69, 0x7C));
    // A calendar leaf with one day ticked.
    painter.setPen(QPen(QColor(0x00, 0x4D, 0x5A), 3));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(24, 26, 52, 50), 4, 4);
    painter.setBrush(QColor(0xC6, 0x28, 0x28));
    // The red header covers the leaf's top 13 units with the same corner radius, so their top
    // corners match.
    painter.drawRoundedRect(QRectF(24, 26, 52, 13), 4, 4);
    painter.setPen(QPen(QColor(0x1B, 0x7A, 0x2E), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(36, 58), QPointF(46, 67));
    painter.drawLine(QPointF(46, 67), QPointF(66, 46));
    painter.restore();
}

void copiesIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0xFF, 0xE0, 0x8A), QColor(0xC7, 0x8A, 0x00));
    painter.setPen(QPen(QColor(0x7A, 0x4E, 0x00), 3));
    painter.setBrush(QColor(0xFF, 0xF4, 0xD0));
    painter.drawRoundedRect(QRectF(22, 40, 56, 38), 4, 4);
    painter.drawLine(QPointF(22, 46), QPointF(40, 46));
    painter.setPen(QPen(QColor(0x1B, 0x7A, 0x2E), 8, Qt::SolidLine, Qt::RoundCap));
    // The shaft runs from y=16 to 52 and the two head strokes meet at 50,54, so the arrow points
    // down into the tray, whose top is at y=40.
    painter.drawLine(QPointF(50, 16), QPointF(50, 52));
    painter.drawLine(QPointF(38, 40), QPointF(50, 54));
    painter.drawLine(QPointF(62, 40), QPointF(50, 54));
    painter.restore();
}

void serverIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    roundIcon(painter, area, QColor(0xB8, 0xE6, 0xC4), QColor(0x1E, 0x7A, 0x4A));
    painter.setPen(QPen(QColor(0x0E, 0x3B, 0x24), 3));
    painter.setBrush(QColor(0xF2, 0xFB, 0xF4));
    // Drawn from the bottom up, so each disc's top covers the one below.
    for (const qreal top : {58.0, 42.0, 26.0}) {
        // Each disc is a side band closed below by the bottom half of an ellipse (from 180
        // degrees, sweeping 180), topped by a full ellipse; the tops are 16 units apart.
        QPainterPath disc;
        disc.moveTo(26, top + 8);
        disc.lineTo(26, top + 18);
        disc.arcTo(QRectF(26, top + 10, 48, 16), 180, 180);
        disc.lineTo(74, top + 8);
        disc.closeSubpath();
        painter.drawPath(disc);
        painter.drawEllipse(QRectF(26, top, 48, 16));
    }
    painter.restore();
}

void envelopeIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 100, 70);
    painter.setPen(QPen(Navy, 3));
    painter.setBrush(QColor(0xFF, 0xFD, 0xF2));
    painter.drawRoundedRect(QRectF(4, 6, 92, 58), 5, 5);
    painter.drawPolyline(QPolygonF{QPointF(6, 9), QPointF(50, 42), QPointF(94, 9)});
    painter.drawLine(QPointF(6, 61), QPointF(38, 34));
    painter.drawLine(QPointF(94, 61), QPointF(62, 34));
    painter.restore();
}

void globeIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 100, 100);
    QRadialGradient sea(QPointF(38, 34), 72);
    sea.setColorAt(0, QColor(0x9F, 0xD8, 0xFF));
    sea.setColorAt(1, QColor(0x0D, 0x5F, 0xA8));
    painter.setPen(QPen(Navy, 3));
    painter.setBrush(sea);
    painter.drawEllipse(QRectF(6, 6, 88, 88));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2.5));
    // A meridian ellipse, the central meridian and the equator, then two latitude arcs: the upper
    // arc (200 sweeping 140) and the lower arc (20 sweeping 140) both bow toward the equator.
    painter.drawEllipse(QRectF(30, 6, 40, 88));
    painter.drawLine(QPointF(50, 6), QPointF(50, 94));
    painter.drawLine(QPointF(6, 50), QPointF(94, 50));
    painter.drawArc(QRectF(14, 12, 72, 30), 200 * 16, 140 * 16);
    painter.drawArc(QRectF(14, 58, 72, 30), 20 * 16, 140 * 16);
    painter.restore();
}

void pdfIcon(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 80, 100);
    QPainterPath page;
    // The top-right corner is cut from 54,4 to 74,24 to leave room for the folded corner drawn
    // next.
    page.moveTo(8, 4);
    page.lineTo(54, 4);
    page.lineTo(74, 24);
    page.lineTo(74, 96);
    page.lineTo(8, 96);
    page.closeSubpath();
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2.5));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.drawPolygon(QPolygonF{QPointF(54, 4), QPointF(54, 24), QPointF(74, 24)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC6, 0x28, 0x28));
    // The red label sticks out 6 units past the page's left edge (x=2 against 8).
    painter.drawRoundedRect(QRectF(2, 50, 66, 30), 4, 4);
    painter.setPen(Qt::white);
    designText(painter, QRectF(2, 50, 66, 30), QStringLiteral("PDF"), QStringLiteral("Arial"), 22);
    painter.restore();
}

void driverRegistryTile(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 400, 300);

    // An open address book: a card with a chauffeur's portrait and lines of data.
    painter.setPen(Qt::NoPen);
    // A shadow offset 10 units, then the brown cover, then the cream page set inside the cover.
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(26, 26, 360, 264), 18, 18);
    painter.setBrush(QColor(0x8B, 0x4A, 0x2B));
    painter.drawRoundedRect(QRectF(16, 16, 360, 264), 18, 18);
    painter.setBrush(QColor(0xFF, 0xFD, 0xF5));
    painter.drawRoundedRect(QRectF(30, 28, 332, 240), 10, 10);
    painter.setBrush(Steel);
    // The Steel band covers the page's rounded top with square corners, and the title is centred
    // in the band.
    painter.drawRect(QRectF(30, 28, 332, 40));
    painter.setPen(Qt::white);
    designText(painter, QRectF(30, 28, 332, 40), QStringLiteral("CONDUCENTI"),
               QStringLiteral("Verdana"), 24);

    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
    painter.setBrush(QColor(0xE3, 0xEE, 0xF7));
    // A portrait frame, then the shoulders, a cubic hump closed along y=226 (the frame's bottom),
    // then the face, a black cap with its brim, and a gold band.
    painter.drawRect(QRectF(50, 86, 110, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Navy);
    QPainterPath shoulders;
    shoulders.moveTo(58, 226);
    shoulders.cubicTo(60, 176, 150, 176, 152, 226);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    painter.setBrush(QColor(0xF1, 0xC2, 0x9A));
    painter.drawEllipse(QRectF(82, 124, 46, 54));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRoundedRect(QRectF(78, 112, 54, 20), 8, 8);
    painter.drawRect(QRectF(80, 128, 56, 7));
    painter.setBrush(QColor(0xE8, 0xB9, 0x3C));
    painter.drawRect(QRectF(78, 124, 54, 4));

    painter.setPen(QPen(QColor(0x9E, 0xB6, 0xCC), 6, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 6; ++row) {
        const qreal y = 100 + row * 24;
        painter.drawLine(QPointF(180, y), QPointF(row % 2 ? 300 : 340, y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    // Five binding rings on the cover's left edge, 48 units apart, from y=50 to 242.
    for (int ring = 0; ring < 5; ++ring)
        painter.drawRoundedRect(QRectF(8, 50 + ring * 48, 30, 10), 5, 5);
    painter.restore();
}

void serviceSheetTile(QPainter &painter, const QRectF &area)
{
    painter.save();
    enterDesign(painter, area, 400, 300);

    // An A4 service sheet on a desk, with the firm's minivan as its logo and a pen.
    const QRectF sheet(110, 8, 200, 282);
    // 200 x 282 is close to the 1 : 1.41 proportion of A4; the shadow is offset 9 units.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRect(sheet.translated(9, 9));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1.5));
    painter.drawRect(sheet);
    // The minivan keeps its 220 x 100 proportions, so in this 66 x 30 box it is drawn at scale 0.3
    // and fills the box exactly.
    minivan(painter, QRectF(124, 20, 66, 30));
    painter.setPen(Navy);
    designText(painter, QRectF(190, 18, 112, 36), QStringLiteral("FOGLIO DI\nSERVIZIO"),
               QStringLiteral("Verdana"), 14);
    painter.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2));
    painter.drawLine(QPointF(124, 62), QPointF(296, 62));
    // Nine form rows 22 units apart, from y=84 to 260, each a label block with a dotted line to
    // write on.
    for (int row = 0; row < 9; ++row) {
        const qreal y = 84 + row * 22;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x9E, 0xB6, 0xCC));
        painter.drawRect(QRectF(124, y - 5, 52, 8));
        painter.setPen(QPen(QColor(0xBB, 0xBB, 0xBB), 1.5, Qt::DotLine));
        painter.drawLine(QPointF(182, y + 3), QPointF(296, y + 3));
    }

    // The pen is drawn around its own origin, moved to 300,170 and turned 38 degrees; the final
    // restore undoes both.
    painter.translate(300, 170);
    painter.rotate(38);
    painter.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.5));
    painter.setBrush(QColor(0x1A, 0x4A, 0x8A));
    painter.drawRoundedRect(QRectF(-10, -90, 20, 120), 6, 6);
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    painter.drawPolygon(QPolygonF{QPointF(-10, 30), QPointF(10, 30), QPointF(0, 56)});
    painter.setBrush(QColor(0xE8, 0xB9, 0x3C));
    painter.drawRect(QRectF(-10, -60, 20, 6));
    painter.restore();
}

void tileButton(QPainter &painter, const QRectF &area, const QString &words)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 2 pixels keeps the 2-pixel white border from being clipped at the area's edge.
    const QRectF box = area.adjusted(2, 2, -2, -2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(0x6F, 0xA8, 0xDC));
    fill.setColorAt(0.5, Steel);
    fill.setColorAt(1, Navy);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(fill);
    // A radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::white);
    // The text size is 38% of the box height and never below 6; e.g. a 40-pixel area gives a
    // 36-pixel box and size 13.68.
    painter.setFont(PaintKit::boldFont(QStringLiteral("Verdana"), qMax(6.0, box.height() * 0.38)));
    painter.drawText(box, Qt::AlignCenter, words);
    painter.restore();
}

void strip(QPainter &painter, const QRectF &area, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 pixel keeps the 1.5-pixel border inside the area; the text is 40% of the
    // inner height, with a floor of 6.
    const QRectF box = area.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Steel, 1.5));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Navy);
    painter.setFont(PaintKit::boldFont(QStringLiteral("Verdana"), qMax(6.0, box.height() * 0.40)));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

void heading(QPainter &painter, const QRectF &area, IconFunction icon, const QString &words)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(area.topLeft(), area.topRight());
    fill.setColorAt(0, Navy);
    fill.setColorAt(1, Steel.lighter(140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(area);
    // The icon is a square 12 pixels shorter than the band, 6 pixels from its top and bottom; e.g.
    // a 60-pixel band gives a 48-pixel icon.
    const qreal side = area.height() - 12;
    icon(painter, QRectF(area.left() + 10, area.top() + 6, side, side));
    painter.setPen(Qt::white);
    painter.setFont(font(QStringLiteral("Verdana"), 15));
    // The words start 14 pixels past the icon's right edge (10 + side + 14) and stop 8 pixels
    // short of the band's end.
    painter.drawText(area.adjusted(side + 24, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, words);
    painter.restore();
}

} // namespace Artwork
