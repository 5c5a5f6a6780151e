/*
 * Prepares the process before any save: it ignores the file-size signal where the platform defines
 * one, and it sweeps the program folder for temporary copies left by interrupted saves. The sweep
 * builds one anchored pattern from the saved files' names and deletes only matching files older
 * than the given age.
 */
#include "Housekeeping.h"

#include "PasswordStore.h"
#include "storage/records/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>

namespace Housekeeping {

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int removeStaleCopies(const QString &folder, std::chrono::seconds age)
{
    // The files saved through a temporary copy, which takes the name of the file followed
    // by a dot and six letters or digits.
    const QStringList saved {QString::fromLatin1(FileNames::Settings), PasswordStore::FileName,
        QString::fromLatin1(FileNames::Logo), QString::fromLatin1(FileNames::SheetsExport),
        QString::fromLatin1(FileNames::DriversExport)};
    QStringList patterns;
    for (const QString &name : saved)
        patterns << QRegularExpression::escape(name);
    // Each name is escaped, so its dots match only dots. "Velmora.ini.Ab12Cd" matches, while
    // "Velmora.ini.bak" and "Velmora.ini.Ab12Cd7" do not.
    const QRegularExpression copy(
        QStringLiteral("^(%1)\\.[A-Za-z0-9]{6}$").arg(patterns.join(u'|')));

    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-age.count());
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (!copy.match(file.fileName()).hasMatch())
            continue;
        if (file.lastModified().toUTC() < before && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace Housekeeping
