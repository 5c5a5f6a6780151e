#include "storage/files/RecordArchive.h"

#include "storage/files/BlockReader.h"
#include "storage/platform/FileLock.h"
#include "storage/records/FileNames.h"
#include "storage/records/StorageLog.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// A restore of a safety copy holds the lock of a file in its staging folder for as long as
// it runs.
bool restoreUnderWay(const FolderFiles::Folder &folder)
{
    QFile busy;
    const QString path = folder.filePath(QLatin1String(FileNames::RestoreStaging) + u'/'
        + QLatin1String(FileNames::RestoreBusy));
    return FolderFiles::openForReading(path, busy) && !FileLock::tryLockShared(busy);
}

// Waits up to `timeout` for the restore under way in `folder` to end.
bool restoreEnded(const FolderFiles::Folder &folder, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (restoreUnderWay(folder)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

RecordArchive::RecordArchive(const QString &filePath, int recordSize)
    : m_path(filePath)
    , m_folder(FolderFiles::openFolder(QFileInfo(filePath).absolutePath()))
    , m_recordSize(recordSize)
{
    // Opened relative to the folder and never through a link at that moment, so a link
    // swapped in after any check cannot take the writes elsewhere.
    const QString name = QFileInfo(filePath).fileName();
    switch (m_folder.isOpen() ? FolderFiles::openReadWrite(m_folder, name, m_file)
                              : FolderFiles::Opened::Failed) {
    case FolderFiles::Opened::Existing:
        break;
    case FolderFiles::Opened::Created:
        m_created = true;
        break;
    case FolderFiles::Opened::Link:
        m_link = true;
        if (FolderFiles::openForReading(m_folder.filePath(name), m_file))
            break;
        // A dangling link: the empty archive would have to be created through it.
        if (!QFileInfo::exists(m_folder.filePath(name)))
            refuseLink();
        fail("open");
    case FolderFiles::Opened::Failed:
        fail("open");
    }
}

RecordArchive::~RecordArchive()
{
    if (m_file.isOpen())
        m_file.close();
}

void RecordArchive::fail(const char *what) const
{
    StorageLog::failure(QString::fromLatin1(what) + u' ' + m_path, m_file.errorString());
    throw ArchiveError(QStringLiteral("%1 %2: %3")
                           .arg(QString::fromLatin1(what), m_path, m_file.errorString())
                           .toStdString());
}

void RecordArchive::refuseLink() const
{
    throw ArchiveLinkError(
        QStringLiteral("write %1: a symbolic link, not written through").arg(m_path).toStdString());
}

qint64 RecordArchive::count() const
{
    return m_file.size() / m_recordSize;
}

void RecordArchive::seekTo(qint64 index)
{
    if (index < 0 || !m_file.seek(index * m_recordSize))
        fail("seek");
}

QByteArray RecordArchive::readAt(qint64 position)
{
    if (position < 1 || position > count())
        fail("read beyond the end of");
    seekTo(position - 1);
    m_next = position - 1;
    QByteArray record;
    if (!readNext(record))
        fail("read");
    return record;
}

bool RecordArchive::readNext(QByteArray &record)
{
    if (m_next >= count())
        return false;
    record.resize(m_recordSize);
    readRecords(m_next, record.data(), m_recordSize);
    ++m_next;
    return true;
}

void RecordArchive::readRecords(qint64 index, char *into, qint64 bytes)
{
    const bool shared = !m_locked;
    if (shared && !FileLock::lockShared(m_file, LockTimeout))
        throw ArchiveError(QStringLiteral("read %1: still in use by another writer")
                               .arg(m_file.fileName())
                               .toStdString());
    seekTo(index);
    const bool whole = m_file.read(into, bytes) == bytes;
    if (shared)
        FileLock::unlock(m_file);
    if (!whole)
        fail("read");
}

void RecordArchive::lockForWriting()
{
    if (m_locked)
        return;
    if (m_link)
        refuseLink();
    // A restore puts another file in the archive's place while writers wait for the lock:
    // a lock had on a file no longer at the path is given back, and the file there opened.
    const QString name = QFileInfo(m_path).fileName();
    // A write made while a restore puts a copy's files in place would go into a file about
    // to be replaced, and be lost; under Windows the file held open here would even keep the
    // restore from replacing it. The writer steps back until the restore has ended, then
    // writes into what stands at the path.
    for (int swapped = 0;;) {
        if (!FileLock::lockWhole(m_file, LockTimeout))
            throw ArchiveError(QStringLiteral("lock %1: still in use by another writer")
                                   .arg(m_path)
                                   .toStdString());
        const bool here = FolderFiles::isAt(m_folder, name, m_file);
        const bool restoring = here && restoreUnderWay(m_folder);
        if (here && !restoring)
            break;
        FileLock::unlock(m_file);
        m_file.close();
        swapped += here ? 0 : 1;
        if (restoring && !restoreEnded(m_folder, LockTimeout))
            throw ArchiveError(QStringLiteral("lock %1: a restore of a copy is still under way")
                                   .arg(m_path)
                                   .toStdString());
        switch (swapped <= 10 ? FolderFiles::openReadWrite(m_folder, name, m_file)
                              : FolderFiles::Opened::Failed) {
        case FolderFiles::Opened::Existing:
        case FolderFiles::Opened::Created:
            continue;
        case FolderFiles::Opened::Link:
            m_link = true;
            refuseLink();
        case FolderFiles::Opened::Failed:
            fail("open");
        }
    }
    m_locked = true;
}

void RecordArchive::writeAt(qint64 position, const QByteArray &record)
{
    lockForWriting();
    if (record.size() != m_recordSize)
        fail("write");
    // Records are only overwritten in place or appended: a write further out would leave
    // records of undefined bytes between the last one and the new one. Counted under the
    // lock, like an append.
    if (position < 1 || position > count() + 1)
        fail("write beyond the end of");
    seekTo(position - 1);
    m_written = true;
    if (m_file.write(record) != m_recordSize || !m_file.flush())
        fail("write");
    m_next = position;
}

std::optional<QByteArray> RecordArchive::replaceIfUnchanged(
    qint64 position, const QByteArray &record, const std::function<bool(QByteArrayView)> &unchanged)
{
    // Held from the read to the end of the command: another copy's save waits, so what is
    // judged here is what gets overwritten.
    lockForWriting();
    if (position < 1 || position > count())
        fail("replace a record no longer in");
    QByteArray stored(m_recordSize, Qt::Uninitialized);
    readRecords(position - 1, stored.data(), m_recordSize);
    if (!unchanged(stored))
        return stored;
    writeAt(position, record);
    return std::nullopt;
}

qint64 RecordArchive::append(const QByteArray &record)
{
    // Counted under the lock: another copy's append cannot take the same position.
    lockForWriting();
    const qint64 position = count() + 1;
    writeAt(position, record);
    return position;
}

void RecordArchive::scan(const std::function<bool(qint64, const char *)> &visit)
{
    // Read into buffers a block at a time, never mapped: a mapped file that another
    // program shortens during the scan (a backup copied over it, a sync tool, a network
    // share's I/O error) kills the process with a bus error (an access violation on
    // Windows), while a read comes back short and fails the command like any read error.
    // Memory stays bounded by four blocks however large the archive grows.
    constexpr qint64 BlockBytes = 1 << 20;
    const qint64 total = count();
    const qint64 perBlock = std::max<qint64>(1, BlockBytes / m_recordSize);
    const qint64 blocks = (total + perBlock - 1) / perBlock;
    if (blocks <= 1) {
        QByteArray block(total * m_recordSize, Qt::Uninitialized);
        if (total > 0)
            readRecords(0, block.data(), block.size());
        for (qint64 i = 0; i < total; ++i) {
            m_next = i + 1;
            if (!visit(m_next, block.constData() + i * m_recordSize))
                return;
        }
        return;
    }

    // A second thread reads the odd blocks ahead while this one reads the even blocks and
    // visits every block in order. The reads of each stretch of blocks are made under the
    // readers' lock, given back between stretches so that a writer waits no longer than
    // one stretch.
    const qint64 stretchBlocks = std::max<qint64>(2, (32 << 20) / (perBlock * m_recordSize));
    const qint64 blockBytes = perBlock * m_recordSize;
    const auto recordsIn
        = [&](qint64 block) { return std::min(perBlock, total - block * perBlock); };
    const auto readBlock = [&](qint64 block, char *into) {
        return FileLock::readAt(m_file, block * blockBytes, into, recordsIn(block) * m_recordSize);
    };
    QByteArray own(blockBytes, Qt::Uninitialized);
    RoundLock lock(*this);
    BlockReader reader(blocks, blockBytes, readBlock);
    for (qint64 first = 0; first < blocks; first += stretchBlocks) {
        const qint64 end = std::min(blocks, first + stretchBlocks);
        lock.take();
        reader.allowUpTo(end);
        for (qint64 block = first; block < end; ++block) {
            const bool odd = block % 2 == 1;
            const char *bytes = odd ? reader.waitFor(block)
                                    : (readBlock(block, own.data()) ? own.constData() : nullptr);
            if (!bytes)
                fail("read");
            for (qint64 i = 0, records = recordsIn(block); i < records; ++i) {
                m_next = block * perBlock + i + 1;
                if (!visit(m_next, bytes + i * m_recordSize))
                    return;
            }
            if (odd)
                reader.release(block);
        }
        // Every odd block of the stretch has been waited for: no read is under way.
        lock.giveBack();
    }
}

RecordArchive::RoundLock::~RoundLock()
{
    giveBack();
}

void RecordArchive::RoundLock::take()
{
    // Under this command's own exclusive lock nobody else writes; the shared lock would
    // give that lock up.
    if (m_archive.m_locked)
        return;
    if (!FileLock::lockShared(m_archive.m_file, LockTimeout))
        throw ArchiveError(QStringLiteral("read %1: still in use by another writer")
                               .arg(m_archive.m_file.fileName())
                               .toStdString());
    m_held = true;
}

void RecordArchive::RoundLock::giveBack()
{
    if (m_held)
        FileLock::unlock(m_archive.m_file);
    m_held = false;
}

void RecordArchive::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    // A file this command created also needs its folder's entry on the disk, or the first
    // record of a new archive could vanish with the power.
    const bool synced
        = !m_written || (FileLock::syncData(m_file) && (!m_created || FolderFiles::sync(m_folder)));
    // Closing gives the lock back.
    m_file.close();
    m_locked = false;
    if (!flushed || !synced)
        fail("close");
}
