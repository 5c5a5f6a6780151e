#include "SafetyCopy.h"

#include "FileLock.h"
#include "FileMove.h"
#include "FolderFiles.h"
#include "RecordArchive.h"
#include "RecordStore.h"
#include "ReplacingFile.h"
#include "TRecConducente.h"
#include "TRecFoglio.h"

#ifdef VELMORA_SERVER_STORE
#include "DataFiles.h"
#include "ServerConnection.h"
#include "ServerFiles.h"
#include "ServerStore.h"
#endif

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace SafetyCopy {

CopyError::CopyError(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

namespace {

// The server keeping the data of `dataFolder` (its settings' "[Archivio su server]"
// "Connessione"); empty when the data is the folder's own files.
QString serverOf(const QString &dataFolder)
{
    try {
        return IniFile::readText(QDir(dataFolder).filePath(SettingsFile),
            QStringLiteral("Archivio su server"), QStringLiteral("Connessione"));
    } catch (const SettingsReadError &) {
        // Too large to be the program's: read as missing, as the archives' choice does.
        return {};
    }
}

// What a build without the server store says of data on a server: a copy of the files
// would hold none of its records, and a restore would change none of them.
[[maybe_unused]] QString noServerReason()
{
    return QStringLiteral("gli archivi sono sul server indicato nel file Velmora.ini (sezione "
                          "[Archivio su server]) e questa versione del programma non può "
                          "raggiungerlo");
}

// A symbolic link (on Windows also a junction) at `path`, even one leading nowhere.
bool isLink(const QString &path)
{
    const QFileInfo entry(path);
    return entry.isSymLink() || entry.isJunction();
}

// The folder's list of files on the disk, so what was just created or renamed there
// survives a power cut.
bool syncFolder(const QString &path)
{
    return FolderFiles::sync(FolderFiles::openFolder(path));
}

constexpr qint64 BlockBytes = 1 << 20;
const QString IncompleteSuffix = QStringLiteral(".incompleta");
const QString StagingName = QStringLiteral("Velmora.ripristino");
const QString JournalName = QStringLiteral("sostituzioni");
const QString BusyName = QStringLiteral("in-corso");
const QString NameFormat = QStringLiteral("'Velmora 'yyyy-MM-dd' 'HH.mm.ss");

struct ArchiveKind
{
    QString fileName;
    int recordSize;
    bool (*wellFormed)(QByteArrayView);
};

const std::array<ArchiveKind, 2> &archiveKinds()
{
    static const std::array<ArchiveKind, 2> kinds {{
        {QString::fromLatin1(TRecFoglio::FileName), TRecFoglio::Size, &TRecFoglio::isWellFormed},
        {QString::fromLatin1(TRecConducente::FileName), TRecConducente::Size,
            &TRecConducente::isWellFormed},
    }};
    return kinds;
}

// The data files besides the archives, in the order they are copied.
const QStringList &otherFiles()
{
    static const QStringList files {SettingsFile, StoreFile, LogoFile};
    return files;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString in(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// A fast checksum of a stream of bytes, the same however the stream is cut into pieces:
// what was written is compared with what the disk gives back without keeping a second
// copy of the bytes. Four lanes of multiply and rotate over 8-byte words; not meant to
// resist a forger, only to catch bytes the disk lost or changed.
class Checksum
{
public:
    void add(const char *data, qint64 size)
    {
        m_length += quint64(size);
        while (size > 0 && m_pending > 0) {
            m_word[m_pending++] = *data++;
            --size;
            if (m_pending == 8)
                takeWord(m_word), m_pending = 0;
        }
        for (; size >= 8; data += 8, size -= 8)
            takeWord(data);
        for (; size > 0; --size)
            m_word[m_pending++] = *data++;
    }

    bool operator==(const Checksum &other) const
    {
        return m_length == other.m_length && m_pending == other.m_pending
            && m_lanes == other.m_lanes && std::memcmp(m_word, other.m_word, m_pending) == 0;
    }

private:
    void takeWord(const char *bytes)
    {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        quint64 &lane = m_lanes[m_next];
        lane = std::rotl((lane ^ word) * 0x9E3779B97F4A7C15ULL, 29) + word;
        m_next = (m_next + 1) & 3;
    }

    std::array<quint64, 4> m_lanes {1, 2, 3, 4};
    int m_next = 0;
    char m_word[8] {};
    int m_pending = 0;
    quint64 m_length = 0;
};

// Counts bytes for the progress report.
class Meter
{
public:
    Meter(Progress progress, qint64 total)
        : m_progress(std::move(progress))
        , m_total(total)
    {
        report();
    }
    void add(qint64 bytes)
    {
        m_done += bytes;
        report();
    }

private:
    void report() const
    {
        if (m_progress)
            m_progress(std::min(m_done, m_total), m_total);
    }
    Progress m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

void put(QFileDevice &out, const char *data, qint64 size, Checksum &sum, const QString &name)
{
    if (out.write(data, size) != size)
        throw CopyError(QStringLiteral("il file %1 non può essere scritto (disco pieno o "
                                       "rimosso?)")
                            .arg(name));
    sum.add(data, size);
}

enum class Created { Yes, NameRefused };

// The files written into a folder being built, read back from the disk once they are all
// on it, so the disk is flushed once for all of them rather than once per file.
class Batch
{
public:
    // Writes the new file `target` through `fill`. NameRefused when the folder does not
    // take the file's name (nothing is written then). The folder is the program's own and
    // new, so a file is only ever created, never opened through something already there.
    Created write(const QString &target, const QString &name,
        const std::function<void(QFileDevice &, Checksum &)> &fill)
    {
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return Created::NameRefused;
        Checksum sum;
        fill(out, sum);
        out.close();
        if (out.error() != QFileDevice::NoError)
            throw CopyError(writeFailed(name));
        m_written.push_back({target, name, sum});
        return Created::Yes;
    }

    // Pushes everything to the disk, then reads each file back from the disk itself and
    // compares it with what was written.
    void finish(const QString &folder)
    {
        QStringList paths;
        for (const Written &file : m_written)
            paths << file.path;
        if (!FileMove::syncWritten(folder, paths))
            throw CopyError(QStringLiteral("la cartella %1 non può essere scritta (disco pieno o "
                                           "rimosso?)")
                                .arg(shown(folder)));
        QByteArray block(BlockBytes, Qt::Uninitialized);
        for (const Written &file : m_written) {
            QFile in(file.path);
            if (!in.open(QIODevice::ReadOnly))
                throw CopyError(QStringLiteral("il file %1 non può essere riletto").arg(file.name));
            FileMove::forgetCached(in);
            Checksum read;
            qint64 got;
            while ((got = in.read(block.data(), block.size())) > 0)
                read.add(block.constData(), got);
            if (got < 0 || !(read == file.sum))
                throw CopyError(QStringLiteral("il file %1 riletto non corrisponde all'originale")
                                    .arg(file.name));
        }
        m_written.clear();
    }

    static QString writeFailed(const QString &name)
    {
        return QStringLiteral("il file %1 non può essere scritto (disco pieno o rimosso?)")
            .arg(name);
    }

private:
    struct Written
    {
        QString path;
        QString name;
        Checksum sum;
    };
    std::vector<Written> m_written;
};

void mustCreate(Created created, const QString &name)
{
    if (created == Created::NameRefused)
        throw CopyError(QStringLiteral("il file %1 non può essere creato").arg(name));
}

// The attached documents' folder inside a copy's new folder.
QString makeAttachmentsFolder(const QString &folder)
{
    const QString copied = in(folder, AttachmentsFolder);
    if (!QDir().mkdir(copied))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere creata").arg(AttachmentsFolder));
    return copied;
}

// Ends a copy's folder: every file read back and compared, then the lists of files of the
// attached documents' folder (when there is one) and of the folder itself on the disk.
void finishFolder(Batch &batch, const QString &folder)
{
    const QString copied = in(folder, AttachmentsFolder);
    if (QFileInfo(copied).isDir() && !syncFolder(copied))
        throw CopyError(
            QStringLiteral("la cartella %1 non può essere scritta").arg(AttachmentsFolder));
    batch.finish(folder);
    if (!syncFolder(folder))
        throw CopyError(QStringLiteral("la cartella %1 non può essere scritta").arg(shown(folder)));
}

// Copies a plain file in blocks; false when the source cannot be opened.
bool copyPlain(Batch &batch, const QString &source, const QString &target, const QString &name,
    Meter &meter, Created &created)
{
    QFile from(source);
    if (isLink(source) || !from.open(QIODevice::ReadOnly))
        return false;
    created = batch.write(target, name, [&](QFileDevice &out, Checksum &sum) {
        QByteArray block(BlockBytes, Qt::Uninitialized);
        qint64 got;
        while ((got = from.read(block.data(), block.size())) > 0) {
            put(out, block.constData(), got, sum, name);
            meter.add(got);
        }
        if (got < 0)
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
    });
    return true;
}

// The whole records of an archive, read under its write lock (taken here unless `held`).
qint64 copyArchive(Batch &batch, const QString &source, const ArchiveKind &kind,
    const QString &target, Meter &meter, RecordArchive *held)
{
    std::unique_ptr<RecordArchive> own;
    RecordArchive *archive = held;
    try {
        if (!archive) {
            own = std::make_unique<RecordArchive>(source, kind.recordSize);
            archive = own.get();
        }
    } catch (const ArchiveError &) {
        throw CopyError(QStringLiteral("l'archivio %1 non è raggiungibile").arg(kind.fileName));
    }
    try {
        if (!held)
            archive->lock();
    } catch (const ArchiveError &) {
        throw CopyError(QStringLiteral("l'archivio %1 è in uso da un'altra copia del programma")
                            .arg(kind.fileName));
    }
    qint64 records = 0;
    mustCreate(batch.write(target, kind.fileName,
                   [&](QFileDevice &out, Checksum &sum) {
                       try {
                           archive->scan([&](qint64, const char *record) {
                               put(out, record, kind.recordSize, sum, kind.fileName);
                               meter.add(kind.recordSize);
                               ++records;
                               return true;
                           });
                       } catch (const ArchiveError &) {
                           throw CopyError(QStringLiteral("l'archivio %1 non può "
                                                          "essere letto")
                                               .arg(kind.fileName));
                       }
                   }),
        kind.fileName);
    if (own)
        own->close();
    return records;
}

bool isPresent(const QString &path)
{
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

// The archive locks of a data folder, held while a restore reads and replaces it.
class HeldArchives
{
public:
    explicit HeldArchives(const QString &dataFolder)
    {
        for (const ArchiveKind &kind : archiveKinds()) {
            const QString path = in(dataFolder, kind.fileName);
            if (!QFileInfo::exists(path) || isLink(path)) {
                m_archives.push_back(nullptr);
                continue;
            }
            try {
                auto archive = std::make_unique<RecordArchive>(path, kind.recordSize);
                archive->lock();
                m_archives.push_back(std::move(archive));
            } catch (const ArchiveError &) {
                throw CopyError(
                    QStringLiteral("l'archivio %1 è in uso da un'altra copia del programma")
                        .arg(kind.fileName));
            }
        }
    }
    RecordArchive *at(std::size_t index) const { return m_archives[index].get(); }
    void release() { m_archives.clear(); }

private:
    std::vector<std::unique_ptr<RecordArchive>> m_archives;
};

// Copies the data of `dataFolder` into the new folder `folder`. Returns what was copied.
CopyResult copyInto(const QString &dataFolder, const QString &folder, const Progress &progress,
    const HeldArchives *held)
{
    qint64 total = 0;
    for (const ArchiveKind &kind : archiveKinds())
        total += QFileInfo(in(dataFolder, kind.fileName)).size();
    for (const QString &name : otherFiles())
        total += QFileInfo(in(dataFolder, name)).size();
    const QString attachments = in(dataFolder, AttachmentsFolder);
    const QFileInfoList documents = attachmentEntries(attachments);
    for (const QFileInfo &document : documents)
        total += document.isFile() ? document.size() : 0;
    Meter meter(progress, total);

    Batch batch;
    CopyResult result;
    for (std::size_t i = 0; i < archiveKinds().size(); ++i) {
        const ArchiveKind &kind = archiveKinds()[i];
        const QString source = in(dataFolder, kind.fileName);
        RecordArchive *archive = held ? held->at(i) : nullptr;
        if (!archive && !QFileInfo::exists(source))
            continue;
        if (!archive && isLink(source))
            throw CopyError(QStringLiteral("l'archivio %1 è un collegamento").arg(kind.fileName));
        const qint64 records
            = copyArchive(batch, source, kind, in(folder, kind.fileName), meter, archive);
        (i == 0 ? result.contents.sheets : result.contents.drivers) = records;
        result.contents.bytes += records * kind.recordSize;
    }
    for (const QString &name : otherFiles()) {
        const QString source = in(dataFolder, name);
        if (!isPresent(source))
            continue;
        Created created = Created::NameRefused;
        if (!copyPlain(batch, source, in(folder, name), name, meter, created))
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
        mustCreate(created, name);
        result.contents.bytes += QFileInfo(source).size();
    }
    if (QFileInfo(attachments).isDir()) {
        const QString copied = makeAttachmentsFolder(folder);
        for (const QFileInfo &document : documents) {
            const QString name = document.fileName();
            Created created = Created::NameRefused;
            if (document.isSymLink() || !document.isFile()
                || !copyPlain(batch, document.filePath(), in(copied, name), name, meter, created)
                || created == Created::NameRefused) {
                result.refused << name;
                continue;
            }
            ++result.contents.attachments;
            result.contents.bytes += document.size();
        }
    }
    finishFolder(batch, folder);
    return result;
}

// Removes `folder` however a failure ended, unless told it is finished.
class BuildingFolder
{
public:
    explicit BuildingFolder(QString path)
        : m_path(std::move(path))
    {
    }
    ~BuildingFolder()
    {
        if (!m_kept)
            QDir(m_path).removeRecursively();
    }
    void keep() { m_kept = true; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    bool m_kept = false;
};

// A copy cut short (the program killed) left its temporary folder; one left for an hour is
// no copy running now.
void removeAbandoned(const QString &parent)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList folders
        = QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &folder : folders) {
        const QString name = folder.fileName();
        if (name.endsWith(IncompleteSuffix)
            && copyTime(name.chopped(IncompleteSuffix.size())).isValid()
            && folder.lastModified().toUTC() < before)
            QDir(folder.filePath()).removeRecursively();
    }
}

// Makes the new folder `target` through `fill`, which writes the data into the folder it is
// given; the folder takes its name only once filled whole.
CopyResult copyOutThrough(
    const QString &target, const std::function<CopyResult(const QString &folder)> &fill)
{
    const QFileInfo targetInfo(target);
    const QString parent = targetInfo.absolutePath();
    if (!QFileInfo(parent).isDir())
        throw CopyError(
            QStringLiteral("la cartella %1 non esiste o non è raggiungibile").arg(shown(parent)));
    if (isPresent(target))
        throw CopyError(QStringLiteral("la cartella %1 esiste già").arg(shown(target)));
    removeAbandoned(parent);
    // The temporary name is longer than the final one, so every path that fitted while the
    // copy was written still fits after the rename.
    BuildingFolder building(target + IncompleteSuffix);
    if (isPresent(building.path()))
        QDir(building.path()).removeRecursively();
    if (!QDir().mkdir(building.path())) {
        building.keep(); // not ours
        throw CopyError(
            QStringLiteral("non è possibile scrivere nella cartella %1").arg(shown(parent)));
    }
    CopyResult result = fill(building.path());
    if (!QDir().rename(building.path(), target))
        throw CopyError(QStringLiteral("la cartella %1 non può essere creata").arg(shown(target)));
    building.keep();
    syncFolder(parent);
    result.folder = target;
    return result;
}

CopyResult copyOutWith(const QString &dataFolder, const QString &target, const Progress &progress,
    const HeldArchives *held)
{
    return copyOutThrough(target,
        [&](const QString &folder) { return copyInto(dataFolder, folder, progress, held); });
}

// ---- Restoring ----

ReplaceFunction &replacer()
{
    static ReplaceFunction function;
    return function;
}

bool replaceFile(const QString &from, const QString &to)
{
    return replacer() ? replacer()(from, to) : FileMove::replace(from, to);
}

// The staging folder of a restore, inside the data folder so each file moves into place in
// one step. It holds "new" (the copy's files, checked), "old" (the files as they were, to
// put back after a failure), the journal of replacements once everything is ready, and a
// file whose lock tells that a restore is running.
struct Staging
{
    QString root;
    QString newer() const { return in(root, QStringLiteral("new")); }
    QString older() const { return in(root, QStringLiteral("old")); }
    QString journal() const { return in(root, JournalName); }
};

enum class Step { Replace, Remove, Folder };

struct JournalEntry
{
    Step step;
    QString name;
};

QByteArray journalText(const std::vector<JournalEntry> &entries)
{
    QByteArray text;
    for (const JournalEntry &entry : entries) {
        text += entry.step == Step::Replace ? "sostituisci "
            : entry.step == Step::Remove    ? "elimina "
                                            : "cartella ";
        text += entry.name.toUtf8() + '\n';
    }
    return text;
}

std::optional<std::vector<JournalEntry>> readJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<JournalEntry> entries;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    const QStringList known = QStringList(otherFiles())
        << archiveKinds()[0].fileName << archiveKinds()[1].fileName << AttachmentsFolder;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.indexOf(' ');
        const QByteArray word = line.left(blank);
        const QString name = QString::fromUtf8(line.mid(blank + 1));
        // Only the program's own names: a damaged journal never moves anything else.
        if (blank < 0 || !known.contains(name))
            return std::nullopt;
        const Step step = word == "sostituisci" ? Step::Replace
            : word == "elimina"                 ? Step::Remove
                                                : Step::Folder;
        if (step == Step::Folder && word != "cartella")
            return std::nullopt;
        entries.push_back({step, name});
    }
    return entries;
}

// One step of the journal, done so that doing it again after a cut is harmless.
bool apply(const Staging &staging, const QString &dataFolder, const JournalEntry &entry)
{
    const QString live = in(dataFolder, entry.name);
    const QString newer = in(staging.newer(), entry.name);
    switch (entry.step) {
    case Step::Replace:
        return !QFileInfo::exists(newer) || replaceFile(newer, live);
    case Step::Remove:
        return !isPresent(live) || QFile::remove(live);
    case Step::Folder: {
        if (!QFileInfo::exists(newer))
            return true;
        const QString older = in(staging.older(), entry.name);
        if (isPresent(live) && !isPresent(older) && !QDir().rename(live, older))
            return false;
        return QDir().rename(newer, live);
    }
    }
    return false;
}

// Undoes a step done, with the old files kept in the staging folder.
bool undo(const Staging &staging, const QString &dataFolder, const JournalEntry &entry)
{
    const QString live = in(dataFolder, entry.name);
    const QString older = in(staging.older(), entry.name);
    if (entry.step == Step::Folder) {
        const QString newer = in(staging.newer(), entry.name);
        if (!QFileInfo::exists(newer) && isPresent(live) && !QDir().rename(live, newer))
            return false;
        return !QFileInfo::exists(older) || QDir().rename(older, live);
    }
    if (QFileInfo::exists(older))
        return replaceFile(older, live);
    return !isPresent(live) || QFile::remove(live);
}

// The lock that tells a restore is running in the data folder; a killed process loses it.
class RestoreLock
{
public:
    explicit RestoreLock(const Staging &staging)
        : m_file(in(staging.root, BusyName))
    {
        if (!m_file.open(QIODevice::ReadWrite)
            || !FileLock::lockWhole(m_file, std::chrono::milliseconds(0)))
            throw CopyError(QStringLiteral(
                "un ripristino dei dati è in corso da un'altra copia del programma"));
    }
    void release() { m_file.close(); }

private:
    QFile m_file;
};

void finishOrDrop(const Staging &staging, const QString &dataFolder)
{
    RestoreLock busy(staging);
    if (const auto journal = readJournal(staging.journal()); journal) {
        for (const JournalEntry &entry : *journal) {
            if (!apply(staging, dataFolder, entry))
                throw CopyError(QStringLiteral("il ripristino interrotto non può essere "
                                               "completato: il file %1 non può essere "
                                               "sostituito")
                                    .arg(entry.name));
        }
        syncFolder(dataFolder);
    }
    busy.release();
    QDir(staging.root).removeRecursively();
}

// Copies the copy's file `name` into the staging folder, checking each archive's records.
void stageFile(Batch &batch, const QString &copyFolder, const QString &name, const QString &target,
    Meter &meter, Contents &contents)
{
    const QString source = in(copyFolder, name);
    if (isLink(source))
        throw CopyError(QStringLiteral("il file %1 della copia è un collegamento").arg(name));
    const ArchiveKind *kind = nullptr;
    for (const ArchiveKind &candidate : archiveKinds())
        if (candidate.fileName == name)
            kind = &candidate;
    if (!kind) {
        if ((name == SettingsFile || name == StoreFile)
            && QFileInfo(source).size() > IniFile::MaxFileBytes)
            throw CopyError(QStringLiteral("il file %1 della copia non è leggibile").arg(name));
        Created created = Created::NameRefused;
        if (!copyPlain(batch, source, target, name, meter, created))
            throw CopyError(QStringLiteral("il file %1 della copia non è leggibile").arg(name));
        mustCreate(created, name);
        contents.bytes += QFileInfo(target).size();
        return;
    }
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw CopyError(QStringLiteral("l'archivio %1 della copia non è leggibile").arg(name));
    if (from.size() % kind->recordSize != 0)
        throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: non contiene "
                                       "un numero intero di schede")
                            .arg(name));
    const QString unreadable = QStringLiteral("l'archivio %1 della copia non è leggibile");
    qint64 records = 0;
    const auto checkAndCopy = [&](QFileDevice &out, Checksum &sum) {
        const int size = kind->recordSize;
        QByteArray block(BlockBytes / size * size, Qt::Uninitialized);
        qint64 got;
        while ((got = from.read(block.data(), block.size())) > 0) {
            // Whole blocks of records, short only at the end: anything else is a file
            // that changed while it was read.
            if (got % size != 0)
                throw CopyError(unreadable.arg(name));
            for (qint64 at = 0; at < got; at += size) {
                ++records;
                if (!kind->wellFormed(QByteArrayView(block.constData() + at, size)))
                    throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: "
                                                   "la scheda %2 non è leggibile")
                                        .arg(name)
                                        .arg(records));
            }
            put(out, block.constData(), got, sum, name);
            meter.add(got);
        }
        if (got < 0)
            throw CopyError(unreadable.arg(name));
    };
    mustCreate(batch.write(target, name, checkAndCopy), name);
    (kind == &archiveKinds()[0] ? contents.sheets : contents.drivers) = records;
    contents.bytes += records * kind->recordSize;
}

