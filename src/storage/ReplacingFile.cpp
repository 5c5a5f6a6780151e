#include "ReplacingFile.h"

#include <QDir>
#include <QFileInfo>

bool ReplacingFile::open(OpenMode mode)
{
    if (!dropLink(fileName())) {
        setErrorString(QStringLiteral("Cannot replace the link %1").arg(fileName()));
        return false;
    }
    return QSaveFile::open(mode);
}

bool ReplacingFile::isLink(const QString &path)
{
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    // A shortcut (.lnk) is an ordinary file to the file system: only real links and
    // junctions send a write elsewhere.
    return info.isSymbolicLink() || info.isJunction();
#else
    return info.isSymLink();
#endif
}

bool ReplacingFile::dropLink(const QString &path)
{
    if (!isLink(path))
        return true;
    // Removing a link never touches its target; a link to a folder is removed as a folder
    // on Windows.
    return QFile::remove(path) || QDir().rmdir(path) || !isLink(path);
}
