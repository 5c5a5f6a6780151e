#include "StartFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace StartFolders {
namespace {

// For this run only: the next start begins in the documents folder again.
QHash<Dialog, QString> &lastUsed()
{
    static QHash<Dialog, QString> folders;
    return folders;
}

} // namespace

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString folderFor(Dialog dialog)
{
    // A folder removed since it was used is no place to start.
    const QString last = lastUsed().value(dialog);
    return !last.isEmpty() && QDir(last).exists() ? last : documentsFolder();
}

void remember(Dialog dialog, const QString &file)
{
    if (!file.isEmpty())
        lastUsed().insert(dialog, QFileInfo(file).absolutePath());
}

} // namespace StartFolders
