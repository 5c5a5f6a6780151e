/*
 * Describes the driver export as a table of 25 columns. Each column gives a header and width for
 * the on-screen grid, a record field or a joining function, and a header and width for the file.
 * layout() hands the same table to ExportColumns twice: once for the column specs, and once inside
 * the row reader that fills a TextTable.
 */
#include "DriverExport.h"

#include "storage/records/FileNames.h"

namespace DriverExport {
namespace {

using T = TRecConducente;

// Grid header, grid width, field (or joined fields), file header, file width.
const std::array<ExportColumn<T>, 25> Columns = {{
    {"Cognome e nome", 250, &T::Conducente, nullptr, "Cognome e nome", 250},
    {"Patenti di guida", 250, &T::Patenti, nullptr, "Patenti di guida", 250},
    {"Recapito preferenziale", 180, &T::Recapito, nullptr, "Recapito preferenziale", 250},
    {"Via / Piazza e numero civico", 250, &T::Via, nullptr, "Via e numero civico", 300},
    {"Città", 250, nullptr, town, "Città", 250},
    {"Compensi pattuiti", 250, &T::Compensi, nullptr, "Compensi pattuiti", 250},
    {"Tel. casa", 150, &T::TelCasa, nullptr, "Tel. casa", 200},
    {"Tel. ufficio", 150, &T::TelUff, nullptr, "Tel. ufficio", 200},
    {"Tel. cellulare", 150, &T::TelCel, nullptr, "Tel. cellulare", 200},
    {"PEC", 200, &T::Fax, nullptr, "PEC", 250},
    {"E-mail", 250, &T::Email, nullptr, "E-mail", 250},
    {"Codice fiscale", 200, &T::CodFisc, nullptr, "Codice fiscale", 250},
    {"Carta di credito n.", 250, &T::Carta, nullptr, "Carta di credito n.", 250},
    {"Data scadenza", 150, &T::ScadeCarta, nullptr, "Data scadenza", 250},
    {"Partita IVA", 150, &T::PartitaIva, nullptr, "Partita IVA", 250},
    {"IBAN", 250, &T::Iban, nullptr, "IBAN", 300},
    {"Tipo veicolo", 250, &T::Veicolo, nullptr, "Tipo veicolo", 250},
    {"Marca e modello", 250, nullptr, makeAndModel, "Marca e modello", 250},
    {"Colore", 200, &T::Colore, nullptr, "Colore", 200},
    {"Alimentazione", 200, &T::Alimentazione, nullptr, "Alimentazione", 200},
    {"Targa", 200, &T::Targa, nullptr, "Targa", 200},
    {"Programma ferie", 250, &T::Programma, nullptr, "Programma ferie", 250},
    {"Note", 350, &T::Note, nullptr, "Note", 400},
    {"In ferie", 120, &T::Ferie, nullptr, "In ferie", 150},
    {"Trasferte", 120, &T::Trasferte, nullptr, "Trasferte", 150},
}};

} // namespace

// The record's fields are already trimmed when read; the grid keeps the joining blanks,
// and the file trims the whole cell.
QString town(const TRecConducente &record)
{
    // For Cap "00100", an empty Citta and Prov "RM", the cell is "00100  RM", with two blanks in
    // the middle. With all three parts empty it is two blanks, which the file trims to nothing.
    return record.Cap + u' ' + record.Citta + u' ' + record.Prov;
}

QString makeAndModel(const TRecConducente &record)
{
    // A brand "A" with an empty model gives "A " with a trailing blank, which the grid keeps.
    return record.Marca + u' ' + record.Modello;
}

ExportLayout layout()
{
    // The reader lambda captures nothing and reads the static Columns table, so the layout stays
    // valid after this call returns. The file name is taken from FileNames as Latin-1.
    return {QString::fromLatin1(FileNames::DriversExport), QStringLiteral("Anagrafica Conducenti"),
        ExportColumns::specs(Columns),
        [](TextTable &rows) { ExportColumns::readRows(Columns, rows); }};
}

} // namespace DriverExport
