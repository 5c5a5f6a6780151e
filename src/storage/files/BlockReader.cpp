/*
 * Reads odd blocks on a thread of its own into a ring of three buffers, which the caller controls
 * from its side. allowUpTo() sets how far the thread may read, waitFor() blocks until a given odd
 * block is in, and release() frees its buffer for a later block. Both sides share the counters
 * under one mutex, with one condition variable to wake each side.
 */
#include "storage/files/BlockReader.h"

namespace {

// Block 1 is the first odd block, block 3 the second, and so on.
qint64 oddIndex(qint64 block)
{
    // Block 5 gives (5 - 1) / 2 = 2, the third buffer slot in turn.
    return (block - 1) / 2;
}

} // namespace

BlockReader::BlockReader(qint64 blocks, qint64 blockBytes, Read read)
    : m_blocks(blocks)
    , m_read(std::move(read))
{
    for (QByteArray &buffer : m_buffers)
        buffer.resize(blockBytes);
    m_thread = std::thread([this] { readOddBlocks(); });
}

BlockReader::~BlockReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_readerWakes.notify_all();
    m_thread.join();
}

void BlockReader::allowUpTo(qint64 end)
{
    {
        const std::lock_guard lock(m_mutex);
        m_allowed = end;
    }
    m_readerWakes.notify_all();
}

const char *BlockReader::waitFor(qint64 block)
{
    const qint64 index = oddIndex(block);
    std::unique_lock lock(m_mutex);
    m_callerWakes.wait(lock, [&] { return m_done > index || m_failed; });
    // Woken by a failure before this block was read: no bytes.
    if (m_done <= index)
        return nullptr;
    return m_buffers[index % Ahead].constData();
}

void BlockReader::release(qint64 block)
{
    {
        const std::lock_guard lock(m_mutex);
        m_released = oddIndex(block) + 1;
    }
    m_readerWakes.notify_all();
}

void BlockReader::readOddBlocks()
{
    std::unique_lock lock(m_mutex);
    for (qint64 index = 0;; ++index) {
        const qint64 block = 2 * index + 1;
        if (block >= m_blocks)
            return;
        m_readerWakes.wait(
            lock, [&] { return m_stop || (block < m_allowed && index < m_released + Ahead); });
        if (m_stop)
            return;
        // Unlocked while reading, so the caller can wait for, release and allow blocks meanwhile.
        lock.unlock();
        const bool read = m_read(block, m_buffers[index % Ahead].data());
        lock.lock();
        if (!read) {
            m_failed = true;
            m_callerWakes.notify_all();
            return;
        }
        m_done = index + 1;
        m_callerWakes.notify_all();
    }
}
