/*
 * Builds a safety copy in a temporary folder named after the target plus IncompleteSuffix, fills
 * it through a caller's function, then renames it to the target. Written blocks go through
 * writeSummed, which adds them to a Checksum and turns a short write into a CopyError. copyPlain
 * streams one source file this way in BlockBytes blocks, and finishFolder syncs the attachments
 * folder and the copy folder once the batch is finished. Removals, creations and moves open the
 * parent folder through FolderFiles and act on the entry's name inside it.
 */
#include "SafetyCopyParts.h"

#include "FolderFiles.h"
#include "TRecConducente.h"
#include "TRecFoglio.h"
#include "VoidMarks.h"

#include <QDir>
#include <QDirIterator>

namespace SafetyCopy::CopyEngine {

bool isLink(const QString &path)
{
    const QFileInfo entry(path);
    // Junctions count as links too, so a directory junction is refused wherever a symbolic link
    // is.
    return entry.isSymLink() || entry.isJunction();
}

bool syncFolder(const QString &path)
{
    return FolderFiles::sync(FolderFiles::openFolder(path));
}

const std::array<ArchiveKind, 3> &archiveKinds()
{
    // Built once, on the first call. The voided marks have no counted member, so countRecords adds
    // only their bytes to the total.
    static const std::array<ArchiveKind, 3> kinds {{
        {QString::fromLatin1(TRecFoglio::FileName), TRecFoglio::Size, &TRecFoglio::isWellFormed,
            &Contents::sheets},
        {QString::fromLatin1(TRecConducente::FileName), TRecConducente::Size,
            &TRecConducente::isWellFormed, &Contents::drivers},
        {QString::fromLatin1(VoidMarks::FileName), VoidMarks::Size, &VoidMarks::isWellFormed,
            nullptr},
    }};
    return kinds;
}

void countRecords(Contents &contents, const ArchiveKind &kind, qint64 records)
{
    // counted points at a member of Contents. For example, 3 sheet records of recordSize 100 set
    // sheets to 3 and add 300 to bytes.
    if (kind.counted)
        contents.*kind.counted = records;
    contents.bytes += records * kind.recordSize;
}

const QStringList &otherFiles()
{
    static const QStringList files {SettingsFile, StoreFile, LogoFile};
    return files;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString pathIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

void writeSummed(
    QFileDevice &out, const char *data, qint64 size, Checksum &sum, const QString &name)
{
    // A short write throws before the checksum is updated, so the sum covers only blocks that were
    // written whole.
    if (out.write(data, size) != size)
        throw CopyError(QStringLiteral("il file %1 non può essere scritto (disco pieno o "
                                       "rimosso?)")
                            .arg(name));
    sum.add(data, size);
}

void mustCreate(Created created, const QString &name)
{
    if (created == Created::NameRefused)
        throw CopyError(QStringLiteral("il file %1 non può essere creato").arg(name));
}

QString makeAttachmentsFolder(const QString &folder)
{
    const QString copied = pathIn(folder, AttachmentsFolder);
    if (!QDir().mkdir(copied))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere creata").arg(AttachmentsFolder));
    return copied;
}

void finishFolder(Batch &batch, const QString &folder, Meter *checking)
{
    const QString copied = pathIn(folder, AttachmentsFolder);
    // The attachments folder is synced only when it exists, since a copy without attachments never
    // made one.
    if (QFileInfo(copied).isDir() && !syncFolder(copied))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere scritta").arg(AttachmentsFolder));
    // The batch is finished before the copy folder is synced, so the sync covers the entries the
    // batch wrote.
    batch.finish(folder, checking);
    if (!syncFolder(folder))
        throw CopyError(QStringLiteral("la cartella %1 non può essere scritta").arg(shown(folder)));
}

bool copyPlain(Batch &batch, const QString &source, const QString &target, const QString &name,
    Meter &meter, Created &created)
{
    // Only a regular file, opened without waiting: a pipe planted under the name would
    // otherwise hold the copy for ever.
    QFile from;
    // A link, or a file that cannot be opened this way, gives false without touching the meter or
    // created, and the caller can pass over it.
    if (isLink(source) || !FolderFiles::openForReading(source, from))
        return false;
    meter.at(name);
    created = batch.write(target, name, [&](QFileDevice &out, Checksum &sum) {
        QByteArray block(BlockBytes, Qt::Uninitialized);
        qint64 got;
        // read gives 0 at the end and -1 on an error. The loop stops on either, and the error is
        // thrown just below.
        while ((got = from.read(block.data(), block.size())) > 0) {
            writeSummed(out, block.constData(), got, sum, name);
            meter.add(got);
        }
        if (got < 0)
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
    });
    return true;
}

Progress reportedAs(const Progress &progress, Report::Doing doing)
{
    // An empty progress stays empty, so callers can still test it before calling it.
    if (!progress)
        return {};
    return [progress, doing](const Report &report) {
        Report told = report;
        told.doing = doing;
        return progress(told);
    };
}

bool isPresent(const QString &path)
{
    // exists follows links, so a dangling link reads as absent there; isLink catches it.
    return QFileInfo::exists(path) || isLink(path);
}

qint64 treeBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QFileInfoList attachmentEntries(const QString &folder)
{
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {

// A copy cut short (the program killed) left its temporary folder; one left for an hour is
// no copy running now.
void removeAbandoned(const QString &parent)
{
    // Both sides of the comparison are in UTC: the cut-off here and the folder's modification time
    // below.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList folders
        = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QString name = folder.fileName();
        // A folder is removed only if its name, once the suffix is cut off, parses as a copy time.
        // Other folders ending with the suffix are left alone.
        if (name.endsWith(IncompleteSuffix)
            && copyTime(name.chopped(IncompleteSuffix.size())).isValid()
            && folder.lastModified().toUTC() < before)
            removeFolder(folder.filePath());
    }
}

} // namespace

bool removeFolder(const QString &path)
{
    const QFileInfo entry(path);
    return FolderFiles::removeTree(FolderFiles::openFolder(entry.absolutePath()), entry.fileName());
}

QStringList untextedNames(const QString &folder)
{
    QStringList names;
    for (const QByteArray &name : FolderFiles::untextedNames(FolderFiles::openFolder(folder)))
        names << QString::fromUtf8(name); // a byte that is no text shown as a replacement mark
    return names;
}

QString checkedCopyDocuments(const QString &copyFolder)
{
    const QString documents = pathIn(copyFolder, AttachmentsFolder);
    if (isLink(documents))
        throw CopyError(
            QStringLiteral("la cartella %1 della copia è un collegamento").arg(AttachmentsFolder));
    // Only the first unreadable name is named in the error.
    if (const QStringList untexted = untextedNames(documents); !untexted.isEmpty())
        throw CopyError(QStringLiteral("il documento allegato %1 della copia non è leggibile")
                            .arg(untexted.first()));
    return documents;
}

bool carryUntexted(const QString &from, const QString &to)
{
    const FolderFiles::Folder source = FolderFiles::openFolder(from);
    const FolderFiles::Folder target = FolderFiles::openFolder(to);
    bool all = true;
    for (const QByteArray &name : FolderFiles::untextedNames(source))
        all = FolderFiles::moveUntexted(source, target, name) && all;
    return all;
}

bool removeFile(const QString &path)
{
    const QFileInfo entry(path);
    return FolderFiles::remove(FolderFiles::openFolder(entry.absolutePath()), entry.fileName());
}

bool makeNewFolder(const QString &path)
{
    const QFileInfo entry(path);
    return FolderFiles::makeFolder(FolderFiles::openFolder(entry.absolutePath()), entry.fileName());
}

CopyResult copyOutThrough(const QString &target,
    const std::function<CopyResult(const QString &folder)> &fill,
    const std::function<void()> &beforeNaming)
{
    const QFileInfo targetInfo(target);
    const QString parent = targetInfo.absolutePath();
    if (!QFileInfo(parent).isDir())
        throw CopyError(
            QStringLiteral("la cartella %1 non esiste o non è raggiungibile").arg(shown(parent)));
    // An existing target is refused even when it is only a dangling link.
    if (isPresent(target))
        throw CopyError(QStringLiteral("la cartella %1 esiste già").arg(shown(target)));
    removeAbandoned(parent);
    // The temporary name is longer than the final one, so every path that fitted while the
    // copy was written still fits after the rename.
    // Left by a copy cut short within this very second, or planted: a link there goes
    // itself, never what it leads to.
    const QString incomplete = target + IncompleteSuffix;
    if (isPresent(incomplete))
        removeFolder(incomplete);
    BuildingFolder building(incomplete);
    // made() false means the temporary folder could not be created in the parent.
    if (!building.made())
        throw CopyError(
            QStringLiteral("non è possibile scrivere nella cartella %1").arg(shown(parent)));
    CopyResult result = fill(building.path());
    if (beforeNaming)
        beforeNaming();
    // If the rename fails, the CopyError leaves building without keep().
    if (!QDir().rename(building.path(), target))
        throw CopyError(QStringLiteral("la cartella %1 non può essere creata").arg(shown(target)));
    // keep() runs only after the folder is under its final name.
    building.keep();
    // The result of the parent's sync is not checked: by this point the copy is already named and
    // complete.
    syncFolder(parent);
    result.folder = target;
    return result;
}

} // namespace SafetyCopy::CopyEngine
