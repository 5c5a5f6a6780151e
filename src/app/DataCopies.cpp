#include "DataCopies.h"

#include "Crypt.h"
#include "PasswordStore.h"

#include "storage/files/IniFile.h"
#include "storage/platform/FileLock.h"
#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/FileNames.h"
#include "ui/Formats.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace DataCopies {
namespace {

QString settingsFile()
{
    return ProgramFolder::filePath(SafetyCopy::SettingsFile);
}

// In the copies' folder: the name of the last copy made there by this program and the mark
// of the data it holds, so leaving without a change since makes no copy again. Held locked
// while a copy on leaving is made, so two are never made at once.
const QString LastCopyFile = QString::fromLatin1(FileNames::LastCopy);

QByteArray lastCopyText(const QString &copyFolder, const QByteArray &stamp)
{
    return QFileInfo(copyFolder).fileName().toUtf8() + '\n' + stamp;
}

// Opens the record of the last copy in `parent`, never through a link.
bool openLastCopy(const FolderFiles::Folder &parent, QFile &file)
{
    if (!parent.isOpen())
        return false;
    const FolderFiles::Opened opened = FolderFiles::openReadWrite(parent, LastCopyFile, file);
    return opened == FolderFiles::Opened::Existing || opened == FolderFiles::Opened::Created;
}

void writeLastCopy(QFile &file, const QString &copyFolder, const QByteArray &stamp)
{
    // Only a hint: a record that cannot be written makes the next copy on leaving anyway.
    if (file.resize(0) && file.seek(0))
        file.write(lastCopyText(copyFolder, stamp));
    file.flush();
}

bool isCopiesFolder(const QString &parent)
{
    const QString folder = readSettings().folder;
    return !folder.isEmpty()
        && QDir::cleanPath(QDir(folder).absolutePath())
        == QDir::cleanPath(QDir(parent).absolutePath());
}

QString counted(qint64 count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

} // namespace

Settings readSettings()
{
    Settings settings;
    try {
        settings.folder = IniFile::readText(settingsFile(), Section, FolderKey);
        bool number = false;
        const int keep = IniFile::readText(settingsFile(), Section, KeepKey).toInt(&number);
        if (number && keep > 0)
            settings.keep = keep;
    } catch (const SettingsReadError &) {
        // A settings file too large to be the program's: no copies are set.
    }
    return settings;
}

void writeSettings(const Settings &settings)
{
    IniFile::writeTexts(settingsFile(),
        {{Section, FolderKey, settings.folder},
            {Section, KeepKey, QString::number(settings.keep)}});
}

SafetyCopy::CopyResult copyInto(const QString &parent, const SafetyCopy::Progress &progress)
{
    const QString target
        = QDir(parent).filePath(SafetyCopy::copyName(QDateTime::currentDateTime()));
    // Taken before the copy: a save made while it runs makes the next copy on leaving.
    const QByteArray stamp = SafetyCopy::dataStamp(ProgramFolder::path());
    SafetyCopy::CopyResult result = SafetyCopy::copyOut(ProgramFolder::path(), target, progress);
    QFile last;
    if (isCopiesFolder(parent) && openLastCopy(FolderFiles::openFolder(parent), last))
        writeLastCopy(last, result.folder, stamp);
    return result;
}

QString undoParent()
{
    const Settings settings = readSettings();
    if (!settings.folder.isEmpty() && QFileInfo(settings.folder).isDir())
        return settings.folder;
    const QString own = ProgramFolder::filePath(QString::fromLatin1(FileNames::CopiesFolder));
    QDir().mkpath(own);
    return own;
}

bool storeReadable(const QString &file)
{
    try {
        const QString value = IniFile::readText(file, PasswordStore::Section, PasswordStore::Key);
        return !PasswordStore::deciphered(value).isEmpty();
    } catch (const SettingsReadError &) {
        return false;
    } catch (const Crypt::ConversionError &) {
        return false;
    }
}

SafetyCopy::RestoreResult restoreFrom(const QString &folder, const SafetyCopy::Progress &progress)
{
    // The copies' own settings belong to this PC, not to the data: an old PC's folder
    // would otherwise send this PC's copies to a drive it may not have.
    SafetyCopy::RestoreSetup setup;
    setup.undoParent = undoParent();
    setup.storeReadable = &storeReadable;
    try {
        for (const QString &key : {FolderKey, KeepKey})
            setup.keptSettings.push_back(
                {Section, key, IniFile::readText(settingsFile(), Section, key)});
    } catch (const SettingsReadError &) {
        setup.keptSettings.clear();
    }
    setup.progress = progress;
    return SafetyCopy::restore(folder, ProgramFolder::path(), setup);
}

SafetyCopy::RestoreResult moveProgramFolderToServer(
    const QString &connection, const SafetyCopy::Progress &progress)
{
    SafetyCopy::RestoreSetup setup;
    setup.undoParent = undoParent();
    setup.progress = progress;
    setup.copyInUse = true;
    return SafetyCopy::restoreToServer(
        ProgramFolder::path(), connection, ProgramFolder::path(), setup);
}

QString copyOnLeaving(const QDate &today)
{
    const Settings settings = readSettings();
    if (settings.folder.isEmpty())
        return {};
    QFile last;
    if (openLastCopy(FolderFiles::openFolder(settings.folder), last)
        && !FileLock::lockWhole(last, std::chrono::milliseconds(0)))
        return {}; // another copy of the program is making its copy on leaving right now
    const QByteArray stamp = SafetyCopy::dataStamp(ProgramFolder::path());
    const QList<SafetyCopy::CopyInfo> copies = SafetyCopy::listCopies(settings.folder);
    // At least one copy a day, and one whenever the data changed since the last.
    const bool unchanged = !copies.isEmpty() && !stamp.isEmpty() && last.isOpen()
        && last.readAll() == lastCopyText(copies.first().folder, stamp);
    if (unchanged && copies.first().made.date() == today)
        return {};
    try {
        const QString target
            = QDir(settings.folder).filePath(SafetyCopy::copyName(QDateTime::currentDateTime()));
        const SafetyCopy::CopyResult result = SafetyCopy::copyOut(ProgramFolder::path(), target);
        if (last.isOpen())
            writeLastCopy(last, result.folder, stamp);
        SafetyCopy::removeOldCopies(settings.folder, settings.keep);
    } catch (const SafetyCopy::CopyError &failure) {
        return QStringLiteral("Non è stato possibile creare la copia di sicurezza nella "
                              "cartella %1: %2")
            .arg(QDir::toNativeSeparators(settings.folder), failure.reason());
    }
    return {};
}

QString takeCopiesNotice()
{
    static bool given = false;
    if (given || !readSettings().folder.isEmpty())
        return {};
    given = true;
    return QStringLiteral("Le copie di sicurezza automatiche non sono attive: scegliere una "
                          "cartella in Copie di sicurezza.");
}

QString sizeText(qint64 bytes)
{
    return Formats::bytes(bytes);
}

QString progressText(const SafetyCopy::Report &report)
{
    using Doing = SafetyCopy::Report::Doing;
    const auto of = [&](const QString &step, const QString &alone) {
        return report.file.isEmpty() ? alone : step.arg(report.file);
    };
    switch (report.doing) {
    case Doing::Copying:
        return of(QStringLiteral("Copia di %1…"), QStringLiteral("Copia dei dati…"));
    case Doing::Checking:
        return of(
            QStringLiteral("Verifica della copia di %1…"), QStringLiteral("Verifica della copia…"));
    case Doing::ReadingCopy:
        return of(
            QStringLiteral("Lettura della copia: %1…"), QStringLiteral("Lettura della copia…"));
    case Doing::SavingCurrent:
        return of(QStringLiteral("Copia dei dati attuali: %1…"),
            QStringLiteral("Copia dei dati attuali…"));
    case Doing::Sending:
        return of(QStringLiteral("Invio al server: %1…"), QStringLiteral("Invio al server…"));
    case Doing::Replacing:
        return QStringLiteral("Sostituzione dei dati…");
    }
    return {};
}

QString contentsText(const SafetyCopy::Contents &contents)
{
    return QStringLiteral("%1, %2, %3")
        .arg(counted(contents.sheets, "foglio di servizio", "fogli di servizio"),
            counted(contents.drivers, "scheda conducente", "schede conducenti"),
            counted(contents.attachments, "allegato", "allegati"));
}

QString copySummary(const SafetyCopy::CopyResult &result)
{
    QString line = QStringLiteral("Copia di sicurezza creata in %1: %2, %3.")
                       .arg(QDir::toNativeSeparators(result.folder), contentsText(result.contents),
                           sizeText(result.contents.bytes));
    if (!result.refused.isEmpty())
        line += QStringLiteral(" Allegati non copiati (nome non accettato dalla cartella o "
                               "file non leggibile): %1.")
                    .arg(result.refused.join(QStringLiteral(", ")));
    return line;
}

QString restoreSummary(const QString &folder, const SafetyCopy::RestoreResult &result)
{
    return QStringLiteral("Dati ripristinati da %1: %2. I dati precedenti sono nella copia %3.")
        .arg(QDir::toNativeSeparators(folder), contentsText(result.contents),
            QDir::toNativeSeparators(result.undoFolder));
}

} // namespace DataCopies
