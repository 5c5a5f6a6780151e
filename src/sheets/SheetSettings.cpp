#include "SheetSettings.h"

#include "storage/DataFiles.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordStore.h"
#include "storage/TextField.h"

#include <atomic>

namespace SheetSettings {
namespace {

const QString CarrierSection = QStringLiteral("Dati Vettore NCC");
const QString NumberingSection = QStringLiteral("Numerazione Fogli");

bool onServer()
{
    return !RecordStores::serverConnection().isEmpty();
}

// Set while the firm's settings on the server could not be read: what the editor shows then
// is not what the server holds, and writing it back would wipe the firm's carrier lines.
std::atomic<bool> serverUnread {false};

// A settings file too large to be ours reads like a missing one: the editor still opens.
QString readSetting(const QString &section, const QString &key)
{
    try {
        if (!onServer())
            return IniFile::readText(filePath(), section, key);
        const auto files = RecordStores::openFiles();
        const QString value = IniFile::readTextIn(
            files->read(DataFiles::SettingsName).value_or(QByteArray()), section, key);
        serverUnread = false;
        return value;
    } catch (const SettingsReadError &) {
        return {};
    } catch (const ArchiveError &) {
        // The server unreachable: the editor still opens, and says so when it needs records.
        serverUnread = true;
        return {};
    }
}

// The firm's settings: the program folder's file, or the server's copy of it. The keys of
// this PC (the server's connection, the copies) stay in the program folder's file anyway.
void writeSettings(const std::vector<IniFile::Entry> &entries)
{
    if (!onServer()) {
        IniFile::writeTexts(filePath(), entries);
        return;
    }
    const QString place = QStringLiteral("Velmora.ini (archivio sul server)");
    if (serverUnread)
        throw SettingsError(place);
    try {
        RecordStores::openFiles()->update(
            DataFiles::SettingsName, [&](const std::optional<QByteArray> &bytes) {
                return IniFile::withTexts(bytes.value_or(QByteArray()), entries);
            });
    } catch (const ArchiveError &) {
        throw SettingsError(place);
    } catch (const SettingsError &) {
        throw SettingsError(place);
    }
}

} // namespace

QString filePath()
{
    return ProgramFolder::filePath(QStringLiteral("Velmora.ini"));
}

CarrierLines readCarrierLines()
{
    return {readSetting(CarrierSection, QStringLiteral("Rigo 1")),
        readSetting(CarrierSection, QStringLiteral("Rigo 2"))};
}

void writeCarrierLines(const CarrierLines &lines)
{
    // One replacement of the file for both, so the two lines always come from one leaving.
    writeSettings(
        {{CarrierSection, QStringLiteral("Rigo 1"), TextField::trimmed(lines.rigo1)},
            {CarrierSection, QStringLiteral("Rigo 2"), TextField::trimmed(lines.rigo2)}});
}

QString readNumberingBase()
{
    return readSetting(NumberingSection, QStringLiteral("Inizio"));
}

void writeNumberingBase(const QString &base)
{
    writeSettings({{NumberingSection, QStringLiteral("Inizio"), TextField::trimmed(base)}});
}

} // namespace SheetSettings
