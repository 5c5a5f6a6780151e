#pragma once

#include "storage/open/ArchiveSearch.h"
#include "storage/records/TRecConducente.h"

#include <QString>
#include <QStringList>

#include <optional>

// The three availability lists without their windows: which cards each lists and how.
namespace DriverSummary {

enum class Kind {
    InService, // Ferie is "No"
    OnHoliday, // Ferie is "Sì"
    Trips, // Trasferte is "Sì"
};

// Whether the stored card belongs in the list; flags are compared trimmed and exactly.
bool listed(Kind kind, const char *stored);

// The in-service and on-holiday lists' line: "<Conducente/26>  Cel. <TelCel/14>  <Marca
// Modello/26>  Targa: <Targa/12>  <Programma>", each width the least (a longer value widens
// its column, never cut). The trips list uses the search line.
QString holidayLine(const TRecConducente &driver);
QString line(Kind kind, const char *stored);
// Where the last column (notes or holiday schedule) begins in every line of the list.
int lastColumn(Kind kind);

// Appends the lines of the listed cards to `lines` and sorts them for the list. Throws
// ArchiveError, leaving in `lines` (sorted) what was read before the failure.
void build(Kind kind, QStringList &lines);

// The last card in archive order, whatever its flags, whose line in this list's format
// equals `picked`; none after a failure.
std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(Kind kind, const QString &picked);

} // namespace DriverSummary
