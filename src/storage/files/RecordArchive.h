#pragma once

#include "storage/platform/FolderFiles.h"
#include "storage/records/RecordStore.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>

// A write to an archive that is a symbolic link: the link is read, never written through.
class ArchiveLinkError : public ArchiveError
{
public:
    using ArchiveError::ArchiveError;
};

// One archive of fixed-size records, open for the length of one command. The file is
// opened (or created empty) by the constructor and closed by the destructor, so every
// path out of a command closes it. Positions are 1-based, as the user sees them.
//
// Two copies of the program may share the folder (a network share in a small office). The
// first write of a command takes an exclusive lock on the whole file and holds it until the
// command closes the archive, so an append counts the records under the lock and every
// append gets its own position. Each read (a record, or a scan's block) holds a shared lock
// while it reads, so no record is read half before and half after another copy's write.
class RecordArchive final : public RecordStore
{
public:
    // How long a write waits for another copy's command to finish before it fails.
    static constexpr std::chrono::milliseconds LockTimeout {5000};

    // Throws ArchiveError when the file cannot be opened for reading and writing, or is no
    // regular file (a pipe is never waited on); a file that exists but cannot be opened is
    // left untouched, never replaced. An archive that is a symbolic link is opened through
    // the link for reading only: each write then throws ArchiveLinkError, since a write
    // would go wherever the link points (on a shared folder anybody may plant one) and
    // replacing the link would hide the records it leads to. A dangling link throws
    // ArchiveLinkError at once: the empty archive would have to be created through it; a
    // link to anything but a regular file throws ArchiveError like any file not opened.
    RecordArchive(const QString &filePath, int recordSize);

    ~RecordArchive() override;

    RecordArchive(const RecordArchive &) = delete;
    RecordArchive &operator=(const RecordArchive &) = delete;

    int recordSize() const override { return m_recordSize; }

    // Whole records only: a shorter tail is not a record.
    qint64 count() const override;

    QByteArray readAt(qint64 position) override;
    // The record after the last one read or written; false at the end of the archive.
    bool readNext(QByteArray &record);
    // Overwrites the record at `position`, or appends at count() + 1; any other position
    // throws ArchiveError, so the file never gets a gap. Both throw ArchiveError, also
    // when the lock is not had within LockTimeout.
    void writeAt(qint64 position, const QByteArray &record) override;
    // Reads and compares under the writers' lock, then writes under the same lock.
    std::optional<QByteArray> replaceIfUnchanged(qint64 position, const QByteArray &record,
        const std::function<bool(QByteArrayView stored)> &unchanged) override;
    // Takes the write lock now and holds it until the archive is closed, for a command that
    // reads the whole archive while no other copy may write (a safety copy). Throws
    // ArchiveError when the lock is not had within LockTimeout.
    void lock() { lockForWriting(); }

    // Writes after the last whole record (over any partial tail); returns its position.
    qint64 append(const QByteArray &record) override;

    // 0-based index of the next record = 1-based position of the one just read or written.
    qint64 position() const { return m_next; }

    // Visits every record from position 1 in file order; `visit` returns false to stop.
    // The bytes handed to `visit` stay valid only during the call. A file that gets shorter
    // during the scan throws ArchiveError.
    void scan(const std::function<bool(qint64 position, const char *record)> &visit) override;

    // Closes now: what was written is pushed to the disk first, so a record reported as
    // saved survives a power cut, and a failure of either is reported. The destructor
    // closes quietly instead (a command that failed already reports its failure).
    void close() override;

private:
    void lockForWriting();
    // Reads `bytes` bytes at record `index` into `into`, under the readers' lock unless this
    // command already holds the writers' one.
    void readRecords(qint64 index, char *into, qint64 bytes);

    // The shared lock of a scan's round, given back on every way out.
    class RoundLock
    {
    public:
        explicit RoundLock(RecordArchive &archive)
            : m_archive(archive)
        {
        }
        ~RoundLock();
        void take();
        void giveBack();

    private:
        RecordArchive &m_archive;
        bool m_held = false;
    };
    [[noreturn]] void refuseLink() const;
    void seekTo(qint64 index);
    [[noreturn]] void fail(const char *what) const;

    QString m_path;
    FolderFiles::Folder m_folder;
    QFile m_file;
    int m_recordSize;
    qint64 m_next = 0;
    bool m_created = false;
    bool m_link = false;
    bool m_locked = false;
    bool m_written = false;
};
