#pragma once

#include "SheetRecordMapping.h"

#include "storage/open/VoidMarks.h"

#include <QImage>

#include <memory>
#include <optional>

class ReportDocument;

// The printed service sheet: one A4 portrait page of captioned boxes, filled from the sheet
// editor's boxes as they stand, with the carrier's logo at the top left.
namespace SheetDocument {

enum class BoxColour { Bisque, LightSteelBlue };

// One box of the page: a coloured caption strip over a white smoke value field. Positions
// in millimetres from the top-left corner of the printable area.
struct Box
{
    const char *caption;
    SheetBoxes::Index value;
    qreal x;
    qreal y;
    qreal width;
    BoxColour colour;
};

const std::array<Box, 17> &boxes();

std::unique_ptr<ReportDocument> make();

// Portrait page, the logo, then every value text from the box of the same name, trimmed.
// Raises ReportError when the layout lacks an object. A voided sheet carries "ANNULLATO"
// across the page and its mark at the foot.
void fill(ReportDocument &document, const QImage &logo, const SheetTexts &texts,
    const std::optional<VoidMarks::Mark> &voided = std::nullopt);

} // namespace SheetDocument
