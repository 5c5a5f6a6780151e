#include "storage/platform/FileLock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

// The calls themselves are in one file per platform (FileLockPosix.cpp, FileLockWindows.cpp),
// chosen by the build; the wait for the lock is the same everywhere.
namespace FileLock {
namespace {

// Polled rather than waited for in the system, so the wait has a limit on every platform;
// a short random pause lets two waiting copies take turns.
bool waitFor(QFile &file, std::chrono::milliseconds timeout, bool (*attempt)(QFile &))
{
    QElapsedTimer waited;
    waited.start();
    while (!attempt(file)) {
        if (waited.elapsed() >= timeout.count())
            return false;
        QThread::usleep(500 + QRandomGenerator::global()->bounded(2000));
    }
    return true;
}

} // namespace

bool lockWhole(QFile &file, std::chrono::milliseconds timeout)
{
    return waitFor(file, timeout, tryLock);
}

bool lockShared(QFile &file, std::chrono::milliseconds timeout)
{
    return waitFor(file, timeout, tryLockShared);
}

} // namespace FileLock
