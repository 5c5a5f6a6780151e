#pragma once

#include "FuzzSupport.h"

// Any bytes at a record's place decode within their fields, and what was decoded is stored
// and read back unchanged, so browsing and saving again never alters a record.
template<typename Record> int fuzzRecord(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    // As the archive hands it over: exactly one record, a short tail filled.
    QByteArray bytes = input.left(Record::Size);
    bytes.append(QByteArray(Record::Size - bytes.size(), '\0'));

    const Record record = Record::decode(bytes);
    const QByteArray again = record.encode();
    FUZZ_ASSERT(again.size() == Record::Size);
    FUZZ_ASSERT(Record::decode(again) == record);

    // A view shorter than a record is never read from.
    Record::decode(
        QByteArrayView(input).first(std::min<qsizetype>(input.size(), Record::Size - 1)));
    return 0;
}
