#pragma once

#include "DriverCard.h"

#include <QDateTime>

#include <array>
#include <memory>

class ReportDocument;

// The printed driver card: one A4 portrait page, a table of 24 captioned rows under a
// heading, and the print date at the foot.
namespace DriverCardDocument {

// One row of the table: its caption and the value text it fills, named after a box and
// made of that box's trimmed text, or of two boxes' joined by `joiner`.
struct Row
{
    const char *caption; // UTF-8
    DriverBoxes::Index value;
    const char *joiner = nullptr;
    DriverBoxes::Index second = DriverBoxes::txtConducente; // only with a joiner
};

inline constexpr int RowCount = 24;
const std::array<Row, RowCount> &rows();

std::unique_ptr<ReportDocument> make();

// The value a row prints for `card`.
QString valueOf(const Row &row, const DriverCard &card);

// Portrait page, every row's value in row order, and the print date line at the foot.
// Raises ReportError when the layout lacks an object.
void fill(ReportDocument &document, const DriverCard &card, const QDateTime &now);

} // namespace DriverCardDocument
