// The settings file as anybody may have left it: read, then written and read back.
#include "FuzzSupport.h"

#include "storage/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzzFolder().filePath(QStringLiteral("Velmora.ini"));
    writeFile(path, fuzzBytes(data, size));

    const QString carrier = QStringLiteral("Dati Vettore NCC");
    const QString numbering = QStringLiteral("Numerazione Fogli");
    IniFile::readText(path, carrier, QStringLiteral("Rigo 1"));
    IniFile::readText(path, carrier, QStringLiteral("Rigo 2"));
    const QString base = IniFile::readText(path, numbering, QStringLiteral("Inizio"));

    IniFile::writeText(path, carrier, QStringLiteral("Rigo 1"), QStringLiteral("Città di Roma"));
    FUZZ_ASSERT(IniFile::readText(path, carrier, QStringLiteral("Rigo 1"))
        == QStringLiteral("Città di Roma"));
    // The key written is the only one that changes.
    FUZZ_ASSERT(IniFile::readText(path, numbering, QStringLiteral("Inizio")) == base);
    return 0;
}
