/*
 * Turns fields of a stored record into text appended to one line. Each field is read up to its
 * length byte, never past its capacity, with bytes up to 32 trimmed from both ends, and each byte
 * is mapped through a Cp1252 table built once. padded and joined note where their text starts so
 * fit can cut or blank-fill it to a width.
 */
#include "StoredLine.h"

#include "Cp1252.h"

#include <array>

namespace {

const std::array<QChar, 256> &decodeTable()
{
    // Decoding all 256 bytes once lets append map each byte with one lookup.
    static const std::array<QChar, 256> table = [] {
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<char>(i);
        const QString decoded = Cp1252::decode(bytes, 256);
        std::array<QChar, 256> result {};
        for (int i = 0; i < 256; ++i)
            result[i] = decoded[i];
        return result;
    }();
    return table;
}

} // namespace

void StoredLine::append(TextField::Slot field)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_record + field.offset);
    // A length byte of 40 in a slot of capacity 30 gives 30 bytes.
    int end = std::min<int>(bytes[0], field.capacity);
    const unsigned char *text = bytes + 1;
    int begin = 0;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    const std::array<QChar, 256> &table = decodeTable();
    const qsizetype at = m_text.size();
    // Grown once, then written in place.
    m_text.resize(at + (end - begin));
    QChar *out = m_text.data() + at;
    for (int i = begin; i < end; ++i)
        *out++ = table[text[i]];
}

void StoredLine::fit(qsizetype start, qsizetype width)
{
    // Cuts or pads the text from `start`: with width 5, eight characters become five, and three
    // gain two blanks.
    m_text.resize(start + width, QLatin1Char(' '));
}

StoredLine &StoredLine::padded(TextField::Slot field, qsizetype width)
{
    const qsizetype start = m_text.size();
    append(field);
    fit(start, width);
    return *this;
}

StoredLine &StoredLine::whole(TextField::Slot field)
{
    append(field);
    return *this;
}

StoredLine &StoredLine::joined(TextField::Slot first, TextField::Slot second, qsizetype width)
{
    const qsizetype start = m_text.size();
    append(first);
    m_text += QLatin1Char(' ');
    append(second);
    fit(start, width);
    return *this;
}
