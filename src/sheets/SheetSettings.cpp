#include "SheetSettings.h"

#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/TextField.h"

namespace SheetSettings {
namespace {

const QString CarrierSection = QStringLiteral("Dati Vettore NCC");
const QString NumberingSection = QStringLiteral("Numerazione Fogli");

// A settings file too large to be ours reads like a missing one: the editor still opens.
QString readSetting(const QString &section, const QString &key)
{
    try {
        return IniFile::readText(filePath(), section, key);
    } catch (const SettingsReadError &) {
        return {};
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
    IniFile::writeTexts(filePath(),
        {{CarrierSection, QStringLiteral("Rigo 1"), TextField::trimmed(lines.rigo1)},
            {CarrierSection, QStringLiteral("Rigo 2"), TextField::trimmed(lines.rigo2)}});
}

QString readNumberingBase()
{
    return readSetting(NumberingSection, QStringLiteral("Inizio"));
}

void writeNumberingBase(const QString &base)
{
    IniFile::writeText(
        filePath(), NumberingSection, QStringLiteral("Inizio"), TextField::trimmed(base));
}

} // namespace SheetSettings
