/*
 * Draws every picture of the driver editor with QPainter calls and returns each one as a
 * CommandPicture::Painter. Each private drawing function works in a square s and places shapes by
 * fractions of it through PaintKit's at and part, so one drawing scales to any size. inSquare
 * wraps a drawing so that it receives the square PaintKit::square takes from the widget's area and
 * a margin, and skips the drawing when that square has no width. shared adapts a PaintKit icon by
 * insetting it within that square. The public functions choose the drawing and the margin: margin
 * 2 for every command picture, and a margin per decoration in decoration().
 */
#include "DriverPictures.h"

#include "ui/PaintKit.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <functional>

namespace DriverPictures {
namespace {

using Draw = std::function<void(QPainter &p, const QRectF &s)>;
using Icon = void (*)(QPainter &, const QRectF &);

using PaintKit::at;
using PaintKit::Blue;
using PaintKit::Green;
using PaintKit::Ink;
using PaintKit::part;
using PaintKit::square;

const QColor LightBlue{0xCF, 0xE3, 0xF7};
const QColor Paper{0xFF, 0xFF, 0xFF};

CommandPicture::Painter inSquare(Draw draw, qreal margin = 2)
{
    return [draw = std::move(draw), margin](QPainter &p, const QRectF &area) {
        const QRectF s = square(area, margin);
        if (s.width() > 0)
            draw(p, s);
    };
}

// A shared icon drawn `inset` (a fraction of the square) inside the picture's square.
Draw shared(Icon icon, qreal inset)
{
    return [icon, inset](QPainter &p, const QRectF &s) {
        // With inset 0.1 on an 80-pixel square, the icon gets an 8-pixel border and a 64-pixel
        // side, because 1 - 2 * 0.1 = 0.8 of the side remains.
        icon(p, part(s, inset, inset, 1 - 2 * inset, 1 - 2 * inset));
    };
}

QPen pen(const QColor &colour, const QRectF &s, qreal weight = 0.06)
{
    // Stroke width follows the square: weight 0.06 on 50 pixels gives 3, while on 12 pixels the
    // result of 0.72 is raised to 1, so the line never drops below one pixel. Round joins and caps
    // keep the ends of thick strokes rounded.
    QPen result(colour, std::max<qreal>(1.0, weight * s.width()));
    result.setJoinStyle(Qt::RoundJoin);
    result.setCapStyle(Qt::RoundCap);
    return result;
}

void page(QPainter &p, const QRectF &r)
{
    // The outline and the folded corner are both given this same fold size of 30% of the page's
    // width.
    const qreal fold = r.width() * 0.3;
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawPath(PaintKit::foldedPage(r, fold));
    p.drawPolyline(PaintKit::foldedCorner(r, fold));
    p.setPen(QPen(LightBlue.darker(130), 1));
    // Ruled lines start at 45% of the height and step by 15% while below 90%, inset 18% of the
    // width on each side.
    for (qreal y = 0.45; y < 0.9; y += 0.15)
        p.drawLine(QPointF(r.left() + r.width() * 0.18, r.top() + y * r.height()),
                   QPointF(r.right() - r.width() * 0.18, r.top() + y * r.height()));
}

void nuovo(QPainter &p, const QRectF &s)
{
    // The page takes the left part of the square. The green plus is drawn afterwards, over its
    // lower right corner, with arms from 0.62 to 0.94 around (0.78, 0.78).
    page(p, part(s, 0.18, 0.05, 0.6, 0.9));
    p.setPen(pen(Green, s, 0.1));
    p.drawLine(at(s, 0.78, 0.62), at(s, 0.78, 0.94));
    p.drawLine(at(s, 0.62, 0.78), at(s, 0.94, 0.78));
}

void duplica(QPainter &p, const QRectF &s)
{
    page(p, part(s, 0.08, 0.04, 0.55, 0.72));
    // The second page is drawn later and lower to the right, so it covers part of the first.
    page(p, part(s, 0.37, 0.24, 0.55, 0.72));
}

void allega(QPainter &p, const QRectF &s)
{
    // The clip is one open path of lines and half-circle arcs, each arcTo turning 180 degrees
    // clockwise. It is drawn with no brush, so only its stroke shows.
    QPainterPath clip;
    clip.moveTo(at(s, 0.62, 0.32));
    clip.lineTo(at(s, 0.62, 0.78));
    clip.arcTo(part(s, 0.38, 0.66, 0.24, 0.24), 0, -180);
    clip.lineTo(at(s, 0.38, 0.2));
    clip.arcTo(part(s, 0.38, 0.06, 0.34, 0.28), 180, -180);
    clip.lineTo(at(s, 0.72, 0.8));
    clip.arcTo(part(s, 0.28, 0.62, 0.44, 0.34), 0, -180);
    clip.lineTo(at(s, 0.28, 0.3));
    p.setPen(pen(Ink.lighter(140), s, 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

// Drawing order sets what overlaps: the top sheet goes first so the body covers its lower part,
// then the output sheet is drawn over the body, and the green light comes last.
void stampa(QPainter &p, const QRectF &s)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Paper);
    p.drawRect(part(s, 0.26, 0.08, 0.48, 0.34));
    p.setBrush(QColor(0x8A, 0x93, 0x9C));
    p.drawRoundedRect(part(s, 0.08, 0.36, 0.84, 0.36), 3, 3);
    p.setBrush(Paper);
    p.drawRect(part(s, 0.24, 0.6, 0.52, 0.32));
    p.setBrush(Green);
    p.drawEllipse(part(s, 0.76, 0.44, 0.08, 0.08));
}

void ferie(QPainter &p, const QRectF &s)
{
    p.setPen(pen(QColor(0xF2, 0xA9, 0x00), s, 0.05));
    const QPointF centre = at(s, 0.5, 0.45);
    // Eight rays 45 degrees apart run from 26% to 40% of the width away from the centre. The disc
    // of radius 20%, drawn after them, stays clear of their inner ends.
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * M_PI / 4;
        const qreal inner = s.width() * 0.26;
        const qreal outer = s.width() * 0.4;
        p.drawLine(centre + QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                   centre + QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    p.drawEllipse(centre, s.width() * 0.2, s.width() * 0.2);
    p.setPen(pen(Blue, s, 0.06));
    p.setBrush(Qt::NoBrush);
    // Two cubic curves dipping between 0.78 and 1.0 of the height make the wave along the bottom.
    QPainterPath wave;
    wave.moveTo(at(s, 0.05, 0.9));
    wave.cubicTo(at(s, 0.25, 0.78), at(s, 0.35, 1.0), at(s, 0.5, 0.9));
    wave.cubicTo(at(s, 0.65, 0.78), at(s, 0.75, 1.0), at(s, 0.95, 0.9));
    p.drawPath(wave);
}

// A calendar leaf with one day ticked: who is free on a day.
void giorno(QPainter &p, const QRectF &s)
{
    p.setPen(pen(Ink, s, 0.05));
    p.setBrush(Qt::white);
    const QRectF leaf(at(s, 0.12, 0.18), at(s, 0.88, 0.9));
    p.drawRect(leaf);
    p.setBrush(QColor(0xC0, 0x1F, 0x2F));
    // The red header spans the leaf's width and 18% of the square's height from the leaf's top.
    p.drawRect(QRectF(leaf.topLeft(), QSizeF(leaf.width(), s.height() * 0.18)));
    p.setPen(pen(Ink, s, 0.03));
    // Dots on a 3 by 4 grid, 0.17 apart across and 0.13 apart down from (0.24, 0.5), are drawn
    // first; the tick then goes on top of them.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawPoint(at(s, 0.24 + column * 0.17, 0.5 + row * 0.13));
    p.setPen(pen(QColor(0x2E, 0x8B, 0x57), s, 0.08));
    p.drawLine(at(s, 0.42, 0.66), at(s, 0.52, 0.78));
    p.drawLine(at(s, 0.52, 0.78), at(s, 0.78, 0.46));
}

// Draws a rim, a hub and three spokes (left, right and down). servizio draws it over its whole
// square, and chauffeur draws it into the lower part of its own square.
void volante(QPainter &p, const QRectF &s)
{
    p.setPen(pen(Ink, s, 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(part(s, 0.1, 0.1, 0.8, 0.8));
    p.setBrush(Ink);
    p.drawEllipse(at(s, 0.5, 0.5), s.width() * 0.1, s.width() * 0.1);
    p.drawLine(at(s, 0.14, 0.5), at(s, 0.86, 0.5));
    p.drawLine(at(s, 0.5, 0.5), at(s, 0.5, 0.88));
}

void servizio(QPainter &p, const QRectF &s)
{
    volante(p, s);
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    // A green dot 34% wide sits in the top right corner, drawn without an outline over the wheel.
    p.drawEllipse(part(s, 0.62, 0.0, 0.34, 0.34));
}

void trasferte(QPainter &p, const QRectF &s)
{
    const QColor leather(0x8B, 0x5A, 0x2B);
    p.setPen(pen(leather.darker(150), s, 0.06));
    p.setBrush(Qt::NoBrush);
    // The handle is outlined first, so the case drawn after it hides the handle's lower edge.
    p.drawRoundedRect(part(s, 0.36, 0.1, 0.28, 0.2), 2, 2);
    p.setBrush(leather);
    p.drawRoundedRect(part(s, 0.1, 0.26, 0.8, 0.6), 4, 4);
    p.setPen(pen(QColor(0xE8, 0xC0, 0x70), s, 0.05));
    p.drawLine(at(s, 0.3, 0.3), at(s, 0.3, 0.82));
    p.drawLine(at(s, 0.7, 0.3), at(s, 0.7, 0.82));
}

void lettera(QPainter &p, const QRectF &s)
{
    const QRectF envelope = part(s, 0.06, 0.2, 0.88, 0.6);
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRect(envelope);
    // The flap is two lines from the envelope's top corners to the point (0.5, 0.55).
    p.drawLine(envelope.topLeft(), at(s, 0.5, 0.55));
    p.drawLine(envelope.topRight(), at(s, 0.5, 0.55));
}

void driver(QPainter &p, const QRectF &s)
{
    // The driver seen from the front, behind the wheel.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The body is one cubic curve running from the bottom left up and back down to the bottom
    // right; closeSubpath shuts it along the bottom edge.
    QPainterPath body;
    body.moveTo(at(s, 0.1, 1.0));
    body.cubicTo(at(s, 0.1, 0.42), at(s, 0.9, 0.42), at(s, 0.9, 1.0));
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xF1, 0xC2, 0x9A));
    p.drawEllipse(part(s, 0.37, 0.14, 0.26, 0.28));
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawRoundedRect(part(s, 0.33, 0.06, 0.34, 0.11), 3, 3);
    p.drawRect(part(s, 0.35, 0.16, 0.34, 0.04));
    // The rim pen is 7% of the width but never thinner than 2 pixels.
    QPen rim(QColor(0x9A, 0xA3, 0xAD), std::max<qreal>(2.0, s.width() * 0.07));
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    const QRectF wheel = part(s, 0.16, 0.58, 0.68, 0.5);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 draws the upper half of the
    // wheel. The lower half would reach 0.58 + 0.5 = 1.08 of the height, below the square.
    p.drawArc(wheel, 0, 180 * 16);
    p.drawLine(at(s, 0.5, 0.83), at(s, 0.2, 0.8));
    p.drawLine(at(s, 0.5, 0.83), at(s, 0.8, 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(rim.color());
    p.drawEllipse(at(s, 0.5, 0.83), s.width() * 0.07, s.width() * 0.05);
}

void telephone(QPainter &p, const QRectF &s)
{
    // A telephone handset: a grip bowed like a slice of a ring, with the ear and mouth
    // pieces at its ends turned towards the face; laid at an angle, as it is usually drawn.
    p.save();
    // After translate, rotate and scale, the drawing works in units of s.width() around the
    // square's centre, turned 45 degrees counterclockwise. save and restore keep this transform
    // from reaching later drawings.
    p.translate(s.center());
    p.rotate(-45);
    p.scale(s.width(), s.width());
    const qreal outer = 0.64;
    const qreal inner = 0.53;
    const qreal sweep = 84;
    // The rings are centred at (0.48, 0), so the 84-degree slice around 180 degrees, from 138 to
    // 222 degrees, lies on their left side near the origin.
    const QPointF centre(0.48, 0);
    const QRectF outerRing(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF innerRing(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath handset;
    // The path runs along the outer ring from 138 to 222 degrees, back along the inner ring from
    // 222 to 138, and closes, giving a curved band 0.64 - 0.53 = 0.11 thick.
    handset.arcMoveTo(outerRing, 180 - sweep / 2);
    handset.arcTo(outerRing, 180 - sweep / 2, sweep);
    handset.arcTo(innerRing, 180 + sweep / 2, -sweep);
    handset.closeSubpath();
    // A rounded piece is turned about the rings' centre to each end of the grip and united with
    // the band. The result is then simplified and filled with no pen.
    for (const qreal angle : {180 - sweep / 2, 180 + sweep / 2}) {
        QPainterPath piece;
        piece.addRoundedRect(QRectF(0.36, -0.17, 0.32, 0.34), 0.12, 0.12);
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(-angle);
        handset = handset.united(turn.map(piece));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPath(handset.simplified());
    p.restore();
}

void identityCard(QPainter &p, const QRectF &s)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0xF3, 0xE9, 0xC6));
    p.drawRoundedRect(part(s, 0.05, 0.2, 0.9, 0.6), 4, 4);
    p.setBrush(LightBlue);
    p.drawRect(part(s, 0.12, 0.3, 0.26, 0.4));
    p.setPen(QPen(Ink, 1.5));
    // Text lines run from 0.36 downward every 0.1 while below 0.72, beside the photo.
    for (qreal y = 0.36; y < 0.72; y += 0.1)
        p.drawLine(at(s, 0.46, y), at(s, 0.86, y));
}

void car(QPainter &p, const QRectF &s)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // The body is an eight-point outline running left to right across the top, closed along the
    // bottom.
    QPainterPath body;
    body.moveTo(at(s, 0.04, 0.68));
    body.lineTo(at(s, 0.06, 0.52));
    body.lineTo(at(s, 0.28, 0.48));
    body.lineTo(at(s, 0.38, 0.32));
    body.lineTo(at(s, 0.7, 0.32));
    body.lineTo(at(s, 0.82, 0.48));
    body.lineTo(at(s, 0.96, 0.52));
    body.lineTo(at(s, 0.96, 0.68));
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(LightBlue);
    // Two windows sit in the cabin. The wheels follow, with lighter hubs centred in them: 0.16 +
    // (0.18 - 0.08) / 2 = 0.21.
    p.drawRect(part(s, 0.4, 0.36, 0.13, 0.12));
    p.drawRect(part(s, 0.56, 0.36, 0.13, 0.12));
    p.setBrush(QColor(0x11, 0x11, 0x11));
    p.drawEllipse(part(s, 0.16, 0.6, 0.18, 0.18));
    p.drawEllipse(part(s, 0.68, 0.6, 0.18, 0.18));
    p.setBrush(QColor(0xBB, 0xBB, 0xBB));
    p.drawEllipse(part(s, 0.21, 0.65, 0.08, 0.08));
    p.drawEllipse(part(s, 0.73, 0.65, 0.08, 0.08));
}

void notepad(QPainter &p, const QRectF &s)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0xFF, 0xF8, 0xB0));
    p.drawRect(part(s, 0.18, 0.12, 0.64, 0.8));
    p.setPen(QPen(LightBlue.darker(140), 1));
    for (qreal y = 0.32; y < 0.88; y += 0.1)
        p.drawLine(at(s, 0.24, y), at(s, 0.76, y));
    p.setPen(pen(QColor(0x88, 0x88, 0x88), s, 0.04));
    p.setBrush(Qt::NoBrush);
    // Rings along the top start at x 0.28 and step by 0.12 while below 0.8; each is 0.06 wide.
    for (qreal x = 0.28; x < 0.8; x += 0.12)
        p.drawEllipse(part(s, x, 0.06, 0.06, 0.12));
}

void atSign(QPainter &p, const QRectF &s)
{
    // The glyph's font height is 90% of the square's height, centred in it. With the margin of 0
    // that decoration() gives it, the square is taken from the whole area.
    p.setFont(PaintKit::boldFont(QStringLiteral("Verdana"), s.height() * 0.9));
    p.setPen(Blue);
    p.drawText(s, Qt::AlignCenter, QStringLiteral("@"));
}

void chauffeur(QPainter &p, const QRectF &s)
{
    // A chauffeur's peaked cap above the steering wheel.
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(0x22, 0x2B, 0x38));
    QPainterPath crown;
    crown.moveTo(at(s, 0.2, 0.34));
    crown.cubicTo(at(s, 0.1, 0.06), at(s, 0.9, 0.06), at(s, 0.8, 0.34));
    crown.closeSubpath();
    p.drawPath(crown);
    p.setBrush(QColor(0xD4, 0xA0, 0x17));
    p.drawRect(part(s, 0.2, 0.32, 0.6, 0.06));
    p.setBrush(QColor(0x11, 0x11, 0x11));
    QPainterPath peak;
    peak.moveTo(at(s, 0.22, 0.38));
    peak.cubicTo(at(s, 0.35, 0.5), at(s, 0.65, 0.5), at(s, 0.78, 0.38));
    peak.closeSubpath();
    p.drawPath(peak);
    // The wheel is drawn into the lower half at 60% of the width, so volante's proportions shrink
    // with it.
    volante(p, part(s, 0.2, 0.5, 0.6, 0.5));
}

} // namespace

