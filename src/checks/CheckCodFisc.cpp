#include "CheckCodFisc.h"

#include <array>

namespace {

// The published values of the characters "0" to "Z" in an odd position (1, 3, ... 15).
// Digits share the values of the letters A to J; the seven characters between "9" and
// "A" are worth 0, as in the even table.
constexpr std::array<int, 43> OddValues{
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21,                                        // 0-9
    0,  0,  0,  0,  0,  0,  0,                                                     // : to @
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18, 20, 11, 3,  6,  8,  12, 14, // A-T
    16, 10, 22, 25, 24, 23,                                                        // U-Z
};

int tableIndex(QChar ch)
{
    const char16_t code = ch.unicode();
    return code >= u'0' && code <= u'Z' ? code - u'0' : -1;
}

// Even positions: digits count their own value, letters their place in the alphabet.
int evenValue(char16_t code)
{
    if (code <= u'9')
        return code - u'0';
    if (code < u'A')
        return 0;
    return code - u'A';
}

} // namespace

bool CheckCodFisc(const QString &code)
{
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const int index = tableIndex(code[i]);
        if (index < 0)
            return false;
        // i counts from 0, so even i is an odd position.
        sum += i % 2 == 0 ? OddValues[index] : evenValue(code[i].unicode());
    }
    return code[15] == QChar(u'A' + sum % 26);
}

bool hasCodFiscShape(const QString &code)
{
    if (code.size() != 16)
        return false;
    for (QChar ch : code) {
        if (tableIndex(ch) < 0)
            return false;
    }
    return true;
}
