/*
 * Builds a copy's folder of data files and attached documents from any DataSource, writing each
 * file, checking it after a flush, and naming the folder only once it is whole. writeCopy drives
 * the work: writeDataFiles and writeDocuments make each file through Batch::write, which sums the
 * bytes as they pass and keeps each file's sum. finishFolder then flushes everything, and
 * Batch::finish reads every file back and compares the sums. CheckedCopy is the source that reads
 * an existing copy, checking each file as it goes. copyOutThrough runs a fill inside a temporary
 * folder carrying IncompleteSuffix and renames it to the target only after fill and beforeNaming
 * both return.
 */
#include "storage/copies/SafetyCopyParts.h"

#include "storage/files/IniFile.h"
#include "storage/open/VoidMarks.h"
#include "storage/platform/FolderFiles.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"

#include <QDir>
#include <QDirIterator>

namespace SafetyCopy::CopyEngine {

bool isLink(const QString &path)
{
    const QFileInfo entry(path);
    return entry.isSymLink() || entry.isJunction();
}

bool syncFolder(const QString &path)
{
    return FolderFiles::sync(FolderFiles::openFolder(path));
}

const std::array<ArchiveKind, 3> &archiveKinds()
{
    // Built once and shared. writeDataFiles and restoredFiles both walk it in this order, and the
    // last entry alone has no counted member.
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
    // The void marks have no counted member, so only their bytes are added.
    if (kind.counted)
        contents.*kind.counted = records;
    // For example, 10 records of 256 bytes add 2560 bytes.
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
    // A write that takes fewer bytes than given counts as a failure, and the sum is not updated
    // for it.
    if (out.write(data, size) != size)
        throw CopyError(QStringLiteral("il file %1 non può essere scritto (disco pieno o "
                                       "rimosso?)")
                            .arg(name));
    // The sum covers exactly the bytes the file accepted, in order, and Batch::finish compares it
    // with the bytes read back.
    sum.add(data, size);
}

void mustCreate(Created created, const QString &name)
{
    // Created::Yes passes through; only a refused name becomes an error.
    if (created == Created::NameRefused)
        throw CopyError(QStringLiteral("il file %1 non può essere creato").arg(name));
}

// Records a file only when fill returns and closing it reports no error. If fill throws, for
// example a write error from writeSummed or Interrupted from a Meter, nothing is added to
// m_written and the exception leaves this method.
Created Batch::write(const FolderFiles::Folder &folder, const QString &name,
    const std::function<void(QFileDevice &, Checksum &)> &fill)
{
    QFile out;
    // The name itself as the file whose permissions to take: nothing stands there.
    if (!FolderFiles::createNew(folder, name, name, out))
        return Created::NameRefused;
    // Whoever reads a copy (a restore, the firm's own programs) opens its files by path: a
    // name the open folder takes but no path reaches, past the system's length, is refused.
    if (!QFileInfo::exists(folder.filePath(name))) {
        // The file is closed before its name is removed from the folder.
        out.close();
        FolderFiles::remove(folder, name);
        return Created::NameRefused;
    }
    Checksum sum;
    fill(out, sum);
    // Taken before close so the recorded size is that of the open file.
    const qint64 bytes = out.size();
    out.close();
    // Closing flushes what the device still buffers, so a failure there shows up only after close.
    if (out.error() != QFileDevice::NoError)
        throw CopyError(writeFailed(name));
    // Only a pointer to the folder is kept, which is why the folders must stay open until finish.
    m_written.push_back({&folder, name, sum, bytes});
    return Created::Yes;
}

// Flushes all recorded files together, then reads each one back in the order it was written. The
// first file that cannot be reopened, fails to read, or gives a different sum throws CopyError and
// leaves the records in place.
void Batch::finish(const QString &folder, Meter *checking)
{
    QStringList paths;
    qint64 bytes = 0;
    for (const Written &file : m_written) {
        paths << file.folder->filePath(file.name);
        bytes += file.bytes;
    }
    if (!FileMove::syncWritten(folder, paths))
        throw CopyError(QStringLiteral("la cartella %1 non può essere scritta (disco pieno o "
                                       "rimosso?)")
                            .arg(shown(folder)));
    // The check counts from zero against the total of the recorded sizes, so the bar restarts for
    // this step.
    if (checking)
        checking->restart(Report::Doing::Checking, bytes);
    QByteArray block(BlockBytes, Qt::Uninitialized);
    for (const Written &file : m_written) {
        if (checking)
            checking->at(file.name);
        QFile back;
        if (FolderFiles::openForReadingAt(*file.folder, file.name, back)
            != FolderFiles::ReadOpened::File)
            throw CopyError(QStringLiteral("il file %1 non può essere riletto").arg(file.name));
        // Called before any byte is read, so what it drops cannot serve the bytes compared below.
        FileMove::forgetCached(back);
        Checksum read;
        qint64 got;
        while ((got = back.read(block.data(), block.size())) > 0) {
            read.add(block.constData(), got);
            if (checking)
                checking->add(got);
        }
        // A negative read is an error. The sums also compare length and trailing bytes, so a file
        // that comes back shorter or longer fails even when its whole words match.
        if (got < 0 || !(read == file.sum))
            throw CopyError(
                QStringLiteral("il file %1 riletto non corrisponde all'originale").arg(file.name));
    }
    // Cleared only on success, so the same Batch can take a new round of files.
    m_written.clear();
}

QString Batch::writeFailed(const QString &name)
{
    return QStringLiteral("il file %1 non può essere scritto (disco pieno o rimosso?)").arg(name);
}

FolderFiles::Folder makeDocumentsFolder(const FolderFiles::Folder &folder)
{
    FolderFiles::Folder documents;
    // If the folder cannot be made, documents stays unopened and the check below throws.
    if (FolderFiles::makeFolder(folder, AttachmentsFolder))
        documents = FolderFiles::openSubfolder(folder, AttachmentsFolder);
    if (!documents.isOpen())
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere creata").arg(AttachmentsFolder));
    return documents;
}

// The order matters: the documents' folder listing goes to disk first, then every file is flushed
// and checked, and the copy's own folder listing comes last.
void finishFolder(Batch &batch, const FolderFiles::Folder &folder,
    const FolderFiles::Folder *documents, Meter *checking)
{
    if (documents && !FolderFiles::sync(*documents))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere scritta").arg(AttachmentsFolder));
    batch.finish(folder.path(), checking);
    if (!FolderFiles::sync(folder))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere scritta").arg(shown(folder.path())));
}

std::optional<Reader> plainFileReader(const QString &path, const QString &name)
{
    // Only a regular file, opened without waiting: a pipe planted under the name would
    // otherwise hold the copy for ever.
    auto from = std::make_shared<QFile>();
    // The link check comes first, so a link at the path is refused even when it leads to a plain
    // file.
    if (isLink(path) || !FolderFiles::openForReading(path, *from))
        return std::nullopt;
    // The QFile is shared so every copy of the Reader uses the same open file. It reads on from
    // the current position, so a second call hands on only what is left.
    return [from, name](const Chunks &take) {
        QByteArray block(BlockBytes, Qt::Uninitialized);
        qint64 got;
        while ((got = from->read(block.data(), block.size())) > 0)
            take(block.constData(), got);
        // A read error throws; a clean end of file ends the loop with zero.
        if (got < 0)
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
    };
}

namespace {

// Writes the new file `name` of `folder` with what `reader` hands on; returns its bytes.
qint64 writeFrom(Batch &batch, const FolderFiles::Folder &folder, const QString &name,
    const Reader &reader, Meter &meter, Created &created)
{
    qint64 bytes = 0;
    meter.at(name);
    // created is set by Batch::write, and bytes counts only what writeSummed accepted.
    created = batch.write(folder, name, [&](QFileDevice &out, Checksum &sum) {
        reader([&](const char *data, qint64 size) {
            writeSummed(out, data, size, sum, name);
            meter.add(size);
            bytes += size;
        });
    });
    return bytes;
}

} // namespace

void writeDataFiles(DataSource &source, const FolderFiles::Folder &folder, Batch &batch,
    Meter &meter, CopyResult &result)
{
    // Shared by every file; each writeFrom call sets it again before mustCreate reads it.
    Created created = Created::NameRefused;
    for (const ArchiveKind &kind : archiveKinds()) {
        if (!source.hasArchive(kind))
            continue;
        const qint64 bytes
            = writeFrom(batch, folder, kind.fileName, source.openArchive(kind), meter, created);
        mustCreate(created, kind.fileName);
        // For example, 2560 bytes of 256-byte records count as 10 records, and countRecords adds
        // the 2560 bytes back.
        countRecords(result.contents, kind, bytes / kind.recordSize);
    }
    for (const QString &name : otherFiles()) {
        if (!source.hasFile(name))
            continue;
        result.contents.bytes
            += writeFrom(batch, folder, name, source.openFile(name), meter, created);
        mustCreate(created, name);
    }
}

void writeDocuments(DataSource &source, const FolderFiles::Folder &documents,
    const std::vector<SourceDocument> &listed, Batch &batch, Meter &meter, CopyResult &result,
    Refused refused)
{
    // A document that cannot be opened under Refused::Listed keeps bytes at 0 and created at
    // NameRefused, so it falls into the refused list below like a name the folder would not take.
    for (const SourceDocument &document : listed) {
        const QString &name = document.name;
        const std::optional<Reader> reader = source.openDocument(document);
        if (!reader && refused == Refused::Fails)
            throw CopyError(
                QStringLiteral("il documento allegato %1 della copia non è leggibile").arg(name));
        Created created = Created::NameRefused;
        const qint64 bytes
            = reader ? writeFrom(batch, documents, name, *reader, meter, created) : 0;
        if (created == Created::NameRefused) {
            if (refused == Refused::Fails)
                throw CopyError(
                    QStringLiteral("il documento allegato %1 non può essere ripristinato")
                        .arg(name));
            result.refused << name;
            continue;
        }
        ++result.contents.attachments;
        result.contents.bytes += bytes;
    }
}

CopyResult writeCopy(DataSource &source, const QString &folderPath, const Progress &progress)
{
    const FolderFiles::Folder folder = FolderFiles::openFolder(folderPath);
    if (!folder.isOpen())
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere scritta").arg(shown(folderPath)));
    // The total comes from the source up front; Meter caps the done count at it.
    Meter meter(progress, source.totalBytes());
    Batch batch;
    CopyResult result;
    writeDataFiles(source, folder, batch, meter, result);
    FolderFiles::Folder documents;
    // A source with no documents' folder gets none in the copy.
    if (const std::optional<std::vector<SourceDocument>> listed = source.documents()) {
        documents = makeDocumentsFolder(folder);
        writeDocuments(source, documents, *listed, batch, meter, result, Refused::Listed);
        // Added after the listed documents, so refused names come first.
        result.refused << source.unreachableDocuments();
    }
    // Only an opened documents' folder is flushed.
    finishFolder(batch, folder, documents.isOpen() ? &documents : nullptr, &meter);
    return result;
}

// ---- A copy read through a restore's checks ----

// The data files a restore replaces, in the order it replaces them: the void marks last,
// after the files a restore replaced before sheets could be voided.
QStringList restoredFiles()
{
    // With the present archiveKinds this gives the sheets, the driver cards, the settings, store
    // and logo files, then the void marks.
    QStringList names;
    for (const ArchiveKind &kind : archiveKinds())
        if (kind.counted)
            names << kind.fileName;
    names << otherFiles();
    for (const ArchiveKind &kind : archiveKinds())
        if (!kind.counted)
            names << kind.fileName;
    return names;
}

namespace {

QString unreadableArchive(const QString &name)
{
    return QStringLiteral("l'archivio %1 della copia non è leggibile").arg(name);
}

} // namespace

qint64 CheckedCopy::totalBytes()
{
    // Missing files count as zero bytes, so the total covers only what is present.
    qint64 total = treeBytes(pathIn(m_folder, AttachmentsFolder));
    for (const QString &name : restoredFiles())
        total += QFileInfo(pathIn(m_folder, name)).size();
    return total;
}

bool CheckedCopy::hasArchive(const ArchiveKind &kind)
{
    return isPresent(pathIn(m_folder, kind.fileName));
}

Reader CheckedCopy::openArchive(const ArchiveKind &kind)
{
    const QString name = kind.fileName;
    // Throws if the name in the copy is a link.
    const QString path = refusingLink(name);
    // Only a regular file, opened without waiting on a pipe.
    auto from = std::make_shared<QFile>();
    if (!FolderFiles::openForReading(path, *from))
        throw CopyError(unreadableArchive(name));
    // Checked before any byte is handed on, from the size the file has when opened.
    if (from->size() % kind.recordSize != 0)
        throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: non contiene "
                                       "un numero intero di schede")
                            .arg(name));
    return [from, kind](const Chunks &take) {
        const int size = kind.recordSize;
        // Rounded down to whole records. With 1 MiB blocks and 300-byte records that is 3495
        // records, 1048500 bytes.
        QByteArray block(BlockBytes / size * size, Qt::Uninitialized);
        qint64 records = 0;
        qint64 got;
        while ((got = from->read(block.data(), block.size())) > 0) {
            // Whole blocks of records, short only at the end: anything else is a file
            // that changed while it was read.
            if (got % size != 0)
                throw CopyError(unreadableArchive(kind.fileName));
            for (qint64 at = 0; at < got; at += size) {
                // Counted from 1 across all blocks, so the message names the record's place in the
                // file.
                ++records;
                if (!kind.wellFormed(QByteArrayView(block.constData() + at, size)))
                    throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: "
                                                   "la scheda %2 non è leggibile")
                                        .arg(kind.fileName)
                                        .arg(records));
            }
            // A block is handed on only after all its records have passed.
            take(block.constData(), got);
        }
        if (got < 0)
            throw CopyError(unreadableArchive(kind.fileName));
    };
}

