#pragma once

#include <QString>

#include <stdexcept>

// The settings file or the password store could not be written.
class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const QString &filePath);
    QString filePath() const { return m_filePath; }
    // The toolkit's wording for the failure, with the full path.
    QString message() const;

private:
    QString m_filePath;
};

// Windows private-profile INI text, one key at a time. Windows-1252 with CRLF lines, as
// the files were always written; a file saved by hand as UTF-8 with a byte-order mark is
// read and kept as UTF-8. Section and key names match without regard to letter case.
namespace IniFile {

// The value with surrounding blanks and one pair of matching quotes removed; empty when
// the file, section or key is missing. Never fails.
QString readText(const QString &filePath, const QString &section, const QString &key);

// Replaces the key's line where it stands, or adds it at the end of its section, or adds
// the section at the end of the file; every other line keeps its bytes. The file is
// replaced atomically, so a failure leaves the old file whole. Throws SettingsError.
void writeText(const QString &filePath, const QString &section, const QString &key,
               const QString &value);

} // namespace IniFile
