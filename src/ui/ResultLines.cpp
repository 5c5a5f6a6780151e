#include "ResultLines.h"

#include "storage/records/Cp1252.h"

#include <algorithm>

namespace ResultLines {
namespace {

constexpr char16_t lowered(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') ? char16_t(ch + (u'a' - u'A')) : ch;
}

constexpr char16_t raised(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') ? char16_t(ch - (u'a' - u'A')) : ch;
}

// Where a character sorts: its byte in the archive's code page, a-z as A-Z, so a list orders
// its lines as the stored bytes do ("€" is 0x80 and comes before "Š", 0x8A, and before every
// accented letter). No line holds a character the code page lacks; one would go last.
unsigned sortCode(char16_t ch)
{
    if (ch < 0x80)
        return raised(ch);
    if (ch >= 0xA0 && ch <= 0xFF)
        return ch;
    char byte = 0;
    return Cp1252::encodeChar(ch, byte) ? unsigned(static_cast<unsigned char>(byte))
                                        : 0x100u + ch;
}

} // namespace

QString lowerAscii(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(lowered(text[i].unicode()));
    return result;
}

bool containsLowered(QStringView text, QStringView loweredKey)
{
    const qsizetype keySize = loweredKey.size();
    if (keySize == 0 || keySize > text.size())
        return false;
    const char16_t first = loweredKey[0].unicode();
    const qsizetype last = text.size() - keySize;
    for (qsizetype at = 0; at <= last; ++at) {
        if (lowered(text[at].unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < keySize && lowered(text[at + i].unicode()) == loweredKey[i].unicode())
            ++i;
        if (i == keySize)
            return true;
    }
    return false;
}

bool listsBefore(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const unsigned cx = sortCode(x);
        const unsigned cy = sortCode(y);
        if (cx != cy)
            return cx < cy;
    }
    return a.size() < b.size();
}

void sortForList(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(),
        [](const QString &a, const QString &b) { return listsBefore(a, b); });
}

FindResult findInList(
    const QStringList &lines, int selected, const QString &typed, QString &lastKey)
{
    using Outcome = FindResult::Outcome;
    const int count = int(lines.size());
    if (count == 0)
        return {Outcome::EmptyList, -1};
    if (selected < 0 || selected >= count)
        selected = 0;

    const QString key = lowerAscii(typed);
    const bool sameKey = key == lastKey;
    lastKey = key;
    if (key.isEmpty())
        return {Outcome::NotFound, selected};

    // A new key tests the first line first; the same key the line after the selection,
    // going round until the selected line itself has been tested again.
    int row = sameKey ? (selected + 1) % count : 0;
    for (int tested = 0; tested < count; ++tested) {
        if (containsLowered(lines[row], key))
            return {Outcome::Found, row};
        row = (row + 1) % count;
    }
    return {Outcome::NotFound, selected};
}

} // namespace ResultLines
