#pragma once

#include "output/ExportColumns.h"

// The driver archive export: "Conducenti.xls", the card without its attached documents;
// the address's town and the vehicle's make each join several fields.
namespace DriverExport {

ExportLayout layout();

// "Città": postal code, town and province, each with one blank between, also around an
// empty part; "Marca e modello": brand and model with one blank between.
QString town(const TRecConducente &record);
QString makeAndModel(const TRecConducente &record);

} // namespace DriverExport
