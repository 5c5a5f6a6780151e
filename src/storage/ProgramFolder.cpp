/*
 * Resolves the program folder and files in it: the executable's folder, unless setPath stored a
 * non-empty override, which later path and filePath calls then use.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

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

void setPath(const QString &folder)
{
    overridePath() = folder;
}

} // namespace ProgramFolder
