#pragma once

#include "storage/open/ArchiveSearch.h"
#include "storage/records/TRecConducente.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The driver search without its window: the criteria boxes, the search line (also the
// trips summary's line) and the scans of the driver archive.
namespace DriverSearch {

using CriteriaBox = ArchiveSearch::CriteriaBox<TRecConducente>;

// In Enter order.
const QList<CriteriaBox> &criteriaBoxes();

// "<Conducente/30>  Cel. <TelCel/14>  <Marca Modello/30>  Targa: <Targa/12>  Note: <Note>",
// each width the least: a longer value is never cut, its column grows (in a list, for
// every line).
QString line(const TRecConducente &driver);
QString line(const char *stored);
// The line with its column ends marked (StoredLine), as a list builds and matches it.
QString markedLine(const char *stored);
// The fields line() reads.
const QList<TextField::Slot> &lineFields();
// Where the notes, the last column, begin in every line (its printout wraps them there).
int lastColumn();

// The lines of every card whose fields hold all the criteria (box texts in criteriaBoxes()
// order), sorted for the list. A missing archive is created empty. Throws ArchiveError.
QStringList search(const QStringList &boxTexts);

// The last card in archive order whose search line is `picked`, a line of a list; none
// after a failure.
std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(const QString &picked);

} // namespace DriverSearch
