/*
 * Implements the objects of a page design: texts, rectangles, lines, pictures and bands. Each
 * paints only the slice of itself between `from` and `to` in its holder's coordinates, so one
 * object may be painted a slice at a time. `breakAtOrAbove` moves a proposed page end up until it
 * splits no text line, and a band repeats this over its children until the place is stable.
 * `clone` makes the deep copies that a prepared page keeps, and a band clones each child. Text
 * measuring, shrinking and wrapping come from TextFit.
 */
#include "ReportObjects.h"

#include "ReportUnits.h"
#include "TextFit.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Slack for comparing places computed in floating point.
constexpr qreal Slack = 0.01;

// The painter is scaled so that one unit is 1/96 inch; a font sized in points would be
// scaled a second time, so it is given the size that comes out right after scaling.
QFont paintFont(const TextStyle &style, qreal points, const QPainter &painter)
{
    // A painter with no device is treated as 96 dpi. The size passed on shrinks as the device's
    // dpi grows, so a device with twice the dpi gets half the size, and the painter's larger scale
    // doubles it back.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    return TextFit::font(style, points * ReportUnits::PerInch / dpi);
}

// Keeps the left edge and width and clamps only the vertical extent to the slice. For example, a
// rect from 50 to 150 in a slice from 100 to 300 gives top 100 and height 50. A rect wholly
// outside the slice gets height 0, never a negative height.
QRectF visiblePart(const QRectF &rect, qreal from, qreal to)
{
    const qreal top = std::max(rect.top(), from);
    const qreal bottom = std::min(rect.bottom(), to);
    return QRectF(rect.left(), top, rect.width(), std::max<qreal>(0, bottom - top));
}

// True only when the rect lies wholly above or below the slice by more than Slack, so a rect that
// just touches an edge still counts as inside.
bool outside(const QRectF &rect, qreal from, qreal to)
{
    return rect.bottom() < from - Slack || rect.top() > to + Slack;
}

} // namespace

ReportObject::ReportObject(ReportKind kind, const QString &name, const QRectF &rect)
    : m_kind(kind)
    , m_name(name)
    , m_rect(rect)
{
}

ReportText::ReportText(const QString &name, const QRectF &rect, const TextStyle &style)
    : ReportObject(ReportKind::Text, name, rect)
    , m_style(style)
{
}

