#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

class QPainter;

// What the program's drawn pictures share: placing by fractions of an area, the editors'
// colours, and the icons several windows draw in the same role. Each icon draws in the
// largest centred square of `area`; callers leave their own margin around it.
namespace PaintKit {

inline const QColor Ink {0x1F, 0x3A, 0x5F};
inline const QColor Blue {0x2F, 0x6D, 0xB5};
inline const QColor Green {0x2E, 0x9E, 0x3F};
inline const QColor Red {0xC6, 0x28, 0x28};

// The point at fractions `x`, `y` of `box`.
QPointF at(const QRectF &box, qreal x, qreal y);
// The part of `box` starting at fractions `x`, `y`, `w` by `h` of its size.
QRectF part(const QRectF &box, qreal x, qreal y, qreal w, qreal h);
// The largest square centred in `area`, less `margin` on every side; empty when no room.
QRectF square(const QRectF &area, qreal margin = 0);
// A bold font `pixels` high, so lettering scales with its picture.
QFont boldFont(const QString &family, qreal pixels);

// A sheet of paper with its top right corner folded by `fold`, and the folded corner.
QPainterPath foldedPage(const QRectF &sheet, qreal fold);
QPolygonF foldedCorner(const QRectF &sheet, qreal fold);

void helpDisc(QPainter &painter, const QRectF &area);
void exitDoor(QPainter &painter, const QRectF &area);
void tick(QPainter &painter, const QRectF &area);
void floppyDisk(QPainter &painter, const QRectF &area);
void magnifyingGlass(QPainter &painter, const QRectF &area);
void spreadsheet(QPainter &painter, const QRectF &area);
// A desk printer with a sheet coming out of it.
void printer(QPainter &painter, const QRectF &area);
// A hand pointing right, at the command it draws attention to.
void pointingHand(QPainter &painter, const QRectF &area);
// Record navigation: the ends have a stop bar before the triangle.
void firstArrow(QPainter &painter, const QRectF &area);
void previousArrow(QPainter &painter, const QRectF &area);
void nextArrow(QPainter &painter, const QRectF &area);
void lastArrow(QPainter &painter, const QRectF &area);

} // namespace PaintKit
