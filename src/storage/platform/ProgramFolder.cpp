/*
 * Resolves the program folder from one static override, and falls back to the executable's folder
 * while that override is empty.
 */
#include "storage/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace ProgramFolder {
namespace {
QString &overridePath()
{
    static QString folder;
    return folder;
}
} // namespace

QString path()
{
    const QString &folder = overridePath();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString filePath(const QString &fileName)
{
    return QDir(path()).filePath(fileName);
}

QString setPath(const QString &folder)
{
    // Hands back the previous override, so a caller can put it back.
    return std::exchange(overridePath(), folder);
}

} // namespace ProgramFolder
