// The settings file as anybody may have left it, and any value written into it: the value
// reads back as written (a line break in it as a blank), and every other line of the file
// keeps its bytes. A file saved as UTF-16 cannot keep them: it is written back whole in
// Windows-1252 with CR LF lines, and then every other line keeps that rewrite's bytes.
// Input: one byte n, then n bytes of the value (Windows-1252), then the file.
#include "FuzzSupport.h"

#include "storage/files/IniFile.h"
#include "storage/records/Cp1252.h"
#include "storage/records/TextField.h"

#include <QStringDecoder>

#include <vector>

namespace {

struct RawLine
{
    QByteArray raw;
    QByteArray ending;
};

// The file's lines as the settings reader cuts them.
std::vector<RawLine> linesOf(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    std::vector<RawLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        RawLine line;
        qsizetype next = bytes.size();
        if (end < 0) {
            end = bytes.size();
        } else {
            next = end + 1;
            line.ending = "\n";
            if (end > start && bytes[end - 1] == '\r') {
                --end;
                line.ending = "\r\n";
            }
        }
        line.raw = bytes.mid(start, end - start);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

bool isUtf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// The file as the program keeps what it does not write: its bytes, or for a UTF-16 file its
// text in Windows-1252, every line ending (CR LF, LF or a CR alone) made CR LF.
QByteArray asKept(const QByteArray &bytes)
{
    if (!isUtf16(bytes))
        return bytes;
    QStringDecoder decoder(
        bytes.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
        QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes.mid(2));
    QByteArray kept;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        kept += Cp1252::encode(text.mid(start, end - start));
        if (end == text.size())
            break;
        kept += "\r\n";
        start
            = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return kept;
}

// The same line before and after; the file's last line may gain a line ending when
// something is added after it.
bool kept(const std::vector<RawLine> &before, size_t i, const RawLine &after)
{
    const RawLine &line = before[i];
    return line.raw == after.raw
        && (line.ending == after.ending || (i + 1 == before.size() && line.ending.isEmpty()));
}

// What reading gives back for a written value.
QString readBack(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    value = TextField::trimmed(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t valueSize = std::min<std::size_t>(data[0], size - 1);
    const QString value = Cp1252::decode(fuzzBytes(data + 1, valueSize));
    const QByteArray before = fuzzBytes(data + 1 + valueSize, size - 1 - valueSize);
    const QString path = fuzzFolder().filePath(QStringLiteral("Velmora.ini"));
    writeFile(path, before);

    const QString carrier = QStringLiteral("Dati Vettore NCC");
    const QString numbering = QStringLiteral("Numerazione Fogli");
    IniFile::readText(path, carrier, QStringLiteral("Rigo 2"));
    IniFile::readText(path, numbering, QStringLiteral("Inizio"));
    // What the lines the write leaves alone hold once written back.
    const QByteArray untouched = asKept(before);
    const QString base = IniFile::readTextIn(untouched, numbering, QStringLiteral("Inizio"));

    IniFile::writeText(path, carrier, QStringLiteral("Rigo 1"), value);
    // Characters a file in Windows-1252 cannot hold come back as the substitute.
    const bool utf8 = before.startsWith("\xEF\xBB\xBF");
    const QString expected = readBack(utf8 ? value : Cp1252::decode(Cp1252::encode(value)));
    FUZZ_ASSERT(IniFile::readText(path, carrier, QStringLiteral("Rigo 1")) == expected);
    // The key written is the only one that changes.
    FUZZ_ASSERT(IniFile::readText(path, numbering, QStringLiteral("Inizio")) == base);

    // Line for line: the same lines before and after the one written, which either took the
    // place of one line or came in as at most two new ones (the key, maybe its section).
    QFile file(path);
    FUZZ_ASSERT(file.open(QIODevice::ReadOnly));
    const QByteArray afterBytes = file.readAll();
    FUZZ_ASSERT(afterBytes.startsWith("\xEF\xBB\xBF") == utf8);
    const std::vector<RawLine> old = linesOf(untouched);
    const std::vector<RawLine> now = linesOf(afterBytes);
    size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && kept(old, prefix, now[prefix]))
        ++prefix;
    size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix
        && kept(old, old.size() - 1 - suffix, now[now.size() - 1 - suffix]))
        ++suffix;
    FUZZ_ASSERT(old.size() - prefix - suffix <= 1);
    FUZZ_ASSERT(now.size() - prefix - suffix <= 2);
    return 0;
}
