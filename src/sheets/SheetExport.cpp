/*
 * Describes the export of the sheet archive: sixteen columns taken straight from the record's
 * fields, then one more saying whether the sheet is voided. layout() hands over the export file
 * name, a fixed name, the column specs and readRows(). readRows() turns each record into one row
 * of cells in column order.
 */
#include "SheetExport.h"

#include "storage/open/VoidMarks.h"
#include "storage/records/FileNames.h"

namespace SheetExport {
namespace {

using T = TRecFoglio;

// Grid header, grid width, field, file header, file width.
const std::array<ExportColumn<T>, 16> Columns = {{
    {"Numero progressivo", 180, &T::Numero, nullptr, "N. progressivo", 200},
    {"Data emissione", 180, &T::DataEmissione, nullptr, "Data emissione", 250},
    {"Nome conducente", 250, &T::Conducente, nullptr, "Nome conducente", 400},
    {"Codice fiscale", 200, &T::CodFisc, nullptr, "Codice fiscale", 250},
    {"Tipo veicolo", 250, &T::TipoVeicolo, nullptr, "Tipo veicolo", 300},
    {"Targa veicolo", 200, &T::Targa, nullptr, "Targa veicolo", 200},
    {"Dati fruitore del servizio", 300, &T::Committente, nullptr, "Dati fruitore del servizio",
        400},
    {"Data partenza", 180, &T::DataPartenza, nullptr, "Data partenza", 250},
    {"Luogo partenza", 280, &T::LuogoPartenza, nullptr, "Luogo partenza", 400},
    {"Km partenza", 180, &T::KmPartenza, nullptr, "Km partenza", 250},
    {"Data arrivo", 180, &T::DataArrivo, nullptr, "Data arrivo", 250},
    {"Luogo arrivo", 280, &T::LuogoArrivo, nullptr, "Luogo arrivo", 400},
    {"Km arrivo", 180, &T::KmArrivo, nullptr, "Km arrivo", 250},
    {"Destinazione", 300, &T::Destinazione, nullptr, "Destinazione", 400},
    {"Orario di inizio servizio", 200, &T::OrarioInizio, nullptr, "Orario di inizio servizio", 300},
    {"Orario di fine servizio", 200, &T::OrarioFine, nullptr, "Orario di fine servizio", 300},
}};

// After every field, whether the sheet is voided: "Sì" or empty.
void readRows(TextTable &rows)
{
    // The void marks are read once before the scan; each record is then looked up by both its
    // position and its number.
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    TypedArchive<T> archive; // a missing archive is created empty
    // Rows are reserved from the record count before the scan adds them.
    rows.reserveRows(archive.count());
    archive.scan([&](qint64 position, const T &record) {
        for (const auto &column : Columns)
            rows.addCell(column.text(record));
        rows.addCell(marks.isVoided(position, record.Numero) ? QStringLiteral("Sì") : QString());
        return true;
    });
}

} // namespace

ExportLayout layout()
{
    QList<ExportColumnSpec> columns = ExportColumns::specs(Columns);
    // This column is computed rather than read from a record field, so its headers and widths are
    // added here; its cell is the last one readRows() adds to each row.
    columns.append({QStringLiteral("Annullato"), 120, QStringLiteral("Annullato"), 150});
    return {QString::fromLatin1(FileNames::SheetsExport), QStringLiteral("Velmora"), columns, readRows};
}

} // namespace SheetExport
