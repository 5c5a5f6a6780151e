#pragma once

#include <QString>

#include <utility>
#include <vector>

class QFile;

// The platform calls behind every file the program writes. On a shared folder anybody may
// plant a symbolic link, or keep exchanging a file with one, so no check made before an open
// can be trusted: a folder is opened once and its files are opened, created and renamed
// relative to that open folder, never following a link at the moment of opening. One
// implementation per platform (FolderFilesPosix.cpp, FolderFilesWindows.cpp).
namespace FolderFiles {

// Closes a folder's handle.
void close(qintptr handle);

// An open folder. While it is open the names below resolve inside this very folder, even
// when the folder's path is meanwhile made to lead elsewhere.
class Folder final
{
public:
    Folder() = default;
    ~Folder()
    {
        if (isOpen())
            close(m_handle);
    }
    Folder(Folder &&other) noexcept
        : m_handle(std::exchange(other.m_handle, Closed))
        , m_path(std::move(other.m_path))
    {
    }
    Folder &operator=(Folder &&other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        std::swap(m_path, other.m_path);
        return *this;
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool isOpen() const { return m_handle != Closed; }
    // The path it was opened at, for messages and for reading.
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + u'/' + name; }

    // The platform's handle: a file descriptor, or a Windows HANDLE.
    qintptr handle() const { return m_handle; }

    static constexpr qintptr Closed = -1;
    Folder(qintptr handle, const QString &path)
        : m_handle(handle)
        , m_path(path)
    {
    }

private:
    qintptr m_handle = Closed;
    QString m_path;
};

// The folder at `path`, following links on the way: it is where the program was put. Not
// open when there is no such folder.
Folder openFolder(const QString &path);

// The folder `name` inside `parent`, created when missing. Not open when `name` is a link
// (dangling or not) or anything but a folder.
Folder openSubfolder(const Folder &parent, const QString &name);

// What stands at `name` of `folder`, without following a link.
enum class Entry { Missing, File, Link, Other };
Entry entryAt(const Folder &folder, const QString &name);

enum class Opened {
    Existing, // the file was there
    Created, // nothing was there: an empty file was made
    Link, // a link (dangling or not) stands at the name: nothing was opened
    Failed, // anything else, also a name that is no regular file (a pipe, a folder)
};

// Opens `name` of `folder` for reading and writing, creating it empty when missing, never
// through a link, and only when it is a regular file.
Opened openReadWrite(const Folder &folder, const QString &name, QFile &file);

enum class ReadOpened {
    File, // a regular file, open for reading
    Missing, // nothing stands at the name
    Link, // a link (dangling or not) stands at the name: nothing was opened
    Failed, // anything else, also a name that is no regular file (a pipe, a folder)
};

// Opens the existing file `name` of `folder` for reading, never through a link and only when
// it is a regular file: the very file a replacement made in the same folder then replaces.
ReadOpened openForReadingAt(const Folder &folder, const QString &name, QFile &file);

// Opens `path` for reading, following a link (a linked file is read as it is). False, with
// nothing opened, for anything but a regular file: a pipe or a device is never waited on.
bool openForReading(const QString &path, QFile &file);

// Makes the new file `name` in `folder` for writing; false when anything at all stands at
// that name already (a link included). It takes the permissions of `like` when that is a
// regular file of the folder, so a replacement keeps the old file's.
bool createNew(const Folder &folder, const QString &name, const QString &like, QFile &file);

// Renames `from` to `to` inside `folder`, replacing whatever `to` is: a link at `to` is
// itself replaced, never followed.
bool replace(const Folder &folder, const QString &from, const QString &to);

bool remove(const Folder &folder, const QString &name);

// True when `name` of `folder` (not followed when a link) is the very file `file` has open:
// false once another file was renamed into its place.
bool isAt(const Folder &folder, const QString &name, const QFile &file);

// Removes `name` of `folder`, and when it is a folder everything below it, never following
// a link: a link met anywhere, `name` included, is removed itself and what it leads to is
// left alone. True when nothing is left at the name.
bool removeTree(const Folder &folder, const QString &name);

// The names in `folder` that are no valid text in the system's encoding (a file named by
// another program in another encoding): the toolkit's listings leave them out, and its
// paths cannot name them. As the system has them, byte for byte. Windows names are all
// text: none there.
std::vector<QByteArray> untextedNames(const Folder &folder);

// Renames the entry `name` (bytes as untextedNames() gives them) of `from` to the same name
// in `to`, never replacing anything there.
bool moveUntexted(const Folder &from, const Folder &to, const QByteArray &name);

// Makes the new, empty folder `name` in `folder`; false when anything at all (a link
// included) stands at that name already.
bool makeFolder(const Folder &folder, const QString &name);

// Writes the folder's list of files to the disk, so a file just created or renamed there is
// found after a power cut. Nothing to do where the system keeps no such list apart (Windows).
bool sync(const Folder &folder);

} // namespace FolderFiles
