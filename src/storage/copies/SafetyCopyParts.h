#pragma once

// The copy engine. A data source (the program folder's files, the server, or a copy being
// restored, read through a restore's checks) feeds one writer, which makes the files of a
// new folder through the open folder, flushes them to the disk once, reads them back and
// compares them; the folder is named only when it is complete.

#include "storage/copies/SafetyCopy.h"
#include "storage/files/RecordArchive.h"
#include "storage/platform/FileMove.h"
#include "storage/platform/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace SafetyCopy::CopyEngine {

constexpr qint64 BlockBytes = 1 << 20;
// The ending of a copy's folder while it is written.
inline const QString IncompleteSuffix = QStringLiteral(".incompleta");

struct ArchiveKind
{
    QString fileName;
    int recordSize;
    bool (*wellFormed)(QByteArrayView);
    // Where the copy's contents count its records; none for the void marks, which the
    // summaries never name and which alone make no copy of the archives.
    qint64 Contents::*counted;
};

// The files of fixed records, each copied and restored under its lock: the sheets, the
// driver cards, then the marks of voided sheets.
const std::array<ArchiveKind, 3> &archiveKinds();

// Adds `records` of `kind` to `contents`: their bytes, and their count where it is told.
void countRecords(Contents &contents, const ArchiveKind &kind, qint64 records);

// The data files besides the archives, in the order they are copied.
const QStringList &otherFiles();

// A path as the messages show it (the system's separators).
QString shown(const QString &path);

// The path of `name` inside `folder`.
QString pathIn(const QString &folder, const QString &name);

// A symbolic link (on Windows also a junction) at `path`, even one leading nowhere.
bool isLink(const QString &path);

// Anything at `path`, a link leading nowhere included.
bool isPresent(const QString &path);

// The folder's list of files on the disk, so what was just created or renamed there
// survives a power cut.
bool syncFolder(const QString &path);

// The bytes of the plain files below `folder`, for the progress bar.
qint64 treeBytes(const QString &folder);

// What the attached documents' folder holds, by name.
QFileInfoList attachmentEntries(const QString &folder);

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
        if (m_next == 0 && size >= 32) {
            // Four words at a time, in locals: the lanes need not wait for each other, nor
            // be read again after every store (the bytes may alias the members).
            quint64 a = m_lanes[0], b = m_lanes[1], c = m_lanes[2], d = m_lanes[3];
            for (; size >= 32; data += 32, size -= 32) {
                quint64 words[4];
                std::memcpy(words, data, 32);
                a = mix(a, words[0]);
                b = mix(b, words[1]);
                c = mix(c, words[2]);
                d = mix(d, words[3]);
            }
            m_lanes = {a, b, c, d};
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
        m_lanes[m_next] = mix(m_lanes[m_next], word);
        m_next = (m_next + 1) & 3;
    }

    static quint64 mix(quint64 lane, quint64 word)
    {
        return std::rotl((lane ^ word) * 0x9E3779B97F4A7C15ULL, 29) + word;
    }

    std::array<quint64, 4> m_lanes {1, 2, 3, 4};
    int m_next = 0;
    char m_word[8] {};
    int m_pending = 0;
    quint64 m_length = 0;
};

// Counts bytes for the progress report, and stops the work when asked to while it may.
class Meter
{
public:
    Meter(Progress progress, qint64 total, Report::Doing doing = Report::Doing::Copying)
        : m_progress(std::move(progress))
    {
        m_report.doing = doing;
        m_report.total = total;
        report();
    }
    // The file worked on from now.
    void at(const QString &file)
    {
        m_report.file = file;
        report();
    }
    void add(qint64 bytes)
    {
        m_done += bytes;
        report();
    }
    // A new step of `total` bytes, counted from nought.
    void restart(Report::Doing doing, qint64 total)
    {
        m_report.doing = doing;
        m_report.total = total;
        m_report.file.clear();
        m_done = 0;
        report();
    }
    const Progress &progress() const { return m_progress; }

private:
    void report()
    {
        if (!m_progress)
            return;
        m_report.done = std::min(m_done, m_report.total);
        if (!m_progress(m_report) && m_report.stoppable)
            throw Interrupted();
    }
    Progress m_progress;
    Report m_report;
    qint64 m_done = 0;
};

