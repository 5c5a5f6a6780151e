#include "SheetSettings.h"

#include "storage/files/DataFiles.h"
#include "storage/files/IniFile.h"
#include "storage/open/RecordStores.h"
#include "storage/platform/FolderFiles.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/FileNames.h"
#include "storage/records/RecordStore.h"
#include "storage/records/TextField.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <optional>
#include <vector>

namespace SheetSettings {
namespace {

const QString CarrierSection = QStringLiteral("Dati Vettore NCC");
const QString NumberingSection = QStringLiteral("Numerazione Fogli");

bool onServer()
{
    return !RecordStores::serverConnection().isEmpty();
}

// Why the firm's settings could not be read the last time (the server out of reach, a file
// the program may not read), as the message to show; empty after a reading that succeeded.
// What the editor shows then is not what the settings hold, and writing it back would wipe
// the firm's lines.
QString readProblem;
// The same for the last reading of the carrier lines.
QString carrierProblem;
QMutex problems;

void setProblem(QString &problem, const QString &text)
{
    const QMutexLocker locked(&problems);
    problem = text;
}

QString problem(const QString &which)
{
    const QMutexLocker locked(&problems);
    return which;
}

// The folder's settings file as bytes; none when there is none (or anything but a regular
// file stands there). Throws ArchiveNoticeError for a file that is there but cannot be read.
std::optional<QByteArray> folderSettings()
{
    QFile file;
    if (!FolderFiles::openForReading(filePath(), file)) {
        const QFileInfo entry(filePath());
        if (entry.exists() && entry.isFile())
            throw ArchiveNoticeError(
                unreadableText(DataFiles::SettingsName, QStringLiteral("apertura non riuscita")));
        return std::nullopt;
    }
    // One byte past the largest the program reads, which then reads as missing.
    QByteArray bytes = file.read(IniFile::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw ArchiveNoticeError(unreadableText(DataFiles::SettingsName, file.errorString()));
    return bytes;
}

struct Key
{
    QString section;
    QString key;
};

// The values of `keys`, from one reading of the settings: on the server another PC's change
// may land between two readings, and two lines written together must be read together.
// A settings file too large to be ours reads like a missing one: the editor still opens.
// The settings that cannot be read give empty values, with readProblem set.
QStringList readSettings(const std::vector<Key> &keys)
{
    QStringList values;
    try {
        const QByteArray bytes
            = (onServer() ? RecordStores::openFiles()->read(DataFiles::SettingsName)
                          : folderSettings())
                  .value_or(QByteArray());
        for (const Key &key : keys)
            values << IniFile::readTextIn(bytes, key.section, key.key);
        setProblem(readProblem, QString());
        return values;
    } catch (const SettingsReadError &) {
        setProblem(readProblem, QString());
    } catch (const ArchiveError &failure) {
        // The editor still opens, and says so; the server's own message names its cause.
        const auto *notice = dynamic_cast<const ArchiveNoticeError *>(&failure);
        setProblem(readProblem,
            notice
                ? notice->text()
                : unreadableText(DataFiles::SettingsName, QString::fromStdString(failure.what())));
    }
    return QStringList(qsizetype(keys.size()), QString());
}

// The firm's settings: the program folder's file, or the server's copy of it. The keys of
// this PC (the server's connection, the copies) stay in the program folder's file anyway.
// A server that cannot be reached throws its ArchiveError, as any archive command does.
void writeSettings(const std::vector<IniFile::Entry> &entries)
{
    // Settings that could not be read are not overwritten with what the screen shows.
    const QString unread = problem(readProblem);
    if (!unread.isEmpty())
        throw ArchiveNoticeError(unread);
    if (!onServer()) {
        IniFile::writeTexts(filePath(), entries);
        return;
    }
    try {
        RecordStores::openFiles()->update(
            DataFiles::SettingsName, [&](const std::optional<QByteArray> &bytes) {
                return IniFile::withTexts(bytes.value_or(QByteArray()), entries);
            });
    } catch (const SettingsError &) {
        throw SettingsError(QStringLiteral("Velmora.ini (archivio sul server)"));
    }
}

} // namespace

QString filePath()
{
    return ProgramFolder::filePath(QString::fromLatin1(FileNames::Settings));
}

QString unreadableText(const QString &name, const QString &why)
{
    // The archive-access message's first sentence, then what could not be read.
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Il file %1 non può essere letto (%2).")
        .arg(name, why);
}

CarrierLines readCarrierLines()
{
    const QStringList lines = readSettings(
        {{CarrierSection, QStringLiteral("Rigo 1")}, {CarrierSection, QStringLiteral("Rigo 2")}});
    setProblem(carrierProblem, problem(readProblem));
    return {lines[0], lines[1]};
}

QString carrierLinesProblem()
{
    return problem(carrierProblem);
}

void writeCarrierLines(const CarrierLines &lines)
{
    // One replacement of the file for both, so the two lines always come from one leaving.
    writeSettings({{CarrierSection, QStringLiteral("Rigo 1"), TextField::trimmed(lines.rigo1)},
        {CarrierSection, QStringLiteral("Rigo 2"), TextField::trimmed(lines.rigo2)}});
}

void writeCarrierLines(const CarrierLines &lines, const CarrierLines &shown)
{
    const auto entry = [](const QString &key, const QString &line, const QString &before) {
        const QString value = TextField::trimmed(line);
        return IniFile::Entry {CarrierSection, key, value, value == TextField::trimmed(before)};
    };
    writeSettings({entry(QStringLiteral("Rigo 1"), lines.rigo1, shown.rigo1),
        entry(QStringLiteral("Rigo 2"), lines.rigo2, shown.rigo2)});
}

QString readNumberingBase()
{
    return readSettings({{NumberingSection, QStringLiteral("Inizio")}}).first();
}

void writeNumberingBase(const QString &base)
{
    writeSettings({{NumberingSection, QStringLiteral("Inizio"), TextField::trimmed(base)}});
}

void writeNumberingBase(const QString &base, const QString &shown)
{
    const QString value = TextField::trimmed(base);
    writeSettings(
        {{NumberingSection, QStringLiteral("Inizio"), value, value == TextField::trimmed(shown)}});
}

bool readYearlyNumbering()
{
    return TextField::trimmed(readSettings({{NumberingSection, QStringLiteral("Annuale")}}).first())
        == QLatin1StringView("1");
}

void writeNumbering(const QString &base, const QString &shownBase, bool yearly, bool shownYearly)
{
    const QString value = TextField::trimmed(base);
    std::vector<IniFile::Entry> entries {{NumberingSection, QStringLiteral("Inizio"), value,
        value == TextField::trimmed(shownBase)}};
    if (yearly != shownYearly)
        entries.push_back({NumberingSection, QStringLiteral("Annuale"),
            yearly ? QStringLiteral("1") : QStringLiteral("0")});
    writeSettings(entries);
}

} // namespace SheetSettings
