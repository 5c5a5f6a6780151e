/*
 * Wraps the password store: the path comes from the program folder, and the value is read and
 * written through IniFile under one section and key. The text on either side of the cipher is
 * trimmed, so stray blanks take no part in a comparison.
 */
#include "PasswordStore.h"

#include "Crypt.h"

#include "storage/files/IniFile.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/AsciiCase.h"
#include "storage/records/TextField.h"

#include <QDir>
#include <QFileInfo>

namespace PasswordStore {

QString filePath()
{
    return ProgramFolder::filePath(FileName);
}

QString readValue()
{
    return IniFile::readText(filePath(), Section, Key);
}

QString normalised(const QString &typed)
{
    return AsciiCase::upper(TextField::trimmed(typed));
}

QString deciphered(const QString &value)
{
    return TextField::trimmed(DecryptText(value));
}

QString enciphered(const QString &password)
{
    return TextField::trimmed(EncryptText(password));
}

bool canKeep(const QString &password)
{
    // Checks UTF-16 code units, so any character outside Latin-1, a surrogate pair included, makes
    // the password unkeepable. An empty password passes.
    for (QChar ch : password)
        if (ch.unicode() > 0xFF)
            return false;
    return true;
}

void writeValue(const QString &value)
{
    IniFile::writeText(filePath(), Section, Key, value);
}

bool installInitial(const QString &folder)
{
    const QString store = QDir(folder).filePath(FileName);
    if (QFileInfo::exists(store))
        return false;
    if (!QDir().mkpath(folder))
        throw SettingsError(store);
    IniFile::writeText(store, Section, Key, enciphered(normalised(InitialPassword)));
    return true;
}

} // namespace PasswordStore