void ReportText::setText(const QString &text)
{
    // Trailing carriage returns are dropped, so text with CRLF line ends gives the same lines as
    // text with LF.
    m_lines = text.split(QLatin1Char('\n'));
    for (QString &line : m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Splitting an empty string yields one empty line; an empty text instead gets no lines at all.
    if (text.isEmpty())
        m_lines.clear();
}

qreal ReportText::linePitch() const
{
    // Only a positive pitch set by setLinePitch wins. Zero, the default, falls back to the font's
    // spacing at the style's size.
    if (m_linePitch > 0)
        return m_linePitch;
    return lineSpacing(m_style.points);
}

qreal ReportText::lineSpacing(qreal points) const
{
    // The font is measured on TextFit's unit device rather than on the painting device, so the
    // spacing does not depend on where the text is later painted.
    return QFontMetricsF(TextFit::font(m_style, points), &TextFit::unitDevice()).lineSpacing();
}

qreal ReportText::firstLineTop() const
{
    return firstLineTop(rect(), m_lines.size(), linePitch());
}

qreal ReportText::firstLineTop(const QRectF &area, qsizetype lines, qreal pitch) const
{
    // Only AlignVCenter moves the first line. Any other vertical alignment starts at the top. For
    // example, an area at 0 with height 100 holding 3 lines of pitch 20 starts at (100 − 60) / 2 =
    // 20. Lines taller than the area start above it.
    if (m_style.vertical & Qt::AlignVCenter)
        return area.top() + (area.height() - lines * pitch) / 2;
    return area.top();
}

std::unique_ptr<ReportObject> ReportText::clone() const
{
    return std::make_unique<ReportText>(*this);
}

void ReportText::paint(QPainter &painter, qreal from, qreal to) const
{
    if (outside(rect(), from, to))
        return;
    // The fill is painted first, so the lines come out on top of it. The fill is painted even when
    // there are no lines.
    if (m_style.fill.isValid()) {
        const QRectF filled = visiblePart(rect(), from, to);
        if (!filled.isEmpty())
            painter.fillRect(filled, m_style.fill);
    }
    if (m_lines.isEmpty())
        return;
    if (m_fitBox.isEmpty()) {
        paintLines(painter, from, to, {m_style.points, m_lines}, rect(), linePitch());
        return;
    }
    const TextFit::Fitted fitted = TextFit::fit(m_lines, m_style, rect().width(), m_fitBox.size());
    // TextFit decides whether the lines stayed as given, possibly at a smaller size, or were
    // wrapped onto more lines.
    if (fitted.wrapped) {
        // The lines share the box; they are centred in it whatever the text's own alignment.
        QRectF area = m_fitBox;
        const qreal height = fitted.lines.size() * fitted.pitch;
        // The block is centred vertically on the box. For example, a box from 0 to 60 holding 2
        // lines of pitch 20 gives an area from 20 to 60.
        area.setTop(m_fitBox.center().y() - height / 2);
        area.setHeight(height);
        paintLines(painter, from, to, fitted, area, fitted.pitch);
    } else {
        // An explicit pitch holds only at the style's own size. A shrunk font gets the line
        // spacing measured at its new size.
        paintLines(painter, from, to, fitted, rect(),
            fitted.points == m_style.points ? linePitch() : lineSpacing(fitted.points));
    }
}

void ReportText::paintLines(QPainter &painter, qreal from, qreal to, const TextFit::Fitted &fitted,
    const QRectF &area, qreal pitch) const
{
    const QStringList &lines = fitted.lines;
    const qreal top = firstLineTop(area, lines.size(), pitch);
    // Only whole lines: a line belongs to the slice that holds its whole height.
    const auto first = std::max<qsizetype>(0, qsizetype(std::ceil((from - top) / pitch - Slack)));
    const auto end
        = std::min<qsizetype>(lines.size(), qsizetype(std::floor((to - top) / pitch + Slack)));
    if (first >= end)
        return;

    painter.save();
    // Cut at the left and right edges only: a line never spills into its neighbour's box,
    // while the glyphs that reach a little below a tight box are kept.
    const qreal slackHeight = 2 * pitch;
    // The clip reaches two pitches beyond the painted lines above and below.
    painter.setClipRect(QRectF(area.left(), top + first * pitch - slackHeight, area.width(),
                            (end - first) * pitch + 2 * slackHeight),
        Qt::IntersectClip);
    // The font is rebuilt for every painter, because its size depends on the device's dpi.
    painter.setFont(paintFont(m_style, fitted.points, painter));
    painter.setPen(m_style.colour);
    // Each line is centred vertically in its own cell, one pitch high. TextDontClip leaves all
    // cutting to the clip rectangle above.
    const int flags
        = int(m_style.horizontal) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    for (qsizetype i = first; i < end; ++i) {
        const QRectF cell(area.left(), top + i * pitch, area.width(), pitch);
        painter.drawText(cell, flags, lines.at(i));
    }
    painter.restore();
}

qreal ReportText::breakAtOrAbove(qreal cut) const
{
    if (m_lines.isEmpty())
        return cut;
    const qreal pitch = linePitch();
    const qreal top = firstLineTop();
    const qreal bottom = top + m_lines.size() * pitch;
    // A cut at or above the first line, or at or below the last, splits no line and stays as it
    // is.
    if (cut <= top + Slack || cut >= bottom - Slack)
        return cut;
    // The cut is rounded down to a line boundary. For example, with the top at 10, pitch 20 and
    // cut 45, the result is 10 + floor(1.75) × 20 = 30. With cut 50 the result is floor(2.0 +
    // 0.01) = 2, so 50 stays. Slack keeps a cut that lies a hair above a boundary on that
    // boundary.
    return top + std::floor((cut - top) / pitch + Slack) * pitch;
}

ReportRectangle::ReportRectangle(const QRectF &rect, const QColor &fill, const QColor &border)
    : ReportObject(ReportKind::Rectangle, QString(), rect)
    , m_fill(fill)
    , m_border(border)
{
}

std::unique_ptr<ReportObject> ReportRectangle::clone() const
{
    return std::make_unique<ReportRectangle>(*this);
}

void ReportRectangle::paint(QPainter &painter, qreal from, qreal to) const
{
    if (outside(rect(), from, to))
        return;
    painter.save();
    // The clip is grown by one unit on every side so the border pen is not cut off, then limited
    // to the slice.
    painter.setClipRect(visiblePart(rect().adjusted(-1, -1, 1, 1), from, to), Qt::IntersectClip);
    // An invalid colour means no border, or no fill.
    painter.setPen(m_border.isValid() ? QPen(m_border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    painter.drawRect(rect());
    painter.restore();
}

ReportLine::ReportLine(const QRectF &rect)
    : ReportObject(ReportKind::Line, QString(), rect)
{
}

std::unique_ptr<ReportObject> ReportLine::clone() const
{
    return std::make_unique<ReportLine>(*this);
}

void ReportLine::paint(QPainter &painter, qreal from, qreal to) const
{
    if (outside(rect(), from, to))
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    const QRectF r = rect();
    // A horizontal line is drawn whole in every slice that does not exclude it. A vertical line is
    // clamped to the slice.
    if (r.height() == 0)
        painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    else
        painter.drawLine(QPointF(r.left(), std::max(r.top(), from)),
            QPointF(r.left(), std::min(r.bottom(), to)));
    painter.restore();
}

ReportPicture::ReportPicture(const QString &name, const QRectF &rect, Placement placement)
    : ReportObject(ReportKind::Picture, name, rect)
    , m_placement(placement)
{
}

void ReportPicture::setPicture(const QImage &picture)
{
    // More pixels than a printer can put into the box only make the document heavy (a
    // photo-sized logo made a one-page PDF of tens of megabytes): keep at most MaxDpi.
    m_shape = picture.size();
    const QSizeF fitted = QSizeF(picture.size()).scaled(rect().size(), Qt::KeepAspectRatio);
    // The most pixels needed is the fitted size at MaxDpi, never less than 1×1. For example, a
    // 3000×1000 picture in a box 2 inches wide and 1 inch high fits as 2 × ⅔ inch, so at 300 dpi
    // it is scaled down to 600×200.
    const QSize most = (fitted * (MaxDpi / ReportUnits::PerInch)).toSize().expandedTo(QSize(1, 1));
    // A null picture or an empty box is copied as it is.
    if (!picture.isNull() && !rect().isEmpty()
        && (picture.width() > most.width() || picture.height() > most.height()))
        m_picture = picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        m_picture = picture.copy();
}

QRectF ReportPicture::pictureRect() const
{
    // Without a picture there is no place, and paint draws nothing.
    if (m_picture.isNull())
        return QRectF();
    // The chosen picture's own proportions: scaling it down rounds its sides.
    const QSizeF fitted = QSizeF(m_shape).scaled(rect().size(), Qt::KeepAspectRatio);
    // The top-left placement is anchored at the box's corner. A centred picture moves its centre
    // onto the box's centre.
    QRectF placed(rect().topLeft(), fitted);
    if (m_placement == Placement::Centred)
        placed.moveCenter(rect().center());
    return placed;
}

std::unique_ptr<ReportObject> ReportPicture::clone() const
{
    return std::make_unique<ReportPicture>(*this);
}

void ReportPicture::paint(QPainter &painter, qreal from, qreal to) const
{
    if (m_picture.isNull() || outside(rect(), from, to))
        return;
    painter.save();
    painter.setClipRect(visiblePart(rect(), from, to), Qt::IntersectClip);
    // Smooth scaling is used, because the stored pixels rarely match the device's resolution.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_picture);
    painter.restore();
}

// Only the height is set. The position and width stay 0, and the children are placed in the band's
// own coordinates.
ReportBand::ReportBand(const QString &name, Role role, qreal height)
    : ReportObject(ReportKind::Band, name, QRectF(0, 0, 0, height))
    , m_role(role)
{
}

// Each child is cloned, so a prepared band shares no object with the design that later fills may
// change.
ReportBand::ReportBand(const ReportBand &other)
    : ReportObject(other)
    , m_role(other.m_role)
{
    m_objects.reserve(other.m_objects.size());
    for (const auto &object : other.m_objects)
        m_objects.push_back(object->clone());
}

std::unique_ptr<ReportObject> ReportBand::clone() const
{
    return std::make_unique<ReportBand>(*this);
}

void ReportBand::paint(QPainter &painter, qreal from, qreal to) const
{
    // Children are painted in the order they were added, so later ones cover earlier ones. Each
    // child gets the same slice, because the band is its holder.
    for (const auto &object : m_objects)
        object->paint(painter, from, to);
}

qreal ReportBand::breakAtOrAbove(qreal cut) const
{
    // Moving the cut up for one object may land inside another's line: repeat until stable.
    for (;;) {
        qreal lowest = cut;
        // Each child is asked with the running lowest place, not the original cut.
        for (const auto &object : m_objects)
            lowest = std::min(lowest, object->breakAtOrAbove(lowest));
        // Each pass either returns or lowers the cut by more than Slack. For example, take text A
        // with lines from 0 to 20 and 20 to 40, and text B starting at 15 with pitch 20, and a cut
        // at 30. The first pass gives 20 from A and then 15 from B. The second pass gives 0 from
        // A, since 15 lies inside its first line. The third pass keeps 0.
        if (lowest >= cut - Slack)
            return lowest;
        cut = lowest;
    }
}

bool ReportBand::holdsSomethingBetween(qreal from, qreal to) const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [&](const auto &object) {
        const QRectF r = object->rect();
        // An object counts only when it overlaps the range by more than Slack. An object merely
        // touching either end does not count.
        return r.bottom() > from + Slack && r.top() < to - Slack;
    });
}
