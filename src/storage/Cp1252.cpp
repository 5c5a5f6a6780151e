/*
 * Converts between Windows-1252 bytes and QString through one 32-entry table for bytes 0x80 to
 * 0x9F; every other byte maps to the code point of equal value. encode() works character by
 * character through encodeChar(), which maps a character directly or finds it by a linear search
 * of that table.
 */
#include "Cp1252.h"

#include <array>

namespace Cp1252 {
namespace {

// 0x80..0x9F; the other bytes map to the Unicode character of the same value.
constexpr std::array<char16_t, 32> HighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t toUnicode(unsigned char byte)
{
    // For example, byte 0x41 gives U+0041 and byte 0xE9 gives U+00E9; only 0x80..0x9F go through
    // the table.
    return (byte >= 0x80 && byte <= 0x9F) ? HighBlock[byte - 0x80] : char16_t(byte);
}

} // namespace

QString decode(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(data[i])));
    return text;
}

bool encodeChar(char16_t ch, char &out)
{
    // These code points share their byte value, as in decode(); code points 0x80..0x9F fall
    // through to the table search.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        out = static_cast<char>(ch);
        return true;
    }
    for (std::size_t i = 0; i < HighBlock.size(); ++i) {
        if (HighBlock[i] == ch) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A character outside the BMP (a surrogate pair) becomes one substitute, not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // The byte starts as the substitute, which encodeChar() leaves in place when the character
        // has no byte, so a lone high surrogate ends up as the substitute.
        char byte = Substitute;
        encodeChar(text[i].unicode(), byte);
        // After a pair, text[i] is the low half, so the whole pair writes one substitute; a lone
        // low half does too.
        if (text[i].isLowSurrogate())
            byte = Substitute;
        bytes.append(byte);
    }
    return bytes;
}

} // namespace Cp1252
