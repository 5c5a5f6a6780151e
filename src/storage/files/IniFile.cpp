#include "storage/files/IniFile.h"

#include "storage/platform/FolderFiles.h"
#include "storage/platform/ReplacingFile.h"
#include "storage/records/Cp1252.h"
#include "storage/records/FileNames.h"
#include "storage/records/TextField.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>
#include <vector>

SettingsError::SettingsError(const QString &filePath)
    : std::runtime_error(("Unable to write to " + filePath).toStdString())
    , m_filePath(filePath)
{
}

QString SettingsError::message() const
{
    return QStringLiteral("Unable to write to %1").arg(m_filePath);
}

SettingsReadError::SettingsReadError(const QString &filePath)
    : std::runtime_error(("Too large to be read: " + filePath).toStdString())
{
}

namespace IniFile {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LittleEndianBom("\xFF\xFE");
const QByteArray Utf16BigEndianBom("\xFE\xFF");

// One line of the file: its bytes as they stand on disk, decoded, and its own line
// ending. Only lines the program writes are encoded again; the others go back byte for
// byte, so nothing of a file saved in another encoding is lost.
struct Line
{
    QString text;
    QByteArray ending;
    QByteArray raw;
    bool rewritten = false;

    void setText(const QString &newText)
    {
        text = newText;
        rewritten = true;
    }
};

enum class Encoding {
    Cp1252, // as the program writes it
    Utf8, // saved by hand with a UTF-8 byte-order mark, kept so
    Utf16, // saved by hand with a UTF-16 byte-order mark, written back as Windows-1252
};

struct Document
{
    Encoding encoding = Encoding::Cp1252;
    std::vector<Line> lines;
};

int unitAt(const QByteArray &bytes, qsizetype i)
{
    return uchar(bytes[i]);
}

int unitAt(const QString &text, qsizetype i)
{
    return text[i].unicode();
}

// Calls add(begin, end, ending) for each line of `text`. A line ends at CR LF, LF or a CR
// alone, as editors of old Macs save it.
template<typename Text, typename Add> void splitLines(const Text &text, Add add)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && unitAt(text, end) != '\n' && unitAt(text, end) != '\r')
            ++end;
        QByteArray ending;
        qsizetype next = end;
        if (end < text.size()) {
            const bool crlf = unitAt(text, end) == '\r' && end + 1 < text.size()
                && unitAt(text, end + 1) == '\n';
            ending = crlf ? "\r\n" : unitAt(text, end) == '\r' ? "\r" : "\n";
            next = end + ending.size();
        }
        add(start, end, ending);
        start = next;
    }
}

// A failed read throws SettingsError when `failure` says so: a write must not merge with a
// file it could not read whole, while a reader keeps taking what it got as the file.
enum class ReadFailure { Throws, Tolerated };

QByteArray readBounded(QFile &file, const QString &filePath, ReadFailure failure)
{
    // Read piece by piece up to one byte past the limit, so even a file without an end is
    // read no further, and a small file costs no more than its size.
    QByteArray bytes;
    char piece[16 * 1024];
    qint64 got;
    while ((got = file.read(piece, sizeof piece)) > 0) {
        bytes.append(piece, got);
        if (bytes.size() > MaxFileBytes)
            throw SettingsReadError(filePath);
    }
    if (failure == ReadFailure::Throws && file.error() != QFileDevice::NoError)
        throw SettingsError(filePath);
    return bytes;
}

QByteArray readBounded(const QString &filePath)
{
    QFile file;
    // Anything but a regular file (a pipe would wait forever for a writer) reads like a
    // missing one; a link is read as the file it leads to.
    if (!FolderFiles::openForReading(filePath, file))
        return {};
    return readBounded(file, filePath, ReadFailure::Tolerated);
}

// A UTF-16 file cannot keep its bytes line by line: every line is taken as text and
// written again, in Windows-1252 with CR LF like every file the program writes.
Document loadUtf16(const QByteArray &bytes)
{
    Document doc;
    doc.encoding = Encoding::Utf16;
    const bool bigEndian = bytes.startsWith(Utf16BigEndianBom);
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
        QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes.mid(2));
    splitLines(text, [&](qsizetype begin, qsizetype end, const QByteArray &ending) {
        doc.lines.push_back(
            {text.mid(begin, end - begin), ending.isEmpty() ? QByteArray() : "\r\n", {}, true});
    });
    return doc;
}

Document parse(QByteArray bytes)
{
    if (bytes.startsWith(Utf16LittleEndianBom) || bytes.startsWith(Utf16BigEndianBom))
        return loadUtf16(bytes);
    Document doc;
    if (bytes.startsWith(Utf8Bom)) {
        doc.encoding = Encoding::Utf8;
        bytes.remove(0, Utf8Bom.size());
    }
    const bool utf8 = doc.encoding == Encoding::Utf8;
    splitLines(bytes, [&](qsizetype begin, qsizetype end, const QByteArray &ending) {
        const QByteArray raw = bytes.mid(begin, end - begin);
        doc.lines.push_back({utf8 ? QString::fromUtf8(raw) : Cp1252::decode(raw), ending, raw});
    });
    return doc;
}

