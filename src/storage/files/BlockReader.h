#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Reads the odd blocks of a file (1, 3, 5, …) ahead on a thread of its own while the caller
// reads the even ones itself and goes through all of them in order: on two cores a scan
// then takes about half a read of the file plus the going through. The thread keeps a few
// blocks ahead and sleeps only when it is, so the caller seldom waits for a thread to be
// woken up (waking a sleeping core costs about as much as reading a block).
class BlockReader final
{
public:
    // Reads block `block` into `into` on the reader's thread; false when the read failed
    // or came back short.
    using Read = std::function<bool(qint64 block, char *into)>;

    BlockReader(qint64 blocks, qint64 blockBytes, Read read);
    // Waits for a read under way, then ends the thread.
    ~BlockReader();

    BlockReader(const BlockReader &) = delete;
    BlockReader &operator=(const BlockReader &) = delete;

    // Lets the thread read the odd blocks before `end`; it waits at that block until let on.
    void allowUpTo(qint64 end);
    // Waits for odd block `block` (allowed before); its bytes, or null when its read failed.
    // They stay valid until release(block).
    const char *waitFor(qint64 block);
    // The caller is done with odd block `block`: its buffer may take a later one.
    void release(qint64 block);

private:
    static constexpr int Ahead = 3;

    void readOddBlocks();

    const qint64 m_blocks;
    const Read m_read;
    QByteArray m_buffers[Ahead];

    std::mutex m_mutex;
    std::condition_variable m_readerWakes;
    std::condition_variable m_callerWakes;
    qint64 m_allowed = 0; // blocks before this may be read
    qint64 m_done = 0; // odd blocks read so far, counted from block 1
    qint64 m_released = 0; // odd blocks given back so far
    bool m_failed = false;
    bool m_stop = false;
    std::thread m_thread;
};