void keepSettings(const QString &staged, const std::vector<IniFile::Entry> &kept)
{
    std::vector<IniFile::Entry> changed;
    for (const IniFile::Entry &entry : kept) {
        if (IniFile::readText(staged, entry.section, entry.key) != entry.value)
            changed.push_back(entry);
    }
    if (changed.empty())
        return;
    try {
        IniFile::writeTexts(staged, changed);
    } catch (const SettingsError &) {
        throw CopyError(QStringLiteral("il file %1 non può essere scritto").arg(SettingsFile));
    }
}

// ---- The data on a server ----

// The reason a copy or a restore gives when the server is not there: the same words as the
// archives' own message.
[[maybe_unused]] CopyError serverFailure(const ArchiveError &failure)
{
    if (const auto *notice = dynamic_cast<const ArchiveNoticeError *>(&failure))
        return CopyError(notice->text());
    return CopyError(QStringLiteral("l'archivio sul server non può essere letto o scritto (%1)")
                         .arg(QString::fromStdString(failure.what())));
}

#ifdef VELMORA_SERVER_STORE

// This thread's connection to `server`, its tables prepared; `newer` tells a database of a
// newer program, which is read but never written.
std::shared_ptr<ServerConnection> preparedServer(const QString &server, bool &newer)
{
    auto connection = ServerConnection::shared(server);
    int version = 0;
    try {
        version = ServerSchema::prepare(*connection);
    } catch (const ArchiveError &) {
        // The kept connection may have died while nothing used it: one new try.
        if (!connection->isBroken())
            throw;
        connection = ServerConnection::shared(server);
        version = ServerSchema::prepare(*connection);
    }
    newer = version > ServerSchema::Version;
    return connection;
}

