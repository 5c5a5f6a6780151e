#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The fixed-capacity text field, the only field type of both archive records:
// one length byte L, then `capacity` bytes of which the first L hold Windows-1252 text.
namespace TextField {

// Removes leading and trailing characters with a code of 32 or less (blanks and controls).
QString trimmed(QStringView text);

// Bytes the field takes in a record.
constexpr int storedSize(int capacity) { return capacity + 1; }

// Where a field lies in its record: the offset of its length byte and its capacity.
struct Slot
{
    int offset;
    int capacity;
};

// Trims, encodes, cuts to the capacity, writes the length byte and the text; the bytes
// after the text are zeroed. `field` must hold storedSize(capacity) bytes.
void store(char *field, int capacity, QStringView text);

// Decodes the first L bytes and trims. A length byte above the capacity (never written
// by us, so the record comes from elsewhere) is cut to the capacity: the reader keeps
// what the field can hold and never reads past it.
QString take(const char *field, int capacity);

// take() of the field at `slot` of a whole record.
inline QString take(const char *record, Slot slot)
{
    return take(record + slot.offset, slot.capacity);
}

} // namespace TextField
