#pragma once

#include "storage/records/TextField.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>

// Encodes and decodes a record type whose fields are all fixed-capacity text fields,
// packed in the order of its field table with no padding.
template<typename Record>
struct FieldSpec
{
    QString Record::*member;
    int capacity;
};

template<typename Record, std::size_t N>
constexpr int recordSize(const std::array<FieldSpec<Record>, N> &fields)
{
    int size = 0;
    for (const auto &field : fields)
        size += TextField::storedSize(field.capacity);
    return size;
}

template<typename Record, std::size_t N>
QByteArray encodeRecord(const Record &record, const std::array<FieldSpec<Record>, N> &fields)
{
    QByteArray bytes(recordSize(fields), '\0');
    char *out = bytes.data();
    for (const auto &field : fields) {
        TextField::store(out, field.capacity, record.*(field.member));
        out += TextField::storedSize(field.capacity);
    }
    return bytes;
}

// `bytes` must hold at least one whole record; callers check that before decoding.
template<typename Record, std::size_t N>
Record decodeRecord(QByteArrayView bytes, const std::array<FieldSpec<Record>, N> &fields)
{
    Record record;
    if (bytes.size() < recordSize(fields))
        return record;
    const char *in = bytes.data();
    for (const auto &field : fields) {
        record.*(field.member) = TextField::take(in, field.capacity);
        in += TextField::storedSize(field.capacity);
    }
    return record;
}

// True when every field's length byte is within its capacity, as every record the program
// writes has it; a record failing this was written by something else or damaged.
template<typename Record, std::size_t N>
bool lengthsFit(QByteArrayView bytes, const std::array<FieldSpec<Record>, N> &fields)
{
    if (bytes.size() < recordSize(fields))
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (const auto &field : fields) {
        if (*in > field.capacity)
            return false;
        in += TextField::storedSize(field.capacity);
    }
    return true;
}

// Where `member` lies in a record laid out by `fields`; a member missing from the table is a
// programming error caught by the callers' static tables at start-up.
template<typename Record, std::size_t N>
constexpr TextField::Slot fieldSlot(const std::array<FieldSpec<Record>, N> &fields,
                                    QString Record::*member)
{
    int offset = 0;
    for (const auto &field : fields) {
        if (field.member == member)
            return {offset, field.capacity};
        offset += TextField::storedSize(field.capacity);
    }
    return {-1, 0};
}
