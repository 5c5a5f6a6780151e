#include "storage/platform/FolderFiles.h"

#include "storage/platform/InUseWindows.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace FolderFiles {
namespace {

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Others may read and write what the program has open, as with the toolkit's own files.
constexpr DWORD Shared = FILE_SHARE_READ | FILE_SHARE_WRITE;

enum class Kind { File, Folder, Link, Other };

// What an open handle stands on. Opened with FILE_FLAG_OPEN_REPARSE_POINT, a link is the
// link itself; other reparse points (files kept by a cloud or deduplication service) are
// ordinary files to the user and answered as what they hold.
Kind kindOf(HANDLE handle)
{
    FILE_ATTRIBUTE_TAG_INFO tag {};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return Kind::Other;
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        && (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK
            || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
        return Kind::Link;
    if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Kind::Folder;
    return GetFileType(handle) == FILE_TYPE_DISK ? Kind::File : Kind::Other;
}

bool sameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION first {};
    BY_HANDLE_FILE_INFORMATION second {};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second)
        && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
        && first.nFileIndexHigh == second.nFileIndexHigh
        && first.nFileIndexLow == second.nFileIndexLow;
}

// Opens `path` without following a link at it. A reparse point that is no link is opened
// again the usual way, so the service behind it hands over its content, and kept only
// when that second handle is the very same file.
HANDLE openNoFollow(const std::wstring &path, DWORD access, DWORD disposition, Kind &kind)
{
    HANDLE handle = CreateFileW(path.c_str(), access, Shared, nullptr, disposition,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    kind = kindOf(handle);
    FILE_ATTRIBUTE_TAG_INFO tag {};
    if (kind == Kind::File
        && GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)
        && (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        HANDLE followed = CreateFileW(
            path.c_str(), access, Shared, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool same = followed != INVALID_HANDLE_VALUE && sameFile(handle, followed);
        CloseHandle(handle);
        if (!same) {
            if (followed != INVALID_HANDLE_VALUE)
                CloseHandle(followed);
            kind = Kind::Other;
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        handle = followed;
    }
    return handle;
}

// Hands `handle` over to `file`, which closes it from then on.
bool adopt(HANDLE handle, QFile &file, QIODevice::OpenMode mode)
{
    const int flags = _O_BINARY | (mode == QIODevice::ReadOnly ? _O_RDONLY : 0);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        return false;
    }
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    _close(fd);
    return false;
}

} // namespace

void close(qintptr handle)
{
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

namespace {

// The folder at `path` opened with `flags`, or none when what is there is not a folder.
// Without FILE_SHARE_DELETE: while it is open the folder can be neither renamed nor
// removed, so its path keeps leading to it.
Folder openAsFolder(const QString &path, DWORD flags)
{
    HANDLE handle = CreateFileW(native(path).c_str(), FILE_LIST_DIRECTORY, Shared, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    if (kindOf(handle) != Kind::Folder) {
        CloseHandle(handle);
        return {};
    }
    return Folder(reinterpret_cast<qintptr>(handle), path);
}

} // namespace

Folder openFolder(const QString &path)
{
    return openAsFolder(path, 0);
}

Folder openSubfolder(const Folder &parent, const QString &name)
{
    if (!parent.isOpen())
        return {};
    const QString path = parent.filePath(name);
    const std::wstring wide = native(path);
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    // The link itself, never what it leads to: a link is no folder of ours.
    return openAsFolder(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

Entry entryAt(const Folder &folder, const QString &name)
{
    Kind kind = Kind::Other;
    HANDLE handle = CreateFileW(native(folder.filePath(name)).c_str(), FILE_READ_ATTRIBUTES,
        Shared | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::Missing
                                                                              : Entry::Other;
    }
    kind = kindOf(handle);
    CloseHandle(handle);
    switch (kind) {
    case Kind::Link:
        return Entry::Link;
    case Kind::File:
        return Entry::File;
    default:
        return Entry::Other;
    }
}

Opened openReadWrite(const Folder &folder, const QString &name, QFile &file)
{
    const std::wstring path = native(folder.filePath(name));
    constexpr DWORD Access = GENERIC_READ | GENERIC_WRITE;
    for (int attempt = 0; attempt < 10; ++attempt) {
        Kind kind = Kind::Other;
        HANDLE handle = openNoFollow(path, Access, OPEN_EXISTING, kind);
        bool created = false;
        if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
            // CREATE_NEW makes nothing where anything stands, a link included.
            handle = openNoFollow(path, Access, CREATE_NEW, kind);
            if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
                continue;
            created = handle != INVALID_HANDLE_VALUE;
        }
        if (handle == INVALID_HANDLE_VALUE)
            return Opened::Failed;
        if (kind != Kind::File) {
            CloseHandle(handle);
            return kind == Kind::Link ? Opened::Link : Opened::Failed;
        }
        if (!adopt(handle, file, QIODevice::ReadWrite))
            return Opened::Failed;
        return created ? Opened::Created : Opened::Existing;
    }
    return Opened::Failed;
}

ReadOpened openForReadingAt(const Folder &folder, const QString &name, QFile &file)
{
    Kind kind = Kind::Other;
    HANDLE handle = openNoFollow(native(folder.filePath(name)), GENERIC_READ, OPEN_EXISTING, kind);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadOpened::Missing
                                                                              : ReadOpened::Failed;
    }
    if (kind != Kind::File) {
        CloseHandle(handle);
        return kind == Kind::Link ? ReadOpened::Link : ReadOpened::Failed;
    }
    return adopt(handle, file, QIODevice::ReadOnly) ? ReadOpened::File : ReadOpened::Failed;
}

bool openForReading(const QString &path, QFile &file)
{
    HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_READ, Shared | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (kindOf(handle) != Kind::File) {
        CloseHandle(handle);
        return false;
    }
    return adopt(handle, file, QIODevice::ReadOnly);
}

bool createNew(const Folder &folder, const QString &name, const QString &like, QFile &file)
{
    // A file the user made read-only is not replaced behind his back.
    const DWORD old = GetFileAttributesW(native(folder.filePath(like)).c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY)
        && !(old & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    Kind kind = Kind::Other;
    HANDLE handle = openNoFollow(native(folder.filePath(name)), GENERIC_WRITE, CREATE_NEW, kind);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (kind != Kind::File) {
        CloseHandle(handle);
        return false;
    }
    return adopt(handle, file, QIODevice::WriteOnly);
}

bool replace(const Folder &folder, const QString &from, const QString &to)
{
    const std::wstring source = native(folder.filePath(from));
    const std::wstring target = native(folder.filePath(to));
    constexpr DWORD Flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(source.c_str(), target.c_str(), Flags))
        return true;
    // A link to a folder (or a junction) is not replaced by a rename: it is removed first,
    // which never touches what it leads to.
    if (entryAt(folder, to) != Entry::Link || !RemoveDirectoryW(target.c_str()))
        return false;
    return MoveFileExW(source.c_str(), target.c_str(), Flags);
}

bool isAt(const Folder &folder, const QString &name, const QFile &file)
{
    const intptr_t open = _get_osfhandle(file.handle());
    if (open == -1)
        return false;
    HANDLE there = CreateFileW(native(folder.filePath(name)).c_str(), FILE_READ_ATTRIBUTES,
        Shared | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (there == INVALID_HANDLE_VALUE)
        return false;
    const bool same = sameFile(reinterpret_cast<HANDLE>(open), there);
    CloseHandle(there);
    return same;
}

bool remove(const Folder &folder, const QString &name)
{
    const std::wstring path = native(folder.filePath(name));
    return retriedWhileInUse([&] { return DeleteFileW(path.c_str()); });
}

namespace {

constexpr int MaxDepth = 64;

// Removes the file, link or folder at `path`. A link or a junction is removed itself
// (RemoveDirectoryW and DeleteFileW never follow one); a folder is emptied while a handle
// without FILE_SHARE_DELETE keeps it from being renamed or swapped for a link.
bool removeTreeAt(const std::wstring &path, int depth)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str())
                                                       : DeleteFileW(path.c_str());
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileW(path.c_str());
    if (depth > MaxDepth)
        return false;
    HANDLE held = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, Shared, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        return false;
    if (kindOf(held) != Kind::Folder) {
        CloseHandle(held);
        return false;
    }
    bool all = true;
    WIN32_FIND_DATAW found {};
    HANDLE search = FindFirstFileExW(
        (path + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring child(found.cFileName);
            if (child != L"." && child != L"..")
                all = removeTreeAt(path + L'\\' + child, depth + 1) && all;
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    CloseHandle(held);
    return all && RemoveDirectoryW(path.c_str());
}

} // namespace

bool removeTree(const Folder &folder, const QString &name)
{
    return folder.isOpen() && !name.isEmpty() && removeTreeAt(native(folder.filePath(name)), 0);
}

std::vector<QByteArray> untextedNames(const Folder &folder)
{
    Q_UNUSED(folder);
    return {};
}

bool moveUntexted(const Folder &from, const Folder &to, const QByteArray &name)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    Q_UNUSED(name);
    return false;
}

bool makeFolder(const Folder &folder, const QString &name)
{
    // Fails where anything stands, a link or a junction included.
    return folder.isOpen() && CreateDirectoryW(native(folder.filePath(name)).c_str(), nullptr);
}

bool sync(const Folder &folder)
{
    Q_UNUSED(folder);
    return true;
}

} // namespace FolderFiles
