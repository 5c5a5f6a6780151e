#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>

// Content drawn for a design size and shown on a smaller screen shrinks as one piece: every
// place and size by the same factor. The home window and the editors' panels share this.
namespace DesignScale {

// The factor that fits `design` into `available`; never above 1, so nothing grows.
qreal toFit(const QSizeF &design, const QSizeF &available);

// `design` shrunk by `scale` and moved by `offset`. Edges are rounded, not sizes, so boxes
// that touch at the design size still touch.
QRect placed(const QRect &design, qreal scale, const QPointF &offset = {});

} // namespace DesignScale
