/*
 * Computes the shrink factor that fits a design size, and maps design rectangles to screen
 * rectangles.
 */
#include "DesignScale.h"

#include <QtMath>

namespace DesignScale {

qreal toFit(const QSizeF &design, const QSizeF &available)
{
    // An empty design returns 1, so there is no division by zero.
    if (design.isEmpty())
        return 1.0;
    return qMin(
        1.0, qMin(available.width() / design.width(), available.height() / design.height()));
}

QRect placed(const QRect &design, qreal scale, const QPointF &offset)
{
    const int left = qRound(offset.x() + design.left() * scale);
    const int top = qRound(offset.y() + design.top() * scale);
    // Left 10, width 10 at scale 0.75: left rounds to 8, right to 15. A neighbour starting at 20
    // gets left 15, so the two still touch.
    const int right = qRound(offset.x() + (design.left() + design.width()) * scale);
    const int bottom = qRound(offset.y() + (design.top() + design.height()) * scale);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace DesignScale