bool CheckedCopy::hasFile(const QString &name)
{
    return isPresent(pathIn(m_folder, name));
}

Reader CheckedCopy::openFile(const QString &name)
{
    const QString path = refusingLink(name);
    const QString unreadable = QStringLiteral("il file %1 della copia non è leggibile");
    // Only the settings and store files are held to the size limit, and it is checked before they
    // are opened.
    if ((name == SettingsFile || name == StoreFile)
        && QFileInfo(path).size() > IniFile::MaxFileBytes)
        throw CopyError(unreadable.arg(name));
    std::optional<Reader> reader = plainFileReader(path, name);
    if (!reader)
        throw CopyError(unreadable.arg(name));
    return *reader;
}

std::optional<std::vector<SourceDocument>> CheckedCopy::documents()
{
    std::vector<SourceDocument> listed;
    // checkedCopyDocuments may throw first. Entries that are not files are listed with 0 bytes,
    // and openDocument then gives none for them. Whenever it returns, the result is a list, empty
    // when nothing is found, so writeCopy makes the documents' folder for any checked copy.
    for (const QFileInfo &document : attachmentEntries(checkedCopyDocuments(m_folder)))
        listed.push_back({document.fileName(), document.isFile() ? document.size() : 0});
    return listed;
}

std::optional<Reader> CheckedCopy::openDocument(const SourceDocument &document)
{
    const QFileInfo entry(pathIn(pathIn(m_folder, AttachmentsFolder), document.name));
    // A link or anything other than a plain file gives none, and writeDocuments then lists or
    // refuses it.
    if (entry.isSymLink() || !entry.isFile())
        return std::nullopt;
    return plainFileReader(entry.filePath(), document.name);
}

