#pragma once

#include <QFile>

#include <chrono>

// The few calls an archive file needs beyond what QFile offers: an exclusive lock on the
// whole file, a read at a given place that threads can share, and a flush to the disk
// itself.
namespace FileLock {

// Waits up to `timeout` for an exclusive lock on the whole of the open `file`; false when
// it could not be had. The lock only keeps out others who lock too: readers are never
// held up. On POSIX systems it is an fcntl record lock, which file servers (NFS, SMB)
// pass on to the other machines; no lock file is ever made beside the archive.
bool lockWhole(QFile &file, std::chrono::milliseconds timeout);

// One attempt at that lock, without waiting: false when another holds it.
bool tryLock(QFile &file);

// Waits up to `timeout` for a shared lock on the whole of the open `file`, the readers'
// lock: several readers hold it at once, and while any does no writer gets the exclusive
// lock, so nothing read is half old and half new. Never take it over the exclusive lock of
// the same file: it would give that lock up.
bool lockShared(QFile &file, std::chrono::milliseconds timeout);

// One attempt at the shared lock, without waiting.
bool tryLockShared(QFile &file);

// Gives either lock back; closing the file does so as well.
void unlock(QFile &file);

// Reads `bytes` bytes at `offset` of the open `file` into `into`, without using QFile's
// position or buffer, so several threads may read one file at once. False unless every
// byte was read (the file ended before, or the read failed).
bool readAt(QFile &file, qint64 offset, char *into, qint64 bytes);

// Writes the file's data through the system's cache to the disk, so that what was
// reported as saved survives a power cut. False when the disk reports a failure.
bool syncData(QFile &file);

} // namespace FileLock
