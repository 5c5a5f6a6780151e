#pragma once

#include "SheetBoxTable.h"

#include <QString>

#include <array>
#include <optional>

// The texts of the editor's 18 boxes, in the order of the box table.
using SheetTexts = std::array<QString, SheetBoxes::Count>;

namespace SheetRecord {

// Every box's text, without surrounding blanks and cut to its field's capacity.
TRecFoglio fromTexts(const SheetTexts &texts);
// Every field as shown: surrounding blanks removed.
SheetTexts toTexts(const TRecFoglio &record);

struct MissingField
{
    int box; // index in the box table
    QString warning;
};

// The first required box left empty (blanks count as empty), in the order Salva checks.
std::optional<MissingField> firstMissing(const SheetTexts &texts);

} // namespace SheetRecord
