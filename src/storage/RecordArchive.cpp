#include "RecordArchive.h"

#include "FileLock.h"

#include <QFileInfo>

RecordArchive::RecordArchive(const QString &filePath, int recordSize)
    : m_file(filePath)
    , m_recordSize(recordSize)
{
    m_created = !m_file.exists();
    // ReadWrite creates a missing file and never truncates an existing one.
    if (!m_file.open(QIODevice::ReadWrite))
        fail("open");
}

RecordArchive::~RecordArchive()
{
    if (m_file.isOpen())
        m_file.close();
}

void RecordArchive::fail(const char *what) const
{
    throw ArchiveError(QStringLiteral("%1 %2: %3")
                           .arg(QString::fromLatin1(what), m_file.fileName(), m_file.errorString())
                           .toStdString());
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
    seekTo(m_next);
    record = m_file.read(m_recordSize);
    if (record.size() != m_recordSize)
        fail("read");
    ++m_next;
    return true;
}

void RecordArchive::lockForWriting()
{
    if (m_locked)
        return;
    if (!FileLock::lockWhole(m_file, LockTimeout))
        throw ArchiveError(QStringLiteral("lock %1: still in use by another writer")
                               .arg(m_file.fileName())
                               .toStdString());
    m_locked = true;
}

void RecordArchive::writeAt(qint64 position, const QByteArray &record)
{
    if (record.size() != m_recordSize)
        fail("write");
    lockForWriting();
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
    constexpr qint64 BlockBytes = 1 << 20;
    const qint64 total = count();
    const qint64 perBlock = std::max<qint64>(1, BlockBytes / m_recordSize);
    seekTo(0);
    QByteArray block;
    for (qint64 first = 0; first < total; first += perBlock) {
        const qint64 records = std::min(perBlock, total - first);
        block = m_file.read(records * m_recordSize);
        if (block.size() != records * m_recordSize)
            fail("read");
        for (qint64 i = 0; i < records; ++i) {
            m_next = first + i + 1;
            if (!visit(m_next, block.constData() + i * m_recordSize))
                return;
        }
    }
}

void RecordArchive::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    // A file this command created also needs its folder's entry on the disk, or the first
    // record of a new archive could vanish with the power.
    const bool synced = !m_written
        || (FileLock::syncData(m_file)
            && (!m_created || FileLock::syncFolder(QFileInfo(m_file).absolutePath())));
    // Closing gives the lock back.
    m_file.close();
    m_locked = false;
    if (!flushed || !synced)
        fail("close");
}