const ServerSchema::Table &tableOf(const ArchiveKind &kind)
{
    return *ServerSchema::tableFor(kind.fileName.toLatin1().constData());
}

qint64 serverCount(ServerConnection &connection, const ArchiveKind &kind)
{
    return connection
        .run(QByteArray("SELECT count(*) FROM ").append(tableOf(kind).name).constData())
        .textInt64(0, 0);
}

// Visits the archive's records in order, a page at a time, within the caller's transaction.
void scanServerArchive(ServerConnection &connection, const ArchiveKind &kind,
    const std::function<void(const char *)> &visit)
{
    const QByteArray page = QByteArray("SELECT position, record FROM ") + tableOf(kind).name
        + " WHERE position > $1::bigint ORDER BY position LIMIT 1000";
    qint64 last = 0;
    for (;;) {
        const ServerResult rows = connection.run(
            page.constData(), {{QByteArray::number(last)}}, ServerConnection::Results::Binary);
        if (rows.rows() == 0)
            return;
        for (int row = 0; row < rows.rows(); ++row) {
            const qint64 position = rows.binaryInt64(row, 0);
            if (position != last + 1 || rows.length(row, 1) != kind.recordSize)
                throw CopyError(QStringLiteral("l'archivio %1 sul server è danneggiato: la "
                                               "scheda %2 manca o ha una lunghezza errata")
                                    .arg(kind.fileName)
                                    .arg(last + 1));
            last = position;
            visit(rows.data(row, 1));
        }
    }
}

