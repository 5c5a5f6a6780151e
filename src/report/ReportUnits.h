#pragma once

#include <QRectF>

// Layouts are measured in units of 1/96 inch; the tables that describe them give millimetres.
namespace ReportUnits {

inline constexpr qreal PerMm = 3.77953;
inline constexpr qreal PerInch = 96.0;

constexpr qreal fromMm(qreal mm)
{
    return mm * PerMm;
}

inline QRectF rectFromMm(qreal left, qreal top, qreal width, qreal height)
{
    return QRectF(fromMm(left), fromMm(top), fromMm(width), fromMm(height));
}

} // namespace ReportUnits