QString CheckedCopy::refusingLink(const QString &name) const
{
    const QString path = pathIn(m_folder, name);
    if (isLink(path))
        throw CopyError(QStringLiteral("il file %1 della copia è un collegamento").arg(name));
    return path;
}

Progress reportedAs(const Progress &progress, Report::Doing doing)
{
    // An empty progress stays empty, so a Meter built on it reports nothing and never throws
    // Interrupted.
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
    // QFileInfo::exists is false for a link leading nowhere, hence the second test.
    return QFileInfo::exists(path) || isLink(path);
}

qint64 treeBytes(const QString &folder)
{
    qint64 bytes = 0;
    // Hidden files count; links are skipped, so nothing outside the tree is added. A missing
    // folder gives 0.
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
    // Every kind of entry is included, hidden and system ones too, and the result is sorted by
    // name.
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {

// A copy cut short (the program killed) left its temporary folder; one left for an hour is
// no copy running now.
void removeAbandoned(const QString &parent)
{
    // Anything modified within the last hour is left alone, since a copy may still be writing it.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList folders
        = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QString name = folder.fileName();
        // A folder is removed only if its name ends with the suffix, the part before the suffix
        // passes copyTime as a valid time, and it is older than the cutoff.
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
    // Removal goes through the parent folder by name, so a link at the path is removed itself.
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
    // Only the first such name is reported.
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
    // The parent must already be a reachable folder; it is never created here.
    if (!QFileInfo(parent).isDir())
        throw CopyError(
            QStringLiteral("la cartella %1 non esiste o non è raggiungibile").arg(shown(parent)));
    if (isPresent(target))
        throw CopyError(QStringLiteral("la cartella %1 esiste già").arg(shown(target)));
    // Runs before the temporary folder is made, and only in this parent.
    removeAbandoned(parent);
    // The temporary name is longer than the final one, so every path that fitted while the
    // copy was written still fits after the rename.
    // Left by a copy cut short within this very second, or planted: a link there goes
    // itself, never what it leads to.
    const QString incomplete = target + IncompleteSuffix;
    if (isPresent(incomplete))
        removeFolder(incomplete);
    // If anything below throws, the destructor removes the temporary folder.
    BuildingFolder building(incomplete);
    if (!building.made())
        throw CopyError(
            QStringLiteral("non è possibile scrivere nella cartella %1").arg(shown(parent)));
    CopyResult result = fill(building.path());
    // If beforeNaming throws, the folder is never renamed and is removed like any other failure.
    if (beforeNaming)
        beforeNaming();
    if (!QDir().rename(building.path(), target))
        throw CopyError(QStringLiteral("la cartella %1 non può essere creata").arg(shown(target)));
    // Marked kept only after the rename succeeds; before that, the temporary folder is removed if
    // the work ends early.
    building.keep();
    // Writes the parent's listing to disk so the rename survives a power cut; a failure here does
    // not undo the copy.
    syncFolder(parent);
    result.folder = target;
    return result;
}

} // namespace SafetyCopy::CopyEngine
