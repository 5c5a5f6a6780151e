#include "TextFit.h"

#include "ReportUnits.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace TextFit {
namespace {

// Sizes are tried in tenths of a point.
constexpr qreal Step = 0.1;
// Below this nothing prints legibly; a box that needs less is given it all the same.
constexpr qreal FloorPoints = 1;
// A shrunk text keeps this share of its width free, so that the rounding of another device
// never pushes its last letter over the edge.
constexpr qreal Margin = 0.99;
// Wrapped lines keep this much paper between them and the frame above and below.
constexpr qreal ClearMm = 0.4;
// Wrapped lines may close up to this share of an em before the text is made smaller: the
// capitals of one line still stand clear of the letters above.
constexpr qreal TightestPitch = 0.9;

qreal widest(const QStringList &lines, const TextStyle &style, qreal points)
{
    qreal most = 0;
    for (const QString &line : lines)
        most = std::max(most, widthOf(line, style, points));
    return most;
}

// Wrapped lines are set solid, one em apart: two lines at the smallest size then fit the
// 4.6 mm rows of the driver card.
qreal wrappedPitch(qreal points)
{
    return points * ReportUnits::PerInch / 72.0;
}

QStringList wrapAll(const QStringList &lines, const TextStyle &style, qreal points, qreal width)
{
    QStringList wrapped;
    for (const QString &line : lines)
        wrapped += wrap(line, style, points, width);
    return wrapped;
}

} // namespace

QFont font(const TextStyle &style, qreal points)
{
    QFont font(style.fontName);
    font.setPointSizeF(points);
    font.setBold(style.bold);
    // Unhinted glyphs scale with the page, so text sits at the same place on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QPaintDevice &unitDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(ReportUnits::PerInch / 0.0254));
        image.setDotsPerMeterY(qRound(ReportUnits::PerInch / 0.0254));
        return image;
    }();
    return device;
}

qreal widthOf(const QString &line, const TextStyle &style, qreal points)
{
    return QFontMetricsF(font(style, points), &unitDevice()).horizontalAdvance(line);
}

QStringList wrap(const QString &text, const TextStyle &style, qreal points, qreal width)
{
    if (text.isEmpty())
        return {text};
    QTextLayout layout(text, font(style, points), &unitDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!part.isEmpty())
            lines.append(part);
    }
    layout.endLayout();
    return lines;
}

Fitted fit(const QStringList &lines, const TextStyle &style, qreal ownWidth, const QSizeF &box)
{
    const qreal full = widest(lines, style, style.points);
    if (full <= ownWidth)
        return {style.points, lines};

    // Smaller, on one line: widths grow with the size, so the first guess is nearly right.
    const qreal room = ownWidth * Margin;
    qreal points = std::floor(style.points * room / full / Step) * Step;
    points = std::min(points, style.points - Step);
    for (; points >= SmallestPoints - Step / 2; points -= Step) {
        if (widest(lines, style, points) <= room)
            return {points, lines};
    }

    // On several lines at the smallest size, as many as the box holds, clear of its frame:
    // the lines close up to fit before the text goes smaller, never so close that they
    // touch.
    const qreal wrapWidth = box.width() * Margin;
    const qreal height
        = std::max(box.height() - 2 * ReportUnits::fromMm(ClearMm), box.height() / 2);
    for (points = SmallestPoints;; points -= Step) {
        const QStringList wrapped = wrapAll(lines, style, points, wrapWidth);
        const qreal solid = wrappedPitch(points);
        const qreal pitch = std::min(solid, height / qreal(std::max<qsizetype>(1, wrapped.size())));
        if (pitch >= solid * TightestPitch - 1e-9 || points <= FloorPoints + Step / 2)
            return {points, wrapped, true, pitch};
    }
}

} // namespace TextFit
