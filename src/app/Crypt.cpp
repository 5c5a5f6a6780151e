/*
 * A byte-wise cipher whose key is changed by each cipher byte, written as hexadecimal. Both
 * directions start from StartKey and advance with nextKey on the cipher byte. Decryption therefore
 * rebuilds the same key sequence only when the pairs are read in order from the start. For
 * example, 'A' (0x41) XOR the key's high byte 0x77 gives 0x36, written "36".
 */
#include "Crypt.h"

#include <cstdint>

namespace {

constexpr std::uint16_t StartKey = 30571;
constexpr std::uint16_t Multiplier = 36913;
constexpr std::uint16_t Increment = 29054;

// cipher + key reaches at most 65790; the 32-bit product stays in range, and the mask keeps the
// low 16 bits.
std::uint16_t nextKey(std::uint8_t cipher, std::uint16_t key)
{
    // Unsigned 16-bit arithmetic: every step wraps modulo 65536.
    return std::uint16_t((std::uint32_t(cipher + key) * Multiplier + Increment) & 0xFFFF);
}

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

QString EncryptText(const QString &text)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString result;
    result.reserve(text.size() * 2);
    std::uint16_t key = StartKey;
    for (QChar ch : text) {
        // U+0141 and U+0041 encrypt to the same pair.
        const auto plain = std::uint8_t(ch.unicode() & 0xFF);
        const auto cipher = std::uint8_t(plain ^ (key >> 8));
        result += QChar(Digits[cipher >> 4]);
        result += QChar(Digits[cipher & 0x0F]);
        key = nextKey(cipher, key);
    }
    return result;
}

QString DecryptText(const QString &hex)
{
    // Integer division drops an odd last digit.
    const qsizetype count = hex.size() / 2;
    QString result;
    result.reserve(count);
    std::uint16_t key = StartKey;
    for (qsizetype i = 0; i < count; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            throw Crypt::ConversionError("'" + hex.mid(2 * i, 2).toStdString()
                                         + "' is not a valid hexadecimal value");
        const auto cipher = std::uint8_t(high * 16 + low);
        // Each decrypted byte becomes a character from U+0000 to U+00FF.
        result += QChar(char16_t(cipher ^ (key >> 8)));
        key = nextKey(cipher, key);
    }
    return result;
}