// `progress` with every step of a copy told as `doing` (a restore's copy of the current data).
Progress reportedAs(const Progress &progress, Report::Doing doing);

void writeSummed(
    QFileDevice &out, const char *data, qint64 size, Checksum &sum, const QString &name);

enum class Created { Yes, NameRefused };

// The files written into a folder being built, read back from the disk once they are all
// on it, so the disk is flushed once for all of them rather than once per file. Every file
// is made through the open folder (FolderFiles), never through a link; the folders given
// must stay open until finish().
class Batch
{
public:
    // Writes the new file `name` of `folder` through `fill`. NameRefused when the folder
    // does not take the name (nothing is written then). The folder is the program's own and
    // new, so a file is only ever created, never opened through something already there.
    Created write(const FolderFiles::Folder &folder, const QString &name,
        const std::function<void(QFileDevice &, Checksum &)> &fill);

    // Pushes everything to the disk, then reads each file back from the disk itself and
    // compares it with what was written.
    void finish(const QString &folder, Meter *checking = nullptr);

    static QString writeFailed(const QString &name);

private:
    struct Written
    {
        const FolderFiles::Folder *folder;
        QString name;
        Checksum sum;
        qint64 bytes;
    };
    std::vector<Written> m_written;
};

void mustCreate(Created created, const QString &name);

// Bytes handed on a block at a time.
using Chunks = std::function<void(const char *data, qint64 size)>;
// A file of the data opened for reading: hands its bytes to the end, throwing CopyError
// when they stop part-way.
using Reader = std::function<void(const Chunks &take)>;

// One attached document as a source lists it.
struct SourceDocument
{
    QString name;
    qint64 bytes = 0;
};

// Where a copy's data comes from: the files of a program folder, the server, or a copy
// being restored. Each opens a file before the copy's file is made, so a file that cannot
// be read leaves nothing behind.
class DataSource
{
public:
    virtual ~DataSource() = default;
    // Bytes it will hand on, for the progress bar.
    virtual qint64 totalBytes() = 0;
    // Whether the data holds the archive of `kind` (a copy then holds its file).
    virtual bool hasArchive(const ArchiveKind &kind) = 0;
    // Its whole records, under its lock where it has one. Throws CopyError.
    virtual Reader openArchive(const ArchiveKind &kind) = 0;
    // Whether the data holds the file `name` of otherFiles().
    virtual bool hasFile(const QString &name) = 0;
    virtual Reader openFile(const QString &name) = 0;
    // The attached documents, none when the data has no documents' folder.
    virtual std::optional<std::vector<SourceDocument>> documents() = 0;
    // None when the document cannot be read.
    virtual std::optional<Reader> openDocument(const SourceDocument &document) = 0;
    // Documents no path reaches (named in another encoding), as the messages show them.
    virtual QStringList unreachableDocuments() { return {}; }
};

// What the copy writer does with a document it cannot read or name.
enum class Refused {
    Listed, // left out and named in the result
    Fails, // the whole work fails (a restore takes a copy whole or not at all)
};

// The copy writer: the archives and the other files of `source` written into `folder`
// (open, the program's own and new), adding to `result`.
void writeDataFiles(DataSource &source, const FolderFiles::Folder &folder, Batch &batch,
    Meter &meter, CopyResult &result);
// The documents of `source` written into the documents' folder `documents`.
void writeDocuments(DataSource &source, const FolderFiles::Folder &documents,
    const std::vector<SourceDocument> &listed, Batch &batch, Meter &meter, CopyResult &result,
    Refused refused);

// Makes the documents' folder inside the copy's new folder `folder`. Throws CopyError.
FolderFiles::Folder makeDocumentsFolder(const FolderFiles::Folder &folder);

