#pragma once

#include <QString>

class QPainter;
class QRectF;

// The program's own pictures, drawn rather than loaded so that nothing is taken from
// elsewhere and every size stays sharp. Each draws inside `area`, keeping its proportions.
namespace Artwork {

void minivan(QPainter &painter, const QRectF &area);
// The product name as a lettering picture.
void productTitle(QPainter &painter, const QRectF &area);
// Minivan above the product name: the login window's and the manual's picture.
void productLogo(QPainter &painter, const QRectF &area);
// One line of light text with a soft shadow, centred; shrunk to fit the width.
void caption(QPainter &painter, const QRectF &area, const QString &text, int pointSize);

void infoIcon(QPainter &painter, const QRectF &area);
void helpIcon(QPainter &painter, const QRectF &area);
void creditsIcon(QPainter &painter, const QRectF &area);
void exitIcon(QPainter &painter, const QRectF &area);
// A folder with a green arrow going into it: the safety copies.
void availabilityIcon(QPainter &painter, const QRectF &area);
void copiesIcon(QPainter &painter, const QRectF &area);
// A database: three stacked discs.
void serverIcon(QPainter &painter, const QRectF &area);
void envelopeIcon(QPainter &painter, const QRectF &area);
void globeIcon(QPainter &painter, const QRectF &area);
void pdfIcon(QPainter &painter, const QRectF &area);

// The two large tiles of the home window and the buttons under them.
void driverRegistryTile(QPainter &painter, const QRectF &area);
void serviceSheetTile(QPainter &painter, const QRectF &area);
void tileButton(QPainter &painter, const QRectF &area, const QString &words);

// A rounded strip with one line of text (maker and web site).
void strip(QPainter &painter, const QRectF &area, const QString &text);
// A window heading: an icon at the left and bold words on a blue band.
using IconFunction = void (*)(QPainter &, const QRectF &);
void heading(QPainter &painter, const QRectF &area, IconFunction icon, const QString &words);

} // namespace Artwork
