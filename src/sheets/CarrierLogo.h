#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// The carrier's logo printed on the service sheet: "Logo.bmp" in the program folder (on the
// server when the archives are there), or the built-in euro picture when that file is
// missing or unreadable.
namespace CarrierLogo {

QString fileName();
QString filePath();

// The logo file as a picture, or the euro picture.
QImage load();
// The same for the printed sheet, which must not carry the euro in place of a logo it could
// not read: the euro only when there is no logo file or it holds no picture. Throws
// ArchiveNoticeError, with the message naming the cause, when the server cannot be reached
// or the file is there but cannot be read.
QImage read();
// Any picture file at its own size, or the euro picture when it cannot be read.
QImage loadPicture(const QString &path);

// The built-in default: a blue euro sign on white, 297 x 184 pixels.
QImage euro();
// The white 2 x 2 picture that stands for "no logo".
QImage blank();
// The euro sign alone, drawn in the largest centred square of `area`.
void paintEuroSign(QPainter &painter, const QRectF &area);

// Stores `picture` as the logo file, a Windows bitmap at the picture's own size. The file
// is replaced whole or not at all: a failed save leaves the earlier logo as it was.
bool save(const QImage &picture);

} // namespace CarrierLogo
