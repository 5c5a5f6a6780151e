#include "SheetSettings.h"

#include "storage/DataFiles.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/RecordStore.h"
#include "storage/TextField.h"

#include <QStringList>

#include <atomic>
#include <vector>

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

struct Key
{
    QString section;
    QString key;
};

// The values of `keys`, from one reading of the settings: on the server another PC's change
// may land between two readings, and two lines written together must be read together.
// A settings file too large to be ours reads like a missing one: the editor still opens.
QStringList readSettings(const std::vector<Key> &keys)
{
    QStringList values;
    try {
        if (!onServer()) {
            for (const Key &key : keys)
                values << IniFile::readText(filePath(), key.section, key.key);
            return values;
        }
        const QByteArray bytes
            = RecordStores::openFiles()->read(DataFiles::SettingsName).value_or(QByteArray());
        for (const Key &key : keys)
            values << IniFile::readTextIn(bytes, key.section, key.key);
        serverUnread = false;
        return values;
    } catch (const SettingsReadError &) {
    } catch (const ArchiveError &) {
        // The server unreachable: the editor still opens, and says so when it needs records.
        serverUnread = true;
    }
    return QStringList(qsizetype(keys.size()), QString());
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
    const QStringList lines = readSettings(
        {{CarrierSection, QStringLiteral("Rigo 1")}, {CarrierSection, QStringLiteral("Rigo 2")}});
    return {lines[0], lines[1]};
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