void writeBytes(
    Batch &batch, const QString &target, const QString &name, const QByteArray &bytes, Meter &meter)
{
    mustCreate(batch.write(target, name,
                   [&](QFileDevice &out, Checksum &sum) {
                       put(out, bytes.constData(), bytes.size(), sum, name);
                       meter.add(bytes.size());
                   }),
        name);
}

// A name of the server's documents that is one bare file name (a damaged or foreign row
// could hold anything).
bool bareDocumentName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\');
}

// Writes the server's data into the new folder `folder` as the program's files, within
// the caller's transaction, with this PC's own password store from `dataFolder`.
CopyResult copyFromServer(ServerConnection &connection, const QString &dataFolder,
    const QString &folder, const Progress &progress)
{
    const std::vector<ServerFiles::Listed> documents = ServerFiles::attachments(connection);
    qint64 total = QFileInfo(in(dataFolder, StoreFile)).size();
    for (const ArchiveKind &kind : archiveKinds())
        total += serverCount(connection, kind) * kind.recordSize;
    for (const ServerFiles::Listed &document : documents)
        total += document.bytes;
    const std::optional<QByteArray> settings = ServerFiles::read(connection, SettingsFile);
    const std::optional<QByteArray> logo = ServerFiles::read(connection, LogoFile);
    total += settings.value_or(QByteArray()).size() + logo.value_or(QByteArray()).size();
    Meter meter(progress, total);

    Batch batch;
    CopyResult result;
    // Both archives, even empty: a copy is restored only when it holds an archive.
    for (std::size_t i = 0; i < archiveKinds().size(); ++i) {
        const ArchiveKind &kind = archiveKinds()[i];
        qint64 records = 0;
        mustCreate(batch.write(in(folder, kind.fileName), kind.fileName,
                       [&](QFileDevice &out, Checksum &sum) {
                           scanServerArchive(connection, kind, [&](const char *record) {
                               put(out, record, kind.recordSize, sum, kind.fileName);
                               meter.add(kind.recordSize);
                               ++records;
                           });
                       }),
            kind.fileName);
        (i == 0 ? result.contents.sheets : result.contents.drivers) = records;
        result.contents.bytes += records * kind.recordSize;
    }
    if (settings) {
        QByteArray bytes = *settings;
        // A copy is a folder of files: opened by the program copied beside it, it must not
        // send it back to the server.
        try {
            const QString section = QStringLiteral("Archivio su server");
            const QString key = QStringLiteral("Connessione");
            if (!IniFile::readTextIn(bytes, section, key).isEmpty())
                bytes = IniFile::withTexts(bytes, {{section, key, QString()}});
        } catch (const std::runtime_error &) {
            // Too large to be read as settings: copied as it is.
        }
        writeBytes(batch, in(folder, SettingsFile), SettingsFile, bytes, meter);
        result.contents.bytes += bytes.size();
    }
    const QString store = in(dataFolder, StoreFile);
    if (isPresent(store)) {
        Created created = Created::NameRefused;
        if (!copyPlain(batch, store, in(folder, StoreFile), StoreFile, meter, created))
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(StoreFile));
        mustCreate(created, StoreFile);
        result.contents.bytes += QFileInfo(store).size();
    }
    if (logo) {
        writeBytes(batch, in(folder, LogoFile), LogoFile, *logo, meter);
        result.contents.bytes += logo->size();
    }
    if (!documents.empty()) {
        const QString copied = makeAttachmentsFolder(folder);
        for (const ServerFiles::Listed &document : documents) {
            const QString &name = document.document;
            const std::optional<QByteArray> bytes = bareDocumentName(name)
                ? ServerFiles::read(connection, DataFiles::attachmentName(name))
                : std::nullopt;
            if (!bytes || batch.write(in(copied, name), name, [&](QFileDevice &out, Checksum &sum) {
                    put(out, bytes->constData(), bytes->size(), sum, name);
                    meter.add(bytes->size());
                }) == Created::NameRefused) {
                result.refused << name;
                continue;
            }
            ++result.contents.attachments;
            result.contents.bytes += bytes->size();
        }
    }
    finishFolder(batch, folder);
    return result;
}

