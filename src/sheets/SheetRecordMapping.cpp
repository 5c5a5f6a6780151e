/*
 * Converts between the editor's box texts and a TRecFoglio record by walking the box table. Each
 * entry's member pointer ties a box index to its record field.
 */
#include "SheetRecordMapping.h"

#include "storage/records/TextField.h"

namespace SheetRecord {

TRecFoglio fromTexts(const SheetTexts &texts)
{
    TRecFoglio record;
    for (int i = 0; i < SheetBoxes::Count; ++i) {
        const SheetBox &box = SheetBoxes::table()[i];
        // Trimming comes before cutting, so surrounding blanks never use up capacity: " ABCDEFG "
        // with a capacity of 5 gives "ABCDE".
        record.*(box.field) = TextField::trimmed(texts[i]).left(box.capacity());
    }
    return record;
}

SheetTexts toTexts(const TRecFoglio &record)
{
    SheetTexts texts;
    for (int i = 0; i < SheetBoxes::Count; ++i)
        texts[i] = TextField::trimmed(record.*(SheetBoxes::table()[i].field));
    return texts;
}

std::optional<MissingField> firstMissing(const SheetTexts &texts)
{
    // The table's order decides which missing box is reported, and box.index, not the loop
    // position, picks the text to test.
    for (const SheetBox &box : SheetBoxes::table())
        if (box.required && TextField::trimmed(texts[box.index]).isEmpty())
            return MissingField {box.index, requiredWarning(box.required)};
    return std::nullopt;
}

} // namespace SheetRecord
