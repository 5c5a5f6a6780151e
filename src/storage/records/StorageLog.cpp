#include "storage/records/StorageLog.h"

#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

// Off on the console unless asked for (QT_LOGGING_RULES="velmora.storage.warning=true"):
// the file is the log, and a command already says its failure in its own message.
Q_LOGGING_CATEGORY(velmoraStorage, "velmora.storage", QtCriticalMsg)

namespace StorageLog {

namespace {

QByteArray lineFor(const QString &command, const QString &cause)
{
    // One line a failure: a cause of several lines (libpq's hints) is joined.
    QString text = QStringLiteral("%1  %2: %3")
                       .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                           command.simplified(), cause);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    text.replace(u'\n', QStringLiteral(" | "));
    text.replace(u'\r', u' ');
    return text.toUtf8() + '\n';
}

// Appends `line`, through the folder opened once and never through a link: on a shared folder
// a planted link would have the program write wherever it leads.
void append(const QByteArray &line)
{
    const FolderFiles::Folder folder = FolderFiles::openFolder(ProgramFolder::path());
    if (!folder.isOpen())
        return;
    QFile file;
    if (FolderFiles::openReadWrite(folder, FileName, file) == FolderFiles::Opened::Failed
        || !file.isOpen())
        return;
    if (file.size() + line.size() > MaxBytes) {
        file.close();
        if (!FolderFiles::replace(folder, FileName, OlderFileName))
            return;
        FolderFiles::openReadWrite(folder, FileName, file);
        if (!file.isOpen())
            return;
    }
    if (file.seek(file.size()))
        file.write(line);
}

} // namespace

void failure(const QString &command, const QString &cause)
{
    qCWarning(velmoraStorage, "%s: %s", qPrintable(command.simplified()), qPrintable(cause));
    // Two threads' lines never mix; another copy of the program appends on its own.
    static QMutex writing;
    const QMutexLocker locked(&writing);
    try {
        append(lineFor(command, cause));
    } catch (...) {
        // The log is a help, never a reason for a command to fail.
    }
}

} // namespace StorageLog
