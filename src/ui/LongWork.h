#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

class QWidget;

// Long work (a copy, a restore, the move to the server) run on a thread of its own while
// the window's thread goes on painting and running its timers. Work that lasts longer than
// half a second shows a progress window saying what it does, with "Interrompi" while
// stopping would leave nothing half-done. The work shows nothing itself: its outcome, or
// the exception it ended with, comes back to the caller on the window's thread.
namespace LongWork {

// What the work tells the window, from its own thread; read by the window's thread.
class Status
{
public:
    // What it does now ("Copia di Velmora.pro…") and `done` of `total` bytes of it (a
    // `total` of 0: it cannot tell); `stoppable` false while stopping would leave something
    // half-done.
    void set(const QString &doing, qint64 done, qint64 total, bool stoppable);
    // True once the user asked the work to stop.
    bool stopRequested() const { return m_stop.load(); }

    struct Seen
    {
        QString doing;
        qint64 done = 0;
        qint64 total = 0;
        bool stoppable = false;
    };
    Seen seen() const;
    void requestStop() { m_stop.store(true); }

private:
    mutable std::mutex m_mutex;
    Seen m_seen;
    std::atomic<bool> m_stop {false};
};

// Runs `work` on a thread of its own and returns when it ended, the window's thread
// running its events meanwhile (user input waits until the progress window stands, which
// then keeps it from the other windows). An exception the work ends with is thrown again
// here. `title` is the progress window's title.
void run(QWidget *parent, const QString &title, const std::function<void(Status &)> &work);

// How long work runs before its progress window shows; returns the wait set before.
std::chrono::milliseconds setShowAfter(std::chrono::milliseconds wait);

// "12,3 MB", the count the progress window gives.
QString bytesText(qint64 bytes);

} // namespace LongWork
