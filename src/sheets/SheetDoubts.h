#pragma once

#include "storage/records/TRecFoglio.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// What Salva questions before storing a sheet that looks wrong: no widgets, no messages.
namespace SheetDoubts {

// One line for each thing that cannot be right: the arrival date before the departure
// date, fewer km at arrival than at departure. A text that is no dd/mm/yyyy date or no
// whole number (with or without the thousands dot) is not judged.
QStringList implausible(const TRecFoglio &sheet);

// Whole km as written on a sheet: "45120" or "45.120"; none for anything else.
std::optional<qint64> kilometres(QStringView text);

// Whether a sheet of the archive other than the one at `own` holds `number`, blanks left
// out on both sides. Reads the stored numbers in place. Throws ArchiveError.
bool numberHeldElsewhere(const QString &number, std::optional<qint64> own);

} // namespace SheetDoubts

// The numbers of the archive's sheets, read once and kept while the archive is unchanged,
// so that each Salva need not read years of sheets again. The editor tells it what it
// saved itself; any other change of the archive makes it read the numbers again.
class SheetNumberIndex final
{
public:
    // As SheetDoubts::numberHeldElsewhere. With a `year` (numbering by year) only the sheets
    // issued in that year count, and those whose issue date cannot be read, whose year
    // nobody knows. Throws ArchiveError.
    bool heldElsewhere(
        const QString &number, std::optional<qint64> own, std::optional<int> year = {});
    // Salva has stored a sheet numbered `number`, issued on `issued`, at `position`.
    void saved(qint64 position, const QString &number, const QString &issued = {});

private:
    void read();
    void count(const QByteArray &number, int year, int by);

    QByteArray m_stamp;
    std::vector<QByteArray> m_numbers; // by position - 1, blanks left out
    std::vector<int> m_years; // the issue years, by position - 1; 0 when unreadable
    QHash<QByteArray, int> m_holders; // how many sheets hold each number
    QHash<QPair<QByteArray, int>, int> m_yearHolders; // the same by number and year
};
