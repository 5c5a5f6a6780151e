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

std::optional<QDate> readBound(const QString &typed, const QDate &today)
{
    const QString text = TextField::trimmed(typed);
    if (text.isEmpty())
        return std::nullopt;
    const DateKeys::TypedDate reading = DateKeys::readTyped(text, today);
    return reading.state == DateKeys::TypedDate::State::Valid ? reading.date : QDate();
}

} // namespace SheetDates
