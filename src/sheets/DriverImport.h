#pragma once

struct TRecConducente;
class TfrmFogli_Servizio;

namespace DriverImport {

// Copies the driver's name, fiscal code, vehicle type and plate into the sheet being
// written, whole; no other box and not the position display change.
void intoSheet(TfrmFogli_Servizio &editor, const TRecConducente &driver);

// Whether the card is marked "In ferie".
bool onHoliday(const TRecConducente &driver);

} // namespace DriverImport
