#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Reads the blocks of a file two at a time, on two threads of its own, while the caller
// goes through the blocks read before: a scan then takes about half of one read of the
// file on a machine with two cores, instead of a whole read and then the matching.
// Round r is blocks 2r and 2r + 1; each round has its own pair of buffers, so the caller
// may use round r while round r + 1 is read.
class BlockReader final
{
public:
    // Reads block `block` into `into`, on a reader thread, two at once; false when the read
    // failed or came back short.
    using Read = std::function<bool(qint64 block, char *into)>;

    BlockReader(qint64 blocks, qint64 blockBytes, Read read);
    // Waits for a read under way, then ends the threads.
    ~BlockReader();

    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    qint64 rounds() const { return (m_blocks + 1) / 2; }
    // Starts reading `round`; the round started before must have been waited for.
    void start(qint64 round);
    // Waits for the round started last; false when one of its reads failed.
    bool wait();
    // The bytes of block `block`, once its round has been waited for; null past the end.
    const char *block(qint64 block) const;

private:
    void readBlocks(int side);

    const qint64 m_blocks;
    const qint64 m_blockBytes;
    const Read m_read;
    QByteArray m_buffers[2][2];

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    qint64 m_round = -1;
    int m_finished = 2;
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_threads[2];
};
