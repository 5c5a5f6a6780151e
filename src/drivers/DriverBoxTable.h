#pragma once

#include "DriverCard.h"

#include "ui/BoxRow.h"

#include <QList>

#include <array>

using DriverBox = BoxRow<TRecConducente>;

namespace DriverBoxTable {

// The rows of a section: a caption, then its box.
inline constexpr int RowHeight = 48;
inline constexpr int BoxTop = 18; // from the top of a row
inline constexpr int rowTop(int row)
{
    return 6 + row * RowHeight;
}

// The 26 boxes, in the order Enter walks through them; each lies in one of the five
// sections (the box place's area).
const std::array<DriverBox, DriverBoxes::Count> &boxes();

// Rows in each of the five sections, top to bottom.
const QList<int> &sectionRows();

} // namespace DriverBoxTable
