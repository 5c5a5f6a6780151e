#include "storage/platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace FileLock {
namespace {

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

} // namespace

bool tryLock(QFile &file)
{
    return setLock(file, F_WRLCK);
}

bool tryLockShared(QFile &file)
{
    return setLock(file, F_RDLCK);
}

void unlock(QFile &file)
{
    setLock(file, F_UNLCK);
}

bool readAt(QFile &file, qint64 offset, char *into, qint64 bytes)
{
    while (bytes > 0) {
        const ssize_t got = ::pread(file.handle(), into, size_t(bytes), off_t(offset));
        if (got == -1 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

bool syncData(QFile &file)
{
    int result;
    do {
        result = ::fdatasync(file.handle());
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

} // namespace FileLock