CopyResult copyOutOfServer(const QString &server, const QString &dataFolder, const QString &target,
    const Progress &progress)
{
    try {
        bool newer = false;
        const auto connection = preparedServer(server, newer);
        // One snapshot of everything: saves made meanwhile by other PCs are all in the copy or
        // all out of it, and none waits for the copy.
        ServerTransaction snapshot(*connection, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        CopyResult result = copyOutThrough(target, [&](const QString &folder) {
            return copyFromServer(*connection, dataFolder, folder, progress);
        });
        snapshot.commit();
        return result;
    } catch (const ArchiveError &failure) {
        throw serverFailure(failure);
    }
}

// The records of the copy's archive, checked as a files restore checks them, stored at
// positions 1, 2... a few hundred to a statement.
qint64 uploadArchive(
    ServerConnection &connection, const QString &source, const ArchiveKind &kind, Meter &meter)
{
    const QString name = kind.fileName;
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw CopyError(QStringLiteral("l'archivio %1 della copia non è leggibile").arg(name));
    constexpr int PerStatement = 200;
    qint64 records = 0;
    const int size = kind.recordSize;
    QByteArray block(PerStatement * size, Qt::Uninitialized);
    qint64 got;
    while ((got = from.read(block.data(), block.size())) > 0) {
        if (got % size != 0)
            throw CopyError(QStringLiteral("l'archivio %1 della copia non è leggibile").arg(name));
        const qint64 first = records + 1;
        for (qint64 at = 0; at < got; at += size) {
            ++records;
            if (!kind.wellFormed(QByteArrayView(block.constData() + at, size)))
                throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: "
                                               "la scheda %2 non è leggibile")
                                    .arg(name)
                                    .arg(records));
        }
        // With the fields the searches keep beside each record.
        ServerSchema::storeRecords(
            connection, tableOf(kind), first, QByteArrayView(block.constData(), got));
        meter.add(got);
    }
    if (got < 0)
        throw CopyError(QStringLiteral("l'archivio %1 della copia non è leggibile").arg(name));
    return records;
}

