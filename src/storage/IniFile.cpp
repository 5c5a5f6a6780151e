/*
 * Reads and writes single keys of an INI-style settings file while keeping every other line, its
 * encoding and its line endings as found. load() turns the file into decoded lines, and
 * findSection() locates a section's body. readText() and writeText() scan that body with entry(),
 * and writeText() rebuilds the whole file and replaces it through QSaveFile. A file that starts
 * with the UTF-8 byte order mark is read and written as UTF-8, any other as Windows-1252.
 */
#include "IniFile.h"

#include "Cp1252.h"
#include "TextField.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <vector>

SettingsError::SettingsError(const QString &filePath)
    : std::runtime_error(("Unable to write to " + filePath).toStdString())
    , m_filePath(filePath)
{}

QString SettingsError::message() const
{
    return QStringLiteral("Unable to write to %1").arg(m_filePath);
}

namespace IniFile {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// One line of the file as it stands on disk, decoded, with its own line ending.
struct Line
{
    QString text;
    QByteArray ending;
};

struct Document
{
    bool utf8 = false;
    std::vector<Line> lines;
};

Document load(const QString &filePath)
{
    Document doc;
    QFile file(filePath);
    // A missing or unreadable file gives an empty, non-UTF-8 document, so readText() returns empty
    // text and writeText() creates the file in Windows-1252.
    if (!file.open(QIODevice::ReadOnly))
        return doc;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(Utf8Bom)) {
        doc.utf8 = true;
        bytes.remove(0, Utf8Bom.size());
    }
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Each line keeps its own ending. A last line with no newline gets an empty ending, and a
        // file ending in a newline yields no trailing empty line.
        qsizetype end = bytes.indexOf('\n', start);
        QByteArray ending;
        qsizetype next;
        if (end < 0) {
            end = bytes.size();
            next = end;
        } else {
            next = end + 1;
            ending = "\n";
            // A \r right before the \n joins the ending, so "a=1\r\n" gives the text "a=1" and the
            // ending "\r\n".
            if (end > start && bytes[end - 1] == '\r') {
                --end;
                ending = "\r\n";
            }
        }
        const QByteArray raw = bytes.mid(start, end - start);
        doc.lines.push_back({doc.utf8 ? QString::fromUtf8(raw) : Cp1252::decode(raw), ending});
        start = next;
    }
    return doc;
}

// For example, "  [ Logo ] x" gives "Logo". Text after the bracket is ignored, and a line with no
// closing bracket is not a heading.
std::optional<QString> sectionName(const QString &line)
{
    const QString text = TextField::trimmed(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return TextField::trimmed(QStringView(text).mid(1, close - 1));
}

struct Entry
{
    QString key;
    QString value;
};

std::optional<Entry> entry(const QString &line)
{
    // Splits at the first '=', so "Path = a=b" gives the key "Path" and the value "a=b". A line
    // without '=' is not an entry.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return Entry{TextField::trimmed(QStringView(line).left(equals)),
                 TextField::trimmed(QStringView(line).mid(equals + 1))};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString &value)
{
    // Only a matching pair is removed: 'x' in single quotes gives x, while a mismatched pair or a
    // lone quote stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Index range [begin, end) of the section's body (the lines after its heading), or -1.
struct SectionRange
{
    qsizetype heading = -1;
    qsizetype end = -1;
};

// Only the first heading with the name (compared case-insensitively) counts. Its body ends at the
// next heading of any name, or at the end of the file.
SectionRange findSection(const Document &doc, const QString &section)
{
    SectionRange range;
    for (qsizetype i = 0; i < qsizetype(doc.lines.size()); ++i) {
        const auto name = sectionName(doc.lines[i].text);
        if (!name)
            continue;
        if (range.heading >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, section))
            range.heading = i;
    }
    if (range.heading >= 0)
        range.end = qsizetype(doc.lines.size());
    return range;
}

} // namespace

QString readText(const QString &filePath, const QString &section, const QString &key)
{
    const Document doc = load(filePath);
    const SectionRange range = findSection(doc, section);
    // With no section, heading is -1 and the loop never runs. The first matching key wins, and a
    // missing key gives empty text.
    for (qsizetype i = range.heading + 1; range.heading >= 0 && i < range.end; ++i) {
        const auto found = entry(doc.lines[i].text);
        if (found && sameName(found->key, key))
            return unquoted(found->value);
    }
    return {};
}

void writeText(const QString &filePath, const QString &section, const QString &key,
               const QString &value)
{
    Document doc = load(filePath);
    const QByteArray crlf("\r\n");
    // The line is written as given, unquoted and untrimmed, always with a CRLF ending.
    const Line keyLine{key + u'=' + value, crlf};
    const SectionRange range = findSection(doc, section);

    if (range.heading < 0) {
        // A last line with no ending gets one, or the new heading would join that line.
        if (!doc.lines.empty() && doc.lines.back().ending.isEmpty())
            doc.lines.back().ending = crlf;
        doc.lines.push_back({u'[' + section + u']', crlf});
        doc.lines.push_back(keyLine);
    } else {
        // A new key goes after the section's last non-blank line. With the heading at 3, "a=1" at
        // 4, a blank at 5 and the next heading at 6, it is inserted at 5, which leaves the blank
        // line before the next section.
        qsizetype lastContent = range.heading;
        bool replaced = false;
        for (qsizetype i = range.heading + 1; i < range.end; ++i) {
            const auto found = entry(doc.lines[i].text);
            if (found && sameName(found->key, key)) {
                // Only the text changes, so the line keeps its own ending; any later duplicates of
                // the key are left as they are.
                doc.lines[i].text = keyLine.text;
                replaced = true;
                break;
            }
            if (!TextField::trimmed(doc.lines[i].text).isEmpty())
                lastContent = i;
        }
        if (!replaced) {
            if (doc.lines[lastContent].ending.isEmpty())
                doc.lines[lastContent].ending = crlf;
            doc.lines.insert(doc.lines.begin() + lastContent + 1, keyLine);
        }
    }

    QByteArray bytes;
    if (doc.utf8)
        bytes += Utf8Bom;
    for (const Line &line : doc.lines)
        bytes += (doc.utf8 ? line.text.toUtf8() : Cp1252::encode(line.text)) + line.ending;

    QSaveFile file(filePath);
    // commit() ignores a failed flush of the buffered bytes (a full disk) and would put a
    // truncated file in place; flushing first and cancelling keeps the old file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw SettingsError(filePath);
    }
    // The file is replaced only by commit(). If commit() fails, the old file stays and the same
    // error is thrown.
    if (!file.commit())
        throw SettingsError(filePath);
}

} // namespace IniFile
