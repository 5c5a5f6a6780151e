#include "RecordStore.h"

#include "ProgramFolder.h"
#include "RecordArchive.h"

#include <QDateTime>
#include <QFileInfo>

namespace RecordStores {

std::unique_ptr<RecordStore> open(const char *name, int recordSize)
{
    return std::make_unique<RecordArchive>(
        ProgramFolder::filePath(QString::fromLatin1(name)), recordSize);
}

QByteArray stamp(const char *name)
{
    // Size and time of the last change; a write by another copy of the program changes the
    // time even when it keeps the size.
    const QFileInfo file(ProgramFolder::filePath(QString::fromLatin1(name)));
    return QByteArray::number(file.size()) + ' '
        + QByteArray::number(file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
        + ' '
        + QByteArray::number(
            file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch());
}

} // namespace RecordStores
