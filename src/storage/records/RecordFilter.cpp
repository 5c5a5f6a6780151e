/*
 * Turns search boxes into Windows-1252 keys, lowers them with one byte table and tests them on a
 * record's raw bytes. add builds each criterion, describe passes the keys and fields on to a
 * scan's needs, and matches requires every criterion to occur in its field, so only a kept record
 * is decoded.
 */
#include "storage/records/RecordFilter.h"

#include "storage/records/Cp1252.h"

#include <algorithm>
#include <array>

namespace {

// Windows-1252 bytes with only A-Z lowered: the same as decoding then lowering A-Z, since
// every byte decodes to exactly one character and A-Z are the same bytes in both.
constexpr std::array<unsigned char, 256> LowerTable = [] {
    std::array<unsigned char, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>((i >= 'A' && i <= 'Z') ? i + ('a' - 'A') : i);
    return table;
}();

} // namespace

bool RecordFilter::isCriterion(const QString &boxText)
{
    return !TextField::trimmed(boxText).isEmpty();
}

void RecordFilter::add(TextField::Slot field, const QString &boxText)
{
    if (!isCriterion(boxText))
        return;
    Criterion criterion {field, {}, true};
    criterion.key.reserve(boxText.size());
    for (QChar ch : boxText) {
        char byte = 0;
        // The first character the code page lacks marks the criterion unstorable and leaves its
        // key cut short; occursIn then refuses it before reading the key.
        if (!Cp1252::encodeChar(ch.unicode(), byte)) {
            criterion.storable = false;
            break;
        }
        criterion.key.append(static_cast<char>(LowerTable[static_cast<unsigned char>(byte)]));
    }
    m_criteria.append(criterion);
}

void RecordFilter::describe(ScanNeeds &needs) const
{
    for (const Criterion &criterion : m_criteria) {
        // An unstorable criterion tells the scan that no record can be wanted, though its field is
        // still listed.
        if (criterion.storable)
            needs.contains.append({criterion.field, criterion.key});
        else
            needs.nothing = true;
        needs.fields.append(criterion.field);
    }
}

bool RecordFilter::matches(const char *record) const
{
    for (const Criterion &criterion : m_criteria)
        if (!occursIn(criterion, record))
            return false;
    return true;
}

bool RecordFilter::occursIn(const Criterion &criterion, const char *record)
{
    if (!criterion.storable)
        return false;
    const auto *field = reinterpret_cast<const unsigned char *>(record + criterion.field.offset);
    // As TextField::take reads it: never past the capacity, blanks and controls trimmed.
    int end = std::min<int>(field[0], criterion.field.capacity);
    const unsigned char *text = field + 1;
    int begin = 0;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;

    const auto *key = reinterpret_cast<const unsigned char *>(criterion.key.constData());
    const int keySize = int(criterion.key.size());
    // A storable key holds every character of a box whose trimmed text is not empty, so it has a
    // first byte. For example, key "ro" in field " ROSSI " trims to "ROSSI", and at 0 'r' and then
    // 'o' agree, so it matches.
    const unsigned char first = key[0];
    for (int at = begin; at + keySize <= end; ++at) {
        if (LowerTable[text[at]] != first)
            continue;
        int i = 1;
        while (i < keySize && LowerTable[text[at + i]] == key[i])
            ++i;
        if (i == keySize)
            return true;
    }
    return false;
}