// The whole of a plain file of the copy; `unreadable` is the reason when it cannot be had.
QByteArray wholeCopyFile(const QString &path, const QString &unreadable)
{
    QFile file(path);
    if (isLink(path) || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw CopyError(unreadable);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CopyError(unreadable);
    return bytes;
}

RestoreResult restoreIntoServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup)
{
    // Checked before the server is touched: the sizes of the archives, the settings file.
    qint64 total = 0;
    for (const ArchiveKind &kind : archiveKinds()) {
        const QString source = in(copyFolder, kind.fileName);
        if (!isPresent(source))
            continue;
        if (isLink(source))
            throw CopyError(
                QStringLiteral("il file %1 della copia è un collegamento").arg(kind.fileName));
        if (QFileInfo(source).size() % kind.recordSize != 0)
            throw CopyError(QStringLiteral("l'archivio %1 della copia è danneggiato: non "
                                           "contiene un numero intero di schede")
                                .arg(kind.fileName));
        total += QFileInfo(source).size();
    }
    const QString settingsCopy = in(copyFolder, SettingsFile);
    if (isPresent(settingsCopy)) {
        bool readable = !isLink(settingsCopy);
        try {
            IniFile::readText(settingsCopy, QString(), QString());
        } catch (const SettingsReadError &) {
            readable = false;
        }
        if (!readable)
            throw CopyError(
                QStringLiteral("il file %1 della copia non è leggibile").arg(SettingsFile));
    }
    for (const QString &name : {SettingsFile, LogoFile})
        total += QFileInfo(in(copyFolder, name)).size();
    const QString copiedDocuments = in(copyFolder, AttachmentsFolder);
    total += treeBytes(copiedDocuments);

    // A program folder in use (this PC's own, moving to the server) is read under its locks.
    std::optional<HeldArchives> held;
    if (setup.copyInUse)
        held.emplace(copyFolder);

    RestoreResult result;
    try {
        bool newer = false;
        const auto connection = preparedServer(server, newer);
        if (newer)
            throw ArchiveNoticeError(ServerStore::newerSchemaText());
        ServerTransaction transaction(*connection);
        // Every other PC's save waits from here to the end; one that holds an archive longer
        // than the connection's lock wait makes the restore fail, having changed nothing.
        connection->run("UPDATE velmora_archives SET changes = changes + 1 WHERE name IN "
                        "('fogli', 'conducenti', 'velmora_files')");

        // The data as it stands, as a copy the user can restore.
        result.undoFolder
            = copyOutThrough(in(setup.undoParent, copyName(QDateTime::currentDateTime())),
                [&](const QString &folder) {
                    return copyFromServer(*connection, dataFolder, folder, {});
                }).folder;

        Meter meter(setup.progress, total);
        for (const ArchiveKind &kind : archiveKinds())
            ServerSchema::removeRecords(*connection, tableOf(kind));
        connection->run("DELETE FROM velmora_files");
        for (std::size_t i = 0; i < archiveKinds().size(); ++i) {
            const ArchiveKind &kind = archiveKinds()[i];
            const QString source = in(copyFolder, kind.fileName);
            if (!isPresent(source))
                continue;
            const qint64 records = uploadArchive(*connection, source, kind, meter);
            (i == 0 ? result.contents.sheets : result.contents.drivers) = records;
            result.contents.bytes += records * kind.recordSize;
        }
        for (const QString &name : {SettingsFile, LogoFile}) {
            const QString source = in(copyFolder, name);
            if (!isPresent(source))
                continue;
            const QByteArray bytes = wholeCopyFile(
                source, QStringLiteral("il file %1 della copia non è leggibile").arg(name));
            ServerFiles::write(*connection, name, bytes);
            meter.add(bytes.size());
            result.contents.bytes += bytes.size();
        }
        for (const QFileInfo &document : attachmentEntries(copiedDocuments)) {
            const QString name = document.fileName();
            const QByteArray bytes = wholeCopyFile(document.filePath(),
                QStringLiteral("il documento allegato %1 della copia non è leggibile").arg(name));
            ServerFiles::write(*connection, DataFiles::attachmentName(name), bytes);
            meter.add(bytes.size());
            ++result.contents.attachments;
            result.contents.bytes += bytes.size();
        }
        // Until here a failure or a kill leaves the server's data as it was.
        transaction.commit();
    } catch (const ArchiveError &failure) {
        throw serverFailure(failure);
    }
    return result;
}

