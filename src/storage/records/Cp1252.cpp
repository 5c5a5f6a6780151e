#include "storage/records/Cp1252.h"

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
    return (byte >= 0x80 && byte <= 0x9F) ? HighBlock[byte - 0x80] : char16_t(byte);
}

// Letters drawn with a stroke or without a dot have no decomposition to take the mark off.
constexpr std::array<std::pair<char16_t, char16_t>, 14> PlainOf = {{
    {0x0110, u'D'}, {0x0111, u'd'}, // Đ đ
    {0x0126, u'H'}, {0x0127, u'h'}, // Ħ ħ
    {0x0131, u'i'},                 // ı
    {0x0141, u'L'}, {0x0142, u'l'}, // Ł ł
    {0x0166, u'T'}, {0x0167, u't'}, // Ŧ ŧ
    {0x0180, u'b'},                 // ƀ
    {0x0197, u'I'}, {0x0268, u'i'}, // Ɨ ɨ
    {0x01B5, u'Z'}, {0x01B6, u'z'}, // Ƶ ƶ
}};

// The letter of the code page nearest to `ch`, or 0 when there is none: marks are taken
// off from the last one, so a letter keeps the marks the code page has (ǘ -> ü).
char16_t plainLetter(char16_t ch)
{
    for (const auto &[marked, plain] : PlainOf)
        if (marked == ch)
            return plain;
    const QChar letter(ch);
    if (!letter.isLetter() || letter.decompositionTag() != QChar::Canonical)
        return 0;
    const QString parts = letter.decomposition();
    for (qsizetype kept = parts.size() - 1; kept >= 1; --kept) {
        const QString candidate
            = parts.left(kept).normalized(QString::NormalizationForm_C);
        if (candidate.size() == 1 && holds(candidate[0].unicode()))
            return candidate[0].unicode();
        if (candidate.size() == 1 && kept == 1)
            return plainLetter(candidate[0].unicode());
    }
    return 0;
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

QString folded(QStringView text, QStringView standIn)
{
    QString out;
    out.reserve(text.size());
    bool lastIsLetter = false; // a mark may join only a character kept just before it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (holds(ch)) {
            out.append(QChar(ch));
            lastIsLetter = true;
            continue;
        }
        if (QChar(ch).isMark()) {
            if (lastIsLetter) {
                const QString joined
                    = (QString(out.back()) + QChar(ch)).normalized(QString::NormalizationForm_C);
                if (joined.size() == 1 && holds(joined[0].unicode()))
                    out.back() = joined[0];
            }
            continue;
        }
        if (const char16_t plain = plainLetter(ch)) {
            out.append(QChar(plain));
            lastIsLetter = true;
            continue;
        }
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(standIn);
        lastIsLetter = false;
    }
    return out;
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
        char byte = Substitute;
        encodeChar(text[i].unicode(), byte);
        if (text[i].isLowSurrogate())
            byte = Substitute;
        bytes.append(byte);
    }
    return bytes;
}

} // namespace Cp1252
