#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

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

// The settings file or the password store is larger than any file the program writes
// (MaxFileBytes), so it is not read at all: a file pointed at something endless must not
// take the machine's memory.
class SettingsReadError : public std::runtime_error
{
public:
    explicit SettingsReadError(const QString &filePath);
};

// Windows private-profile INI text, one key at a time. Windows-1252 with CRLF lines, as
// the files were always written; lines may also end in LF or a CR alone. A file saved by
// hand as UTF-8 with a byte-order mark is read and kept as UTF-8; one saved as UTF-16 with
// a byte-order mark is read, and written back whole as Windows-1252 with CRLF lines.
// Section and key names match without regard to letter case.
namespace IniFile {

inline constexpr qint64 MaxFileBytes = 1024 * 1024;

// The value with surrounding blanks and one pair of matching quotes removed; empty when
// the file, section or key is missing or the file cannot be opened, which includes anything
// but a regular file (a pipe or a device is never waited on); a link is read as the file it
// leads to. Throws SettingsReadError for a file over MaxFileBytes.
QString readText(const QString &filePath, const QString &section, const QString &key);

struct Entry
{
    QString section;
    QString key;
    QString value;
    // Written only where the file has no such key: a value this window did not change must
    // not replace a newer one another PC wrote meanwhile.
    bool onlyWhenMissing = false;
};

// Replaces each key's line where it stands, or adds it at the end of its section, or adds
// the section at the end of the file; every other line keeps its bytes, whatever their
// encoding. The lines kept are read from the very file the write replaces, opened through
// the folder's handle without following a link, so a link swapped in meanwhile cannot bring
// another file's lines into this one; a link at the name is refused (SettingsError) and left
// as it is. A line break inside a value becomes a blank, since it would end the line. All
// the entries go into one replacement of the file, made atomically, so a failure or a kill
// leaves the old file whole and never half of the entries; a write that changes nothing
// leaves the file untouched. Throws SettingsError, also for a file over MaxFileBytes, which
// is left alone.
void writeTexts(const QString &filePath, const std::vector<Entry> &entries);

void writeText(
    const QString &filePath, const QString &section, const QString &key, const QString &value);

// The same for a settings file held as bytes rather than in a file (the server keeps the
// firm's one so). readTextIn throws SettingsReadError and withTexts SettingsError for bytes
// over MaxFileBytes; withTexts returns the bytes with the entries put in, every other line
// kept as it was.
QString readTextIn(const QByteArray &bytes, const QString &section, const QString &key);
QByteArray withTexts(const QByteArray &bytes, const std::vector<Entry> &entries);

} // namespace IniFile
