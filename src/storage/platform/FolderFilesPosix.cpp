#include "storage/platform/FolderFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace FolderFiles {
namespace {

QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
}

template<typename Call> int retried(Call call)
{
    int result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

int dirOf(const Folder &folder)
{
    return int(folder.handle());
}

// True when `fd` is a regular file; its reads and writes then wait again as usual. It was
// opened without waiting, since opening a pipe waits for a writer at the other end.
bool regularOnly(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Hands `fd` over to `file`, which closes it from then on.
bool adopt(int fd, QFile &file, QIODevice::OpenMode mode)
{
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

} // namespace

void close(qintptr handle)
{
    ::close(int(handle));
}

Folder openFolder(const QString &path)
{
    const QByteArray name = native(path);
    const int fd
        = retried([&] { return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    return fd < 0 ? Folder() : Folder(fd, path);
}

Folder openSubfolder(const Folder &parent, const QString &name)
{
    if (!parent.isOpen())
        return {};
    const QByteArray bytes = native(name);
    // Anything already at the name (a link too) is left to the open below to judge.
    if (::mkdirat(dirOf(parent), bytes.constData(), 0777) != 0 && errno != EEXIST)
        return {};
    const int fd = retried([&] {
        return ::openat(
            dirOf(parent), bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    return fd < 0 ? Folder() : Folder(fd, parent.filePath(name));
}

Entry entryAt(const Folder &folder, const QString &name)
{
    struct stat status;
    if (::fstatat(dirOf(folder), native(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Entry::Missing : Entry::Other;
    if (S_ISLNK(status.st_mode))
        return Entry::Link;
    return S_ISREG(status.st_mode) ? Entry::File : Entry::Other;
}

Opened openReadWrite(const Folder &folder, const QString &name, QFile &file)
{
    const QByteArray bytes = native(name);
    constexpr int Flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Another copy of the program may create the file between the two opens; then it is
    // opened again as it stands.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = retried([&] { return ::openat(dirOf(folder), bytes.constData(), Flags); });
        bool created = false;
        if (fd < 0 && errno == ENOENT) {
            fd = retried([&] {
                return ::openat(dirOf(folder), bytes.constData(), Flags | O_CREAT | O_EXCL, 0666);
            });
            if (fd < 0 && errno == EEXIST)
                continue;
            created = fd >= 0;
        }
        // O_NOFOLLOW answers a link at the name with ELOOP.
        if (fd < 0)
            return errno == ELOOP ? Opened::Link : Opened::Failed;
        if (!regularOnly(fd)) {
            ::close(fd);
            return Opened::Failed;
        }
        if (!adopt(fd, file, QIODevice::ReadWrite))
            return Opened::Failed;
        return created ? Opened::Created : Opened::Existing;
    }
    return Opened::Failed;
}

ReadOpened openForReadingAt(const Folder &folder, const QString &name, QFile &file)
{
    const QByteArray bytes = native(name);
    const int fd = retried([&] {
        return ::openat(
            dirOf(folder), bytes.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadOpened::Missing;
        // O_NOFOLLOW answers a link at the name with ELOOP.
        return errno == ELOOP ? ReadOpened::Link : ReadOpened::Failed;
    }
    if (!regularOnly(fd)) {
        ::close(fd);
        return ReadOpened::Failed;
    }
    return adopt(fd, file, QIODevice::ReadOnly) ? ReadOpened::File : ReadOpened::Failed;
}

bool openForReading(const QString &path, QFile &file)
{
    const QByteArray bytes = native(path);
    const int fd
        = retried([&] { return ::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0)
        return false;
    if (!regularOnly(fd)) {
        ::close(fd);
        return false;
    }
    return adopt(fd, file, QIODevice::ReadOnly);
}

bool createNew(const Folder &folder, const QString &name, const QString &like, QFile &file)
{
    struct stat old;
    const bool replacing
        = ::fstatat(dirOf(folder), native(like).constData(), &old, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(old.st_mode);
    // A file the user may not write is not replaced behind his back either.
    if (replacing && ::faccessat(dirOf(folder), native(like).constData(), W_OK, AT_EACCESS) != 0)
        return false;
    const QByteArray bytes = native(name);
    const int fd = retried([&] {
        return ::openat(dirOf(folder), bytes.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    if (fd < 0)
        return false;
    if (replacing)
        ::fchmod(fd, old.st_mode & 07777);
    return adopt(fd, file, QIODevice::WriteOnly);
}

bool replace(const Folder &folder, const QString &from, const QString &to)
{
    return ::renameat(
               dirOf(folder), native(from).constData(), dirOf(folder), native(to).constData())
        == 0;
}

bool isAt(const Folder &folder, const QString &name, const QFile &file)
{
    struct stat open;
    struct stat there;
    return ::fstat(file.handle(), &open) == 0
        && ::fstatat(dirOf(folder), native(name).constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
        && open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

bool remove(const Folder &folder, const QString &name)
{
    return ::unlinkat(dirOf(folder), native(name).constData(), 0) == 0;
}

namespace {

// Below this depth a tree is no copy the program made: left as it is rather than recursing
// without end.
constexpr int MaxDepth = 64;

bool removeTreeAt(int dir, const QByteArray &name, int depth)
{
    // unlinkat without AT_REMOVEDIR takes a file or a link itself, never what it leads to.
    if (::unlinkat(dir, name.constData(), 0) == 0 || errno == ENOENT)
        return true;
    if ((errno != EISDIR && errno != EPERM) || depth > MaxDepth)
        return false;
    // Opened without following a link: swapped in meanwhile, a link is never entered.
    const int fd = retried([&] {
        return ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0)
        return false;
    DIR *listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return false;
    }
    // The names first, then the removals: a listing changed while it is read may skip some.
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray child(entry->d_name);
        if (child != "." && child != "..")
            names.push_back(child);
    }
    bool all = true;
    for (const QByteArray &child : names)
        all = removeTreeAt(::dirfd(listing), child, depth + 1) && all;
    ::closedir(listing);
    return all && (::unlinkat(dir, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

} // namespace

bool removeTree(const Folder &folder, const QString &name)
{
    return folder.isOpen() && !name.isEmpty() && removeTreeAt(dirOf(folder), native(name), 0);
}

std::vector<QByteArray> untextedNames(const Folder &folder)
{
    std::vector<QByteArray> names;
    if (!folder.isOpen())
        return names;
    const int fd = ::dup(dirOf(folder));
    DIR *listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!listing) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    ::rewinddir(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (QFile::encodeName(QFile::decodeName(name)) != name)
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

bool moveUntexted(const Folder &from, const Folder &to, const QByteArray &name)
{
    if (!from.isOpen() || !to.isOpen())
        return false;
    // Never over an entry already there: renameat itself would replace it.
    struct stat there;
    if (::fstatat(dirOf(to), name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    return ::renameat(dirOf(from), name.constData(), dirOf(to), name.constData()) == 0;
}

bool makeFolder(const Folder &folder, const QString &name)
{
    return folder.isOpen() && ::mkdirat(dirOf(folder), native(name).constData(), 0777) == 0;
}

bool sync(const Folder &folder)
{
    return retried([&] { return ::fsync(dirOf(folder)); }) == 0;
}

} // namespace FolderFiles
