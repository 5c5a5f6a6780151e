#include "storage/platform/FileLock.h"

#include <algorithm>

#include <io.h>
#include <windows.h>

namespace FileLock {
namespace {

HANDLE handleOf(QFile &file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
}

// Windows locks keep readers out of the bytes they cover, so the lock covers one byte far
// past any archive's end instead of the records themselves.
constexpr DWORD LockOffsetHigh = 0x7FFFFFFF;

} // namespace

bool tryLock(QFile &file)
{
    OVERLAPPED where {};
    where.OffsetHigh = LockOffsetHigh;
    return LockFileEx(
        handleOf(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where);
}

bool tryLockShared(QFile &file)
{
    // The same byte without the exclusive flag: readers share it, a writer waits.
    OVERLAPPED where {};
    where.OffsetHigh = LockOffsetHigh;
    return LockFileEx(handleOf(file), LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where);
}

void unlock(QFile &file)
{
    OVERLAPPED where {};
    where.OffsetHigh = LockOffsetHigh;
    UnlockFileEx(handleOf(file), 0, 1, 0, &where);
}

bool readAt(QFile &file, qint64 offset, char *into, qint64 bytes)
{
    // The offset goes with each read; reads on one handle from several threads are each
    // whole.
    while (bytes > 0) {
        OVERLAPPED where {};
        where.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
        where.OffsetHigh = DWORD(quint64(offset) >> 32);
        const DWORD wanted = DWORD(std::min<qint64>(bytes, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(file), into, wanted, &got, &where) || got == 0)
            return false;
        into += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

bool syncData(QFile &file)
{
    return FlushFileBuffers(handleOf(file));
}

} // namespace FileLock