Document load(const QString &filePath)
{
    return parse(readBounded(filePath));
}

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

struct KeyValue
{
    QString key;
    QString value;
};

std::optional<KeyValue> entry(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return KeyValue {TextField::trimmed(QStringView(line).left(equals)),
        TextField::trimmed(QStringView(line).mid(equals + 1))};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquoted(const QString &value)
{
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

// A value always stays on its own line: each line break in it becomes one blank.
QString oneLine(const QString &value)
{
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

void put(Document &doc, const QString &section, const QString &key, const QString &value,
    bool onlyWhenMissing)
{
    const QByteArray crlf("\r\n");
    const QString keyLine = key + u'=' + value;
    const SectionRange range = findSection(doc, section);

    if (range.heading < 0) {
        if (!doc.lines.empty() && doc.lines.back().ending.isEmpty())
            doc.lines.back().ending = crlf;
        doc.lines.push_back({u'[' + section + u']', crlf, {}, true});
        doc.lines.push_back({keyLine, crlf, {}, true});
        return;
    }
    qsizetype lastContent = range.heading;
    for (qsizetype i = range.heading + 1; i < range.end; ++i) {
        const auto found = entry(doc.lines[i].text);
        if (found && sameName(found->key, key)) {
            if (!onlyWhenMissing)
                doc.lines[i].setText(keyLine);
            return;
        }
        if (!TextField::trimmed(doc.lines[i].text).isEmpty())
            lastContent = i;
    }
    if (doc.lines[lastContent].ending.isEmpty())
        doc.lines[lastContent].ending = crlf;
    doc.lines.insert(doc.lines.begin() + lastContent + 1, Line {keyLine, crlf, {}, true});
}

QString valueIn(const Document &doc, const QString &section, const QString &key)
{
    const SectionRange range = findSection(doc, section);
    for (qsizetype i = range.heading + 1; range.heading >= 0 && i < range.end; ++i) {
        const auto found = entry(doc.lines[i].text);
        if (found && sameName(found->key, key))
            return unquoted(found->value);
    }
    return {};
}

QByteArray withEntries(Document doc, const std::vector<Entry> &entries)
{
    for (const Entry &entry : entries)
        put(doc, entry.section, entry.key, oneLine(entry.value), entry.onlyWhenMissing);

    const bool utf8 = doc.encoding == Encoding::Utf8;
    QByteArray bytes;
    if (utf8)
        bytes += Utf8Bom;
    for (const Line &line : doc.lines) {
        if (line.rewritten)
            bytes += utf8 ? line.text.toUtf8() : Cp1252::encode(line.text);
        else
            bytes += line.raw;
        bytes += line.ending;
    }
    return bytes;
}

} // namespace

QString readText(const QString &filePath, const QString &section, const QString &key)
{
    return valueIn(load(filePath), section, key);
}

QString readTextIn(const QByteArray &bytes, const QString &section, const QString &key)
{
    if (bytes.size() > MaxFileBytes)
        throw SettingsReadError(QString::fromLatin1(FileNames::Settings));
    return valueIn(parse(bytes), section, key);
}

QByteArray withTexts(const QByteArray &bytes, const std::vector<Entry> &entries)
{
    if (bytes.size() > MaxFileBytes)
        throw SettingsError(QString::fromLatin1(FileNames::Settings));
    return withEntries(parse(bytes), entries);
}

void writeTexts(const QString &filePath, const std::vector<Entry> &entries)
{
    // Read and replaced through one handle on the folder, never through a link: a link
    // swapped in for the file while it is written (a racing process on a shared folder) must
    // not bring the lines of a file from elsewhere into this one, where anybody reads them.
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    FolderFiles::Folder folder = FolderFiles::openFolder(info.absolutePath());
    if (!folder.isOpen())
        throw SettingsError(filePath);
    QByteArray old;
    {
        QFile file;
        switch (FolderFiles::openForReadingAt(folder, name, file)) {
        case FolderFiles::ReadOpened::File:
            try {
                old = readBounded(file, filePath, ReadFailure::Throws);
            } catch (const SettingsReadError &) {
                // Rewriting a file we did not read would lose it.
                throw SettingsError(filePath);
            }
            break;
        case FolderFiles::ReadOpened::Missing:
            break;
        case FolderFiles::ReadOpened::Link:
        case FolderFiles::ReadOpened::Failed:
            throw SettingsError(filePath);
        }
        // Closed before the replacement: Windows renames nothing over an open file.
    }
    const QByteArray bytes = withEntries(parse(old), entries);
    // Nothing to change: a rewrite could only lose another PC's write made meanwhile.
    if (bytes == old)
        return;
    ReplacingFile file(std::move(folder), name);
    // commit() ignores a failed flush of the buffered bytes (a full disk) and would put a
    // truncated file in place; flushing first and cancelling keeps the old file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw SettingsError(filePath);
    }
    if (!file.commit())
        throw SettingsError(filePath);
}

void writeText(
    const QString &filePath, const QString &section, const QString &key, const QString &value)
{
    writeTexts(filePath, {{section, key, value}});
}

} // namespace IniFile
