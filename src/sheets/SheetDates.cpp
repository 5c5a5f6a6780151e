#include "SheetDates.h"

#include "DateKeys.h"

#include "storage/records/TextField.h"

#include <algorithm>

namespace SheetDates {

QDate read(const QString &stored)
{
    const QString text = TextField::trimmed(stored);
    // A stored date must carry its year: the year-less forms of a typed date would take
    // whatever year it is when the archive is read.
    qsizetype separators = 0;
    for (QChar ch : text)
        separators += ch == u'/' || ch == u'-' || ch == u'.';
    if (separators != 2 && !(separators == 0 && text.size() == 8))
        return {};
    const DateKeys::TypedDate reading = DateKeys::readTyped(text, QDate(2000, 1, 1));
    return reading.state == DateKeys::TypedDate::State::Valid ? reading.date : QDate();
}

QDate readStored(const char *field, int capacity)
{
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    // A date is digits and separators: any other byte leaves it unreadable whatever its
    // code page.
    return read(QString::fromLatin1(field + 1, length));
}

int storedMonth(const char *field, int capacity)
{
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    const auto *text = reinterpret_cast<const unsigned char *>(field + 1);
    // Trimmed as read() trims, then its shapes: d or dd, m or mm and yyyy between two of
    // / - . ; or ddmmyyyy.
    int begin = 0;
    int end = length;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    int values[3] = {};
    int widths[3] = {};
    int parts = 0;
    int value = 0;
    int width = 0;
    for (int i = begin; i <= end; ++i) {
        if (i == end || text[i] == '/' || text[i] == '-' || text[i] == '.') {
            if (parts == 3)
                return 0;
            values[parts] = value;
            widths[parts++] = width;
            value = width = 0;
        } else if (text[i] >= '0' && text[i] <= '9' && width < 8) {
            value = value * 10 + (text[i] - '0');
            ++width;
        } else {
            return 0;
        }
    }
    if (parts == 1 && widths[0] == 8)
        return values[0] % 10000 * 100 + values[0] / 10000 % 100;
    if (parts == 3 && widths[0] >= 1 && widths[0] <= 2 && widths[1] >= 1 && widths[1] <= 2
        && widths[2] == 4)
        return values[2] * 100 + values[1];
    return 0;
}

std::optional<QDate> readBound(const QString &typed, const QDate &today)
{
    const QString text = TextField::trimmed(typed);
    if (text.isEmpty())
        return std::nullopt;
    const DateKeys::TypedDate reading = DateKeys::readTyped(text, today);
    return reading.state == DateKeys::TypedDate::State::Valid ? reading.date : QDate();
}

} // namespace SheetDates
