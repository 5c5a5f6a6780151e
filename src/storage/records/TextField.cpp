#include "storage/records/TextField.h"

#include "storage/records/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace TextField {

QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin).toString();
}

void store(char *field, int capacity, QStringView text)
{
    const QByteArray bytes = Cp1252::encode(trimmed(text));
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
    field[0] = static_cast<char>(length);
    std::memcpy(field + 1, bytes.constData(), length);
    std::memset(field + 1 + length, 0, capacity - length);
}

QString take(const char *field, int capacity)
{
    const int length = std::min(static_cast<int>(static_cast<unsigned char>(field[0])), capacity);
    const char *text = field + 1;
    // Trim on the bytes first: cheaper than building the blanks into a QString.
    int begin = 0;
    int end = length;
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return Cp1252::decode(text + begin, end - begin);
}

} // namespace TextField
