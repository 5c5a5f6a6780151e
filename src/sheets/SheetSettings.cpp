#include "SheetSettings.h"

#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/TextField.h"

namespace SheetSettings {
namespace {

const QString CarrierSection = QStringLiteral("Dati Vettore NCC");
const QString NumberingSection = QStringLiteral("Numerazione Fogli");

} // namespace

QString filePath()
{
    return ProgramFolder::filePath(QStringLiteral("Velmora.ini"));
}

CarrierLines readCarrierLines()
{
    return {IniFile::readText(filePath(), CarrierSection, QStringLiteral("Rigo 1")),
        IniFile::readText(filePath(), CarrierSection, QStringLiteral("Rigo 2"))};
}

void writeCarrierLines(const CarrierLines &lines)
{
    IniFile::writeText(
        filePath(), CarrierSection, QStringLiteral("Rigo 1"), TextField::trimmed(lines.rigo1));
    IniFile::writeText(
        filePath(), CarrierSection, QStringLiteral("Rigo 2"), TextField::trimmed(lines.rigo2));
}

QString readNumberingBase()
{
    return IniFile::readText(filePath(), NumberingSection, QStringLiteral("Inizio"));
}

void writeNumberingBase(const QString &base)
{
    IniFile::writeText(
        filePath(), NumberingSection, QStringLiteral("Inizio"), TextField::trimmed(base));
}

} // namespace SheetSettings