#endif

} // namespace

QString copyName(const QDateTime &when)
{
    return when.toString(NameFormat);
}

ReplaceFunction setReplaceFunction(ReplaceFunction function)
{
    return std::exchange(replacer(), std::move(function));
}

QDateTime copyTime(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Velmora \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d$"));
    if (!pattern.match(name).hasMatch())
        return {};
    return QDateTime::fromString(name, NameFormat);
}

CopyResult copyOut(const QString &dataFolder, const QString &target, const Progress &progress)
{
    if (const QString server = serverOf(dataFolder); !server.isEmpty()) {
#ifdef VELMORA_SERVER_STORE
        return copyOutOfServer(server, dataFolder, target, progress);
#else
        throw CopyError(noServerReason());
#endif
    }
    // A copy of half-restored data would be no copy at all.
    finishInterruptedRestore(dataFolder);
    return copyOutWith(dataFolder, target, progress, nullptr);
}

Contents contentsOf(const QString &folder)
{
    Contents contents;
    for (const ArchiveKind &kind : archiveKinds()) {
        const qint64 size = QFileInfo(in(folder, kind.fileName)).size();
        (kind.recordSize == TRecFoglio::Size ? contents.sheets : contents.drivers)
            = size / kind.recordSize;
        contents.bytes += size;
    }
    for (const QString &name : otherFiles())
        contents.bytes += QFileInfo(in(folder, name)).size();
    const QString attachments = in(folder, AttachmentsFolder);
    contents.attachments
        = QDir(attachments).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks).size();
    contents.bytes += treeBytes(attachments);
    return contents;
}

QList<CopyInfo> listCopies(const QString &parent)
{
    QList<CopyInfo> copies;
    const QFileInfoList folders = QDir(parent).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::Reversed);
    for (const QFileInfo &folder : folders) {
        const QDateTime made = copyTime(folder.fileName());
        if (made.isValid())
            copies.append({folder.filePath(), made, contentsOf(folder.filePath())});
    }
    return copies;
}

int removeOldCopies(const QString &parent, int keep)
{
    const QList<CopyInfo> copies = listCopies(parent);
    int removed = 0;
    for (qsizetype i = std::max(keep, 0); i < copies.size(); ++i) {
        if (QDir(copies[i].folder).removeRecursively())
            ++removed;
    }
    return removed;
}

void finishInterruptedRestore(const QString &dataFolder)
{
    const Staging staging {in(dataFolder, StagingName)};
    if (!QFileInfo(staging.root).isDir() || isLink(staging.root))
        return;
    finishOrDrop(staging, dataFolder);
}

