#pragma once

#include "storage/records/FileNames.h"

#include <QString>

// The password store "unins000.dll" of the program folder: an INI text holding the
// enciphered password in section "Accesso", key "Valore". Despite its name it is no library;
// the installer wrote it under that name and existing installations keep it.
namespace PasswordStore {

inline const QString FileName = QString::fromLatin1(FileNames::Passwords);
inline const QString Section = QStringLiteral("Accesso");
inline const QString Key = QStringLiteral("Valore");

// The password the installation starts with; the general help topic tells the user so.
inline const QString InitialPassword = QStringLiteral("portaledigiano");

// The store of the program folder.
QString filePath();

// The enciphered value as stored; empty when the file, section or key is missing.
// Throws SettingsReadError for a store too large to be one.
QString readValue();

// What is compared and enciphered: blanks around removed, a-z in capitals, nothing else
// changed.
QString normalised(const QString &typed);

// The deciphered value without blanks around. Throws Crypt::ConversionError when the
// value is not hexadecimal text.
QString deciphered(const QString &value);

// The value written for `password`.
QString enciphered(const QString &password);

// The cipher keeps 8 bits per character: a password with a character above U+00FF would
// be stored as something nobody can type, so it must not be stored.
bool canKeep(const QString &password);

// Replaces the stored value atomically. Throws SettingsError; the old store then stays.
void writeValue(const QString &value);

// The installer's step: writes the initial password into the store of `folder` when the
// folder has no store yet, so a password the user changed survives a reinstallation.
// Returns true when it wrote the store. Throws SettingsError.
bool installInitial(const QString &folder);

} // namespace PasswordStore
