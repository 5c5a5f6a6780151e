#pragma once

#include "output/ExportColumns.h"

// The sheet archive export: "Velmora.xls", every field of the sheet but the carrier lines.
namespace SheetExport {
ExportLayout layout();
}
