#pragma once

#include "storage/open/ArchiveSearch.h"
#include "storage/records/TRecFoglio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sheet search without its window: the criteria boxes, the result line and the two
// scans of the sheet archive.
namespace SheetSearch {

// One criteria box: its name, its label and the field it tests. The boxes carry the names
// of the editor's boxes that show the same fields.
using CriteriaBox = ArchiveSearch::CriteriaBox<TRecFoglio>;

// In Enter order: left to right, top to bottom.
const QList<CriteriaBox> &criteriaBoxes();

// The two boxes of a period on the departure date, "Dal:" and "Al:", after the criteria
// boxes in Enter order. The field is the one they test.
const QList<CriteriaBox> &periodBoxes();

// "Foglio n. <Numero/10>  Data: <DataEmissione/10>  Autista: <Conducente/26>  Targa:
// <Targa/10>  Arrivo: <DataArrivo/10>  Cliente: <Committente>".
QString line(const TRecFoglio &sheet);
// The same line from a stored record, decoding only the six fields it shows. Each width is
// the least: a longer value is never cut, its column grows (in a list, for every line).
QString line(const char *stored);
// The line with its column ends marked (StoredLine), as a list builds and matches it.
QString markedLine(const char *stored);
// "ANNULLATO ", as wide as the "Foglio n. " it stands for.
QString voidedPrefix();
// Where the customer, the last column, begins in every line whose columns kept their least
// widths (its printout wraps it there).
int lastColumn();

// The lines of every sheet whose fields hold all the criteria, in archive order; the box
// texts are in criteriaBoxes() order, then periodBoxes() order (missing texts are empty). A
// sheet is in a period when its departure date reads as a day between the ends, both
// included; either end may be empty, and an end that is no date lets no sheet in. A
// missing archive is created empty. Throws ArchiveError.
// The line of a voided sheet begins with voidedPrefix() instead of "Foglio n. ", so every
// column stays in place.
QStringList search(const QStringList &boxTexts, const QDate &today = QDate::currentDate());

// The last sheet in archive order whose line equals `picked`; none after a failure.
std::optional<ArchiveSearch::Pick<TRecFoglio>> sheetWithLine(const QString &picked);

} // namespace SheetSearch
