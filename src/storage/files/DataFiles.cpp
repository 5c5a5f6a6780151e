#include "storage/files/DataFiles.h"

#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/platform/ReplacingFile.h"
#include "storage/records/RecordStore.h"
#include "storage/records/StorageLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// The attached document a name of the attachments stands for; empty for the folder's
// other files.
QString documentOf(const QString &name)
{
    const QString prefix = DataFiles::AttachmentsFolder + u'/';
    return name.startsWith(prefix) ? name.mid(prefix.size()) : QString();
}

FolderFiles::Folder attachmentsFolder()
{
    return FolderFiles::openSubfolder(
        FolderFiles::openFolder(ProgramFolder::path()), DataFiles::AttachmentsFolder);
}

} // namespace

std::optional<QByteArray> FolderDataFiles::read(const QString &name)
{
    // A link is read as the file it leads to; anything but a regular file reads as missing.
    QFile file;
    if (!FolderFiles::openForReading(ProgramFolder::filePath(name), file))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        StorageLog::failure(QStringLiteral("read ") + file.fileName(), file.errorString());
        throw ArchiveError(("cannot read " + name).toStdString());
    }
    return bytes;
}

void FolderDataFiles::replace(const QString &name, const QByteArray &bytes)
{
    const QString document = documentOf(name);
    // An attached document is written relative to the folder opened once, never through a
    // link standing for the folder.
    const auto file = document.isEmpty()
        ? std::make_unique<ReplacingFile>(ProgramFolder::filePath(name))
        : std::make_unique<ReplacingFile>(attachmentsFolder(), document);
    // commit() would not notice a failed flush of what is still buffered.
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !file->flush()) {
        StorageLog::failure(QStringLiteral("write ") + name, file->errorString());
        file->cancelWriting();
        throw ArchiveError(("cannot write " + name).toStdString());
    }
    if (!file->commit()) {
        StorageLog::failure(QStringLiteral("write ") + name, file->errorString());
        throw ArchiveError(("cannot write " + name).toStdString());
    }
}

void FolderDataFiles::update(const QString &name, const Change &change)
{
    replace(name, change(read(name)));
}

std::optional<QString> FolderDataFiles::attachmentTaking(const QString &document)
{
    // The folder's own rules of letter case decide: a folder of Windows finds "A.pdf" for
    // "a.pdf", a folder of Linux does not. A link takes its name, dangling or not.
    const QFileInfo entry(ProgramFolder::filePath(attachmentName(document)));
    if (!entry.exists() && !entry.isSymLink())
        return std::nullopt;
    return document;
}

QStringList FolderDataFiles::attachments()
{
    return QDir(ProgramFolder::filePath(AttachmentsFolder))
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