RestoreResult restore(
    const QString &copyFolder, const QString &dataFolder, const RestoreSetup &setup)
{
    finishInterruptedRestore(dataFolder);
    const QString server = serverOf(dataFolder);
    if (!QFileInfo(copyFolder).isDir())
        throw CopyError(QStringLiteral("la cartella %1 non esiste o non è raggiungibile")
                            .arg(shown(copyFolder)));
    bool anyArchive = false;
    for (const ArchiveKind &kind : archiveKinds())
        anyArchive = anyArchive || isPresent(in(copyFolder, kind.fileName));
    if (!anyArchive)
        throw CopyError(QStringLiteral("la cartella %1 non contiene gli archivi di Velmora")
                            .arg(shown(copyFolder)));
    if (!server.isEmpty())
        return restoreToServer(copyFolder, server, dataFolder, setup);
    if (QFileInfo(copyFolder).canonicalFilePath() == QFileInfo(dataFolder).canonicalFilePath())
        throw CopyError(
            QStringLiteral("la cartella %1 è quella del programma stesso").arg(shown(copyFolder)));

    // Refused before anything is touched while another copy holds an archive.
    HeldArchives held(dataFolder);

    const Staging staging {in(dataFolder, StagingName)};
    BuildingFolder building(staging.root);
    if (!QDir().mkdir(staging.root) || !QDir().mkdir(staging.newer())
        || !QDir().mkdir(staging.older())) {
        throw CopyError(
            QStringLiteral("non è possibile scrivere nella cartella %1").arg(shown(dataFolder)));
    }
    RestoreLock busy(staging);

    // The copy, taken and checked.
    RestoreResult result;
    std::vector<JournalEntry> journal;
    {
        qint64 total = treeBytes(in(copyFolder, AttachmentsFolder));
        for (const ArchiveKind &kind : archiveKinds())
            total += QFileInfo(in(copyFolder, kind.fileName)).size();
        for (const QString &name : otherFiles())
            total += QFileInfo(in(copyFolder, name)).size();
        Meter meter(setup.progress, total);
        Batch batch;
        QStringList names;
        for (const ArchiveKind &kind : archiveKinds())
            names << kind.fileName;
        names << otherFiles();
        for (const QString &name : names) {
            if (isPresent(in(copyFolder, name)))
                stageFile(
                    batch, copyFolder, name, in(staging.newer(), name), meter, result.contents);
        }
        // Checked as the disk holds them, before anything below changes one.
        batch.finish(staging.newer());
        if (!setup.keptSettings.empty())
            keepSettings(in(staging.newer(), SettingsFile), setup.keptSettings);
        // A file the copy lacks goes, except the password store: without one nobody
        // could log in.
        for (const QString &name : names) {
            if (QFileInfo::exists(in(staging.newer(), name)))
                journal.push_back({Step::Replace, name});
            else if (name != StoreFile)
                journal.push_back({Step::Remove, name});
        }
        const QString storeCopy = in(staging.newer(), StoreFile);
        if (QFileInfo::exists(storeCopy) && setup.storeReadable && !setup.storeReadable(storeCopy))
            throw CopyError(
                QStringLiteral("la password della copia (%1) non è leggibile").arg(StoreFile));
        const QString settingsCopy = in(staging.newer(), SettingsFile);
        if (QFileInfo::exists(settingsCopy)) {
            try {
                IniFile::readText(settingsCopy, QString(), QString());
            } catch (const SettingsReadError &) {
                throw CopyError(
                    QStringLiteral("il file %1 della copia non è leggibile").arg(SettingsFile));
            }
        }

        const QString copiedDocuments = in(copyFolder, AttachmentsFolder);
        const QString stagedDocuments = in(staging.newer(), AttachmentsFolder);
        if (!QDir().mkdir(stagedDocuments))
            throw CopyError(QStringLiteral("non è possibile scrivere nella cartella %1")
                                .arg(shown(dataFolder)));
        for (const QFileInfo &document : attachmentEntries(copiedDocuments)) {
            const QString name = document.fileName();
            Created created = Created::NameRefused;
            if (document.isSymLink() || !document.isFile()
                || !copyPlain(
                    batch, document.filePath(), in(stagedDocuments, name), name, meter, created))
                throw CopyError(
                    QStringLiteral("il documento allegato %1 della copia non è leggibile")
                        .arg(name));
            if (created == Created::NameRefused)
                throw CopyError(
                    QStringLiteral("il documento allegato %1 non può essere ripristinato")
                        .arg(name));
            ++result.contents.attachments;
            result.contents.bytes += document.size();
        }
        batch.finish(stagedDocuments);
        syncFolder(stagedDocuments);
        journal.push_back({Step::Folder, AttachmentsFolder});
    }

    // The data as it stands, kept twice: as a copy the user can restore, and beside the
    // live files so a failure below can put them back in one step each.
    result.undoFolder = copyOutWith(
        dataFolder, in(setup.undoParent, copyName(QDateTime::currentDateTime())), {}, &held)
                            .folder;
    Batch older;
    for (std::size_t i = 0; i < archiveKinds().size(); ++i) {
        const ArchiveKind &kind = archiveKinds()[i];
        if (RecordArchive *archive = held.at(i)) {
            Meter none({}, 0);
            copyArchive(older, in(dataFolder, kind.fileName), kind,
                in(staging.older(), kind.fileName), none, archive);
        }
    }
    for (const QString &name : otherFiles()) {
        const QString live = in(dataFolder, name);
        if (!QFileInfo::exists(live) || isLink(live))
            continue;
        Meter none({}, 0);
        Created created = Created::NameRefused;
        if (!copyPlain(older, live, in(staging.older(), name), name, none, created))
            throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
        mustCreate(created, name);
    }
    older.finish(staging.older());
    syncFolder(staging.older());
    syncFolder(staging.newer());

    // From the moment the journal is on the disk the restore is done even if cut short:
    // the next start finishes it.
    {
        ReplacingFile file(staging.journal());
        if (!file.open(QIODevice::WriteOnly) || file.write(journalText(journal)) < 0
            || !file.commit())
            throw CopyError(QStringLiteral("non è possibile scrivere nella cartella %1")
                                .arg(shown(dataFolder)));
        syncFolder(staging.root);
    }
    // Windows keeps an open file from being replaced; the archives are free from here on.
    held.release();

    for (std::size_t done = 0; done < journal.size(); ++done) {
        if (apply(staging, dataFolder, journal[done]))
            continue;
        const QString failed = journal[done].name;
        bool putBack = true;
        for (std::size_t i = done + 1; i-- > 0;)
            putBack = undo(staging, dataFolder, journal[i]) && putBack;
        QFile::remove(staging.journal());
        syncFolder(dataFolder);
        if (!putBack) {
            // The staging folder keeps what could not be put back.
            building.keep();
            throw CopyError(QStringLiteral("il file %1 non può essere sostituito e i dati "
                                           "precedenti non sono stati ripristinati del tutto: "
                                           "si trovano nella copia %2")
                                .arg(failed, shown(result.undoFolder)));
        }
        throw CopyError(QStringLiteral("il file %1 non può essere sostituito; i dati non sono "
                                       "stati modificati")
                            .arg(failed));
    }
    syncFolder(dataFolder);
    busy.release();
    return result;
}

RestoreResult restoreToServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup)
{
#ifdef VELMORA_SERVER_STORE
    return restoreIntoServer(copyFolder, server, dataFolder, setup);
#else
    Q_UNUSED(copyFolder);
    Q_UNUSED(server);
    Q_UNUSED(dataFolder);
    Q_UNUSED(setup);
    throw CopyError(noServerReason());
#endif
}

} // namespace SafetyCopy
