/*
 * Builds the driver search line from a stored record through StoredLine, and names the criteria
 * boxes and the fields that the scans of the driver archive need. Both the search and the pick go
 * through markedLine(), so a line picked from the list is matched against the same text it was
 * built from.
 */
#include "DriverSearch.h"

#include "storage/records/StoredLine.h"
#include "ui/ResultLines.h"

namespace DriverSearch {
namespace {

using R = TRecConducente;

} // namespace

const QList<TextField::Slot> &lineFields()
{
    // Lists the same six fields that markedLine() reads, and is handed to the scans together with
    // it.
    static const QList<TextField::Slot> fields = {R::slot(&R::Conducente), R::slot(&R::TelCel),
        R::slot(&R::Marca), R::slot(&R::Modello), R::slot(&R::Targa), R::slot(&R::Note)};
    return fields;
}

const QList<CriteriaBox> &criteriaBoxes()
{
    // Box texts given to search() are paired with these entries by position, so this order is part
    // of the contract.
    static const QList<CriteriaBox> table = {
        {"txtConducente", "Cognome e nome:", &R::Conducente},
        {"txtCodFisc", "Codice fiscale:", &R::CodFisc},
        {"txtPatenti", "Patenti di guida:", &R::Patenti},
        {"txtCitta", "Città:", &R::Citta},
        {"txtVeicolo", "Tipo veicolo assegnato:", &R::Veicolo},
        {"txtTarga", "Targa:", &R::Targa},
        {"txtMarca", "Marca:", &R::Marca},
        {"txtModello", "Modello:", &R::Modello},
        {"txtProgramma", "Programma ferie:", &R::Programma},
        {"txtNote", "Note:", &R::Note},
    };
    return table;
}

QString line(const TRecConducente &driver)
{
    // Encoding first sends an edited card down the same path as a stored one, so both give the
    // same line.
    return line(driver.encode().constData());
}

// With empty fields each column takes its least width: 30+7+14+2+30+9+12+8 = 112 characters before
// the notes.
int lastColumn()
{
    // Every column before the notes has a fixed width: an empty card's line ends there.
    return int(line(TRecConducente()).size());
}

QString line(const char *stored)
{
    // aligned() turns the column marks into plain padding for a line that stands alone.
    return StoredLine::aligned(markedLine(stored));
}

QString markedLine(const char *stored)
{
    // The slots are resolved once and reused for every line of a scan.
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot telCel = R::slot(&R::TelCel);
    static const TextField::Slot marca = R::slot(&R::Marca);
    static const TextField::Slot modello = R::slot(&R::Modello);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot note = R::slot(&R::Note);
    return StoredLine(stored)
        .padded(conducente, 30)
        .text(u"  Cel. ")
        .padded(telCel, 14)
        .text(u"  ")
        .joined(marca, modello, 30)
        .text(u"  Targa: ")
        .padded(targa, 12)
        .text(u"  Note: ")
        .whole(note)
        .take();
}

QStringList search(const QStringList &boxTexts)
{
    QStringList lines = ArchiveSearch::BoxSearch<R>(criteriaBoxes(), boxTexts, lineFields())
                            .lines([](qint64, const char *) { return true; },
                                [](qint64, const char *stored) { return markedLine(stored); });
    ResultLines::sortForList(lines);
    return lines;
}

std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(const QString &picked)
{
    // Matches against the marked line, as the list holds it, not the aligned one.
    return ArchiveSearch::lastWithLine<R>(
        picked, lineFields(), [](const char *stored) { return markedLine(stored); });
}

} // namespace DriverSearch
