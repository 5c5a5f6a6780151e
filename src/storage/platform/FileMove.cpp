/*
 * Carries out the file-system steps of a safety copy that QFile lacks: replacing a file with
 * another in one step, dropping cached pages, and flushing written data. Each function chooses its
 * system call at compile time: Windows uses MoveFileExW, retried while the file is in use, and a
 * flush per file; other systems use rename, posix_fadvise and, on Linux, one syncfs per volume.
 * The functions share no state.
 */
#include "storage/platform/FileMove.h"

#include "storage/platform/FileLock.h"

#include <QDir>

#ifdef Q_OS_WIN
#include "storage/platform/InUseWindows.h"

#include <string>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FileMove {

bool replace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    // Write-through: the move is on the disk when the call returns.
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    // A sharing or access refusal is retried every 20 ms for up to 5 seconds; any other error
    // fails at once.
    return FolderFiles::retriedWhileInUse([&] {
        return MoveFileExW(
            source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    });
#else
    // rename replaces an existing target in one step, but fails across file systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

void forgetCached(QFile &file)
{
#if defined(Q_OS_WIN) || !defined(POSIX_FADV_DONTNEED)
    Q_UNUSED(file);
#else
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
#endif
}

bool syncWritten(const QString &folder, const QStringList &files)
{
#ifdef Q_OS_LINUX
    Q_UNUSED(files);
    // The folder is opened only so syncfs has a descriptor on its volume, which flushes every
    // pending write there.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
#else
    Q_UNUSED(folder);
    for (const QString &path : files) {
        // Windows flushes only through a handle that may write.
        QFile file(path);
        // The first file that cannot be opened or flushed stops the loop, leaving later files
        // unflushed.
        if (!file.open(QIODevice::ReadWrite) || !FileLock::syncData(file))
            return false;
    }
    return true;
#endif
}

} // namespace FileMove