// Every command picture uses inSquare's default margin of 2.
CommandPicture::Painter newCard()
{
    return inSquare(nuovo);
}

CommandPicture::Painter duplicateCard()
{
    return inSquare(duplica);
}

CommandPicture::Painter attachFile()
{
    return inSquare(allega);
}

// Each PaintKit icon is inset by its own fraction, from 0.03 for the spreadsheet to 0.1 for the
// floppy disk.
CommandPicture::Painter floppyDisk()
{
    return inSquare(shared(PaintKit::floppyDisk, 0.1));
}

CommandPicture::Painter magnifyingGlass()
{
    return inSquare(shared(PaintKit::magnifyingGlass, 0.05));
}

CommandPicture::Painter printer()
{
    return inSquare(stampa);
}

CommandPicture::Painter spreadsheet()
{
    return inSquare(shared(PaintKit::spreadsheet, 0.03));
}

CommandPicture::Painter holidays()
{
    return inSquare(ferie);
}

CommandPicture::Painter dayCalendar()
{
    return inSquare(giorno);
}

CommandPicture::Painter onDuty()
{
    return inSquare(servizio);
}

CommandPicture::Painter longTrips()
{
    return inSquare(trasferte);
}

CommandPicture::Painter questionMark()
{
    return inSquare(shared(PaintKit::helpDisc, 0.08));
}

