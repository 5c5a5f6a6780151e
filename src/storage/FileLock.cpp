#include "FileLock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FileLock {
namespace {

#ifdef Q_OS_WIN
HANDLE handleOf(QFile &file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
}

// Windows locks keep readers out of the bytes they cover, so the lock covers one byte far
// past any archive's end instead of the records themselves.
constexpr DWORD LockOffsetHigh = 0x7FFFFFFF;

bool tryLock(QFile &file)
{
    OVERLAPPED where {};
    where.OffsetHigh = LockOffsetHigh;
    return LockFileEx(
        handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where);
}
#else
// Locks on the open file itself (Linux's open file description locks) where the system
// has them, so two archives open in one process exclude each other as two processes do;
// plain per-process record locks elsewhere.
#ifdef F_OFD_SETLK
constexpr int SetLock = F_OFD_SETLK;
#else
constexpr int SetLock = F_SETLK;
#endif

bool setLock(QFile &file, short type)
{
    struct flock whole
    {
    };
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0; // to the end of the file, however far it grows
    int result;
    do {
        result = ::fcntl(file.handle(), SetLock, &whole);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

bool tryLock(QFile &file)
{
    return setLock(file, F_WRLCK);
}
#endif

} // namespace

bool lockWhole(QFile &file, std::chrono::milliseconds timeout)
{
    // Polled rather than waited for in the system, so the wait has a limit on every
    // platform; a short random pause lets two waiting copies take turns.
    QElapsedTimer waited;
    waited.start();
    while (!tryLock(file)) {
        if (waited.elapsed() >= timeout.count())
            return false;
        QThread::usleep(500 + QRandomGenerator::global()->bounded(2000));
    }
    return true;
}

void unlock(QFile &file)
{
#ifdef Q_OS_WIN
    OVERLAPPED where {};
    where.OffsetHigh = LockOffsetHigh;
    UnlockFileEx(handleOf(file), 0, 1, 0, &where);
#else
    setLock(file, F_UNLCK);
#endif
}

bool syncData(QFile &file)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(handleOf(file));
#else
    int result;
    do {
        result = ::fdatasync(file.handle());
    } while (result == -1 && errno == EINTR);
    return result == 0;
#endif
}

} // namespace FileLock
