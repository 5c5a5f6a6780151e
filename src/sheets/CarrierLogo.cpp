#include "CarrierLogo.h"

#include "SheetSettings.h"

#include "storage/files/DataFiles.h"
#include "storage/open/RecordStores.h"
#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/platform/ReplacingFile.h"
#include "storage/records/FileNames.h"
#include "storage/records/RecordStore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace CarrierLogo {

QString fileName()
{
    return QString::fromLatin1(FileNames::Logo);
}

QString filePath()
{
    return ProgramFolder::filePath(fileName());
}

namespace {

bool onServer()
{
    return !RecordStores::serverConnection().isEmpty();
}

QImage loadFrom(QIODevice &device)
{
    QImageReader reader(&device);
    // The decoder is chosen by the file's content: a bitmap renamed .jpg still loads.
    reader.setDecideFormatFromContent(true);
    // A file with less pixel data than its header promises (cut short, or a compressed
    // bitmap that skips pixels) leaves part of the picture unwritten, and the decoder
    // would hand back whatever memory was there. Decoders write into a picture they are given
    // when its size and format fit, so the unread part stays white (colour 0 for a picture
    // with a colour table).
    QImage picture;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    // Stored, the logo is a bitmap of 4 bytes a pixel: a small file that claims a huge
    // one-bit picture would become a logo of gigabytes that no reader takes back, so a
    // picture is no logo when that bitmap would pass what a reader may allocate.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const auto tooLarge = [limit](QSize s) { return qint64(s.width()) * s.height() * 4 > limit; };
    if (size.isValid() && tooLarge(size))
        return euro();
    // Never more than the reader itself would allocate for a header's claim.
    const qint64 bytes = qint64(size.width()) * size.height()
        * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (size.isValid() && format != QImage::Format_Invalid && bytes <= limit) {
        picture = QImage(size, format);
        if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono
            || format == QImage::Format_MonoLSB)
            picture.fill(0u);
        else
            picture.fill(Qt::white);
    }
    if (!reader.read(&picture) || picture.isNull() || tooLarge(picture.size()))
        return euro();
    // A colour table shorter than its pixels' indices (a bitmap may claim 4 colours and use
    // index 122) would have the painter look up colours past its end. Every index gets a
    // colour: black, as the toolkit's own conversion gives the missing ones.
    QList<QRgb> table = picture.colorTable();
    const qsizetype indices = picture.depth() <= 8 ? qsizetype(1) << picture.depth() : 0;
    if (!table.isEmpty() && table.size() < indices) {
        table.resize(indices, qRgb(0, 0, 0));
        picture.setColorTable(table);
    }
    return picture;
}

} // namespace

QImage loadPicture(const QString &path)
{
    // Only a regular file is read: a pipe in its place would wait forever for a writer.
    QFile file;
    if (!FolderFiles::openForReading(path, file))
        return euro();
    return loadFrom(file);
}

QImage read()
{
    std::optional<QByteArray> stored;
    if (onServer()) {
        // The firm's logo on the server: the server out of reach throws its own message.
        stored = RecordStores::openFiles()->read(DataFiles::LogoName);
    } else {
        // Only a regular file is read: a pipe in its place would wait forever for a writer.
        QFile file;
        if (FolderFiles::openForReading(filePath(), file)) {
            stored = file.readAll();
            if (file.error() != QFileDevice::NoError)
                throw ArchiveNoticeError(
                    SheetSettings::unreadableText(fileName(), file.errorString()));
        } else if (QFileInfo(filePath()).isFile()) {
            throw ArchiveNoticeError(
                SheetSettings::unreadableText(fileName(), QStringLiteral("apertura non riuscita")));
        }
    }
    if (!stored)
        return euro();
    QBuffer buffer(&*stored);
    buffer.open(QIODevice::ReadOnly);
    return loadFrom(buffer);
}

QImage load()
{
    try {
        return read();
    } catch (const ArchiveError &) {
        return euro();
    }
}

void paintEuroSign(QPainter &painter, const QRectF &area)
{
    const qreal side = std::min(area.width(), area.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(area.center());

    // An open ring with two bars across its opening, as the sign is written.
    const qreal stroke = side * 0.13;
    const QRectF ring = box.adjusted(side * 0.22 + stroke / 2, side * 0.1 + stroke / 2,
        -side * 0.06 - stroke / 2, -side * 0.1 - stroke / 2);
    QPainterPath sign;
    sign.arcMoveTo(ring, 45);
    sign.arcTo(ring, 45, 270);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(sign);
    const qreal barLeft = box.left() + side * 0.06;
    const qreal barRight = box.left() + side * 0.66;
    for (qreal y : {0.4, 0.56}) {
        QPainterPath bar;
        bar.addRect(QRectF(QPointF(barLeft, box.top() + side * y),
            QPointF(barRight, box.top() + side * y + stroke * 0.7)));
        shape = shape.united(bar);
    }

    QLinearGradient blue(box.topLeft(), box.bottomRight());
    blue.setColorAt(0, QColor(0x3D, 0x8B, 0xE0));
    blue.setColorAt(1, QColor(0x12, 0x3F, 0x8C));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    painter.drawPath(shape);
    painter.restore();
}

QImage euro()
{
    QImage picture(297, 184, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paintEuroSign(painter, QRectF(0, 0, 297, 184).adjusted(8, 8, -8, -8));
    return picture;
}

QImage blank()
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

bool save(const QImage &picture)
{
    if (picture.isNull())
        return false;
    // A bitmap keeps no transparency: see-through parts print white, as on the paper.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());

    if (onServer()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!flat.save(&buffer, "BMP"))
            return false;
        try {
            RecordStores::openFiles()->replace(DataFiles::LogoName, bytes);
        } catch (const ArchiveError &) {
            return false;
        }
        return true;
    }
    ReplacingFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() alone would not notice a failed flush of what is still buffered.
    if (!flat.save(&file, "BMP") || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace CarrierLogo