CommandPicture::Painter exitDoor()
{
    return inSquare(shared(PaintKit::exitDoor, 0.05));
}

CommandPicture::Painter firstArrow()
{
    return inSquare(shared(PaintKit::firstArrow, 0.08));
}

CommandPicture::Painter previousArrow()
{
    return inSquare(shared(PaintKit::previousArrow, 0.08));
}

CommandPicture::Painter nextArrow()
{
    return inSquare(shared(PaintKit::nextArrow, 0.08));
}

CommandPicture::Painter lastArrow()
{
    return inSquare(shared(PaintKit::lastArrow, 0.08));
}

// PaintKit::tick already has the Draw signature, so it goes to inSquare without the shared
// wrapper.
CommandPicture::Painter tick()
{
    return inSquare(PaintKit::tick);
}

CommandPicture::Painter letter()
{
    return inSquare(lettera);
}

CommandPicture::Painter decoration(Decoration which)
{
    // Most decorations keep a margin of 4; the car keeps 2 and the at sign none, so it fills its
    // area.
    switch (which) {
    case Decoration::Driver:
        return inSquare(driver, 4);
    case Decoration::Telephone:
        return inSquare(telephone, 4);
    case Decoration::IdentityCard:
        return inSquare(identityCard, 4);
    case Decoration::Car:
        return inSquare(car, 2);
    case Decoration::Notepad:
        return inSquare(notepad, 4);
    case Decoration::AtSign:
        return inSquare(atSign, 0);
    case Decoration::Chauffeur:
        return inSquare(chauffeur, 4);
    }
    // Any value not listed above gets an empty painter.
    return {};
}

} // namespace DriverPictures