// Ends a copy's folder: every file read back and compared, then the lists of files of the
// documents' folder (when there is one) and of the folder itself on the disk. `checking`
// counts the reading back.
void finishFolder(Batch &batch, const FolderFiles::Folder &folder,
    const FolderFiles::Folder *documents, Meter *checking = nullptr);

// Copies all of `source` into the new folder `folder`, read back and compared.
CopyResult writeCopy(DataSource &source, const QString &folder, const Progress &progress);

// Opens a plain file for reading a block at a time, following no link at `path` itself;
// none when it cannot be opened.
std::optional<Reader> plainFileReader(const QString &path, const QString &name);

// The data files a restore replaces, in the order it replaces them.
QStringList restoredFiles();

// A copy about to be restored, read through the checks every restore makes: no file a link,
// every archive a whole number of records the program can read, the settings file and the
// password store of a size the program reads, the documents' folder no link and every name
// in it one the program can restore.
class CheckedCopy final : public DataSource
{
public:
    explicit CheckedCopy(QString copyFolder)
        : m_folder(std::move(copyFolder))
    {
    }
    qint64 totalBytes() override;
    bool hasArchive(const ArchiveKind &kind) override;
    Reader openArchive(const ArchiveKind &kind) override;
    bool hasFile(const QString &name) override;
    Reader openFile(const QString &name) override;
    // Refuses the copy (CopyError) when its documents' folder is a link or holds a name that
    // cannot be restored under its own name. Missing, it holds none.
    std::optional<std::vector<SourceDocument>> documents() override;
    std::optional<Reader> openDocument(const SourceDocument &document) override;

private:
    QString refusingLink(const QString &name) const;
    QString m_folder;
};

// Makes the new folder `target` through `fill`, which writes the data into the folder it is
// given; the folder takes its name only once filled whole and `beforeNaming` (the end of
// the server's snapshot) has succeeded too.
CopyResult copyOutThrough(const QString &target,
    const std::function<CopyResult(const QString &folder)> &fill,
    const std::function<void()> &beforeNaming = {});

// The archive locks of a data folder, held while a restore reads and replaces it.
class HeldArchives
{
public:
    explicit HeldArchives(const QString &dataFolder)
    {
        for (const ArchiveKind &kind : archiveKinds()) {
            const QString path = pathIn(dataFolder, kind.fileName);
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

// Removes the file, link or folder at `path` without following a link anywhere (a link is
// removed itself); true when nothing is left there.
bool removeFolder(const QString &path);

// The names of `folder` that the toolkit cannot list nor name (not valid text), as the
// messages show them.
QStringList untextedNames(const QString &folder);

// The documents folder of the copy at `copyFolder`, refused (CopyError) when it is a link,
// which would make whatever it leads to the firm's documents, or when it holds a name that
// cannot be restored under its own name.
QString checkedCopyDocuments(const QString &copyFolder);

// Moves those entries of `from` into `to`, where the same name is free: a restore keeps a
// live document it cannot copy rather than remove it.
bool carryUntexted(const QString &from, const QString &to);

// Removes the file or link at `path` itself, never a folder, never what a link leads to.
bool removeFile(const QString &path);

// Makes the new folder `path`, false when anything stands there already (a link included).
bool makeNewFolder(const QString &path);

// A new folder the program makes for its work, removed however a failure ended unless told
// it is finished. A folder that was there before, or a link at the path, is not the
// program's: made() is false and nothing is ever removed then.
class BuildingFolder
{
public:
    explicit BuildingFolder(QString path)
        : m_path(std::move(path))
        , m_made(makeNewFolder(m_path))
    {
    }
    ~BuildingFolder()
    {
        if (m_made && !m_kept)
            removeFolder(m_path);
    }
    BuildingFolder(const BuildingFolder &) = delete;
    BuildingFolder &operator=(const BuildingFolder &) = delete;
    bool made() const { return m_made; }
    void keep() { m_kept = true; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    bool m_made;
    bool m_kept = false;
};

} // namespace SafetyCopy::CopyEngine
