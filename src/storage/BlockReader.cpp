/*
 * Two reader threads, one for each block of a round, share one mutex and two condition variables.
 * start() publishes a round and wakes them. Each thread reads its block with the lock released,
 * and the second to finish wakes wait().
 */
#include "BlockReader.h"

BlockReader::BlockReader(qint64 blocks, qint64 blockBytes, Read read)
    : m_blocks(blocks)
    , m_blockBytes(blockBytes)
    , m_read(std::move(read))
{
    for (auto &round : m_buffers)
        for (QByteArray &buffer : round)
            buffer.resize(blockBytes);
    for (int side = 0; side < 2; ++side)
        m_threads[side] = std::thread([this, side] { readBlocks(side); });
}

BlockReader::~BlockReader()
{
    {
        std::unique_lock lock(m_mutex);
        // m_finished starts at 2, so with no round started this returns at once. Otherwise the
        // threads finish writing the buffers before they are stopped.
        m_done.wait(lock, [this] { return m_finished == 2; });
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void BlockReader::start(qint64 round)
{
    {
        const std::lock_guard lock(m_mutex);
        m_round = round;
        m_finished = 0;
        m_failed = false;
    }
    m_work.notify_all();
}

bool BlockReader::wait()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished == 2; });
    return !m_failed;
}

const char *BlockReader::block(qint64 block) const
{
    if (block < 0 || block >= m_blocks)
        return nullptr;
    // Round r lives in buffer pair r % 2, the same pair readBlocks() fills for it.
    return m_buffers[(block / 2) % 2][block % 2].constData();
}

void BlockReader::readBlocks(int side)
{
    // Matches the initial m_round of -1, so the thread sleeps until the first start().
    qint64 done = -1;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [&] { return m_stop || m_round != done; });
        if (m_stop)
            return;
        done = m_round;
        const qint64 block = 2 * done + side;
        lock.unlock();
        // A block past the end counts as read: with 5 blocks, round 2 reads block 4 and skips
        // block 5.
        const bool read = block >= m_blocks || m_read(block, m_buffers[done % 2][side].data());
        lock.lock();
        m_failed = m_failed || !read;
        if (++m_finished == 2)
            m_done.notify_all();
    }
}
