/*
 * Describes each of the 26 driver card boxes once: its control name, caption, record field, input
 * kind and place (section, x, y, width), plus the warning for the five boxes Salva requires and a
 * paste rule for three. The table is a compile-time array whose order a static_assert over
 * inIndexOrder guards, so a box's entry can be found by its index. Each box's y comes from row(),
 * which puts the box under its caption inside the section's row. boxes() hands the table to the
 * card mapping, the printed card and the editor, and sectionRows() gives each section's row count.
 */
#include "DriverBoxTable.h"

namespace DriverBoxTable {
namespace {

// The y of a box in row `index` of its section: the row's top plus the box's offset under its
// caption, e.g. row(1) = 6 + 1 * 48 + 18 = 72 and row(2) = 120.
constexpr int row(int index)
{
    return rowTop(index) + BoxTop;
}

// What Salva asks for when a required box is left empty; it checks them in table order.
constexpr const char *NameMissing = "il nome del conducente.";
// Each text ends a sentence (lower-case start, full stop) and is passed to requiredWarning in
// DriverCard.cpp, which builds the full warning from it; a box with no such text (nullptr) is not
// required.
constexpr const char *MobileMissing = "il numero di cellulare del conducente.";
constexpr const char *MakeMissing = "la marca del veicolo abbinato al conducente.";
constexpr const char *ModelMissing = "il modello del veicolo abbinato al conducente.";
constexpr const char *PlateMissing = "la targa del veicolo abbinato al conducente.";

using namespace DriverBoxes;
using enum BoxInput;
using P = PastedText::Rule;
using R = TRecConducente;
// clang-format off
constexpr std::array<DriverBox, DriverBoxes::Count> Boxes = {{
    // index            name                caption                          field              input     sect  x     y       width   required
    {txtConducente,    "txtConducente",    "Cognome e nome:",               &R::Conducente,    Free,    {0, 100, row(0), 420}, NameMissing},
    {txtPatenti,       "txtPatenti",       "Patenti di guida:",             &R::Patenti,       Free,    {0, 540, row(0), 410}},
    {txtRecapito,      "txtRecapito",      "Recapito preferenziale:",       &R::Recapito,      Free,    {0, 100, row(1), 260}},
    {txtVia,           "txtVia",           "Via / Piazza e numero civico:", &R::Via,           Free,    {0, 380, row(1), 430}},
    {txtCap,           "txtCap",           "CAP:",                          &R::Cap,           Free,    {0, 830, row(1), 120}},
    {txtCitta,         "txtCitta",         "Città:",                        &R::Citta,         Free,    {0, 100, row(2), 330}},
    {txtProv,          "txtProv",          "Prov.",                         &R::Prov,          Choice,  {0, 450, row(2),  64}},
    {txtCompensi,      "txtCompensi",      "Compensi pattuiti:",            &R::Compensi,      Free,    {0, 534, row(2), 416}},
    {txtTelCasa,       "txtTelCasa",       "Tel. casa:",                    &R::TelCasa,       Free,    {1, 100, row(0), 270}},
    {txtTelUff,        "txtTelUff",        "Tel. ufficio:",                 &R::TelUff,        Free,    {1, 390, row(0), 270}},
    {txtTelCel,        "txtTelCel",        "Tel. cellulare:",               &R::TelCel,        Free,    {1, 680, row(0), 270}, MobileMissing},
    // The record's Fax field holds the certified e-mail (PEC) address.
    {txtFax,           "txtFax",           "PEC:",                          &R::Fax,           Trimmed, {1, 100, row(1), 380}},
    {txtEmail,         "txtEmail",         "E-mail:",                       &R::Email,         Trimmed, {1, 540, row(1), 372}},
    {txtCodFisc,       "txtCodFisc",       "Codice fiscale:",               &R::CodFisc,       Code,    {2, 100, row(0), 230}},
    {txtCarta,         "txtCarta",         "Carta di credito n.",           &R::Carta,         Digits,  {2, 382, row(0), 290}, nullptr,
     P::WithoutBlanks},
    {txtScadeCarta,    "txtScadeCarta",    "Scadenza:",                     &R::ScadeCarta,    Free,    {2, 730, row(0), 220}},
    {txtPartitaIva,    "txtPartitaIva",    "Partita IVA:",                  &R::PartitaIva,    DigitsChecked,
                                                                                                        {2, 100, row(1), 170}, nullptr,
     P::VatNumber},
    {txtIban,          "txtIban",          "IBAN:",                         &R::Iban,          Code,    {2, 322, row(1), 380}, nullptr,
     P::WithoutBlanks},
    {txtVeicolo,       "txtVeicolo",       "Tipo veicolo assegnato:",       &R::Veicolo,       Free,    {3, 100, row(0), 290}},
    {txtMarca,         "txtMarca",         "Marca:",                        &R::Marca,         Free,    {3, 410, row(0), 260}, MakeMissing},
    {txtModello,       "txtModello",       "Modello:",                      &R::Modello,       Free,    {3, 690, row(0), 260}, ModelMissing},
    {txtColore,        "txtColore",        "Colore:",                       &R::Colore,        Free,    {3, 100, row(1), 290}},
    {txtAlimentazione, "txtAlimentazione", "Alimentazione:",                &R::Alimentazione, Free,    {3, 410, row(1), 260}},
    {txtTarga,         "txtTarga",         "Targa:",                        &R::Targa,         Code,    {3, 690, row(1), 260}, PlateMissing},
    {txtProgramma,     "txtProgramma",     "Programma ferie:",              &R::Programma,     Free,    {4, 100, row(0), 690}},
    {txtNote,          "txtNote",          "Note:",                         &R::Note,          Free,    {4, 100, row(1), 690}},
}};
// clang-format on
static_assert(inIndexOrder(Boxes));

} // namespace

// The one table, built at compile time; since its entries are in index order, boxes()[i] is the
// box with index i, which DriverCard.cpp relies on when it looks a box up by index.
const std::array<DriverBox, DriverBoxes::Count> &boxes()
{
    // A reference to the constant array, so callers share it and never copy it.
    return Boxes;
}

// Built once, on the first call, and returned by reference after that.
const QList<int> &sectionRows()
{
    // One count per section, in section order: section 0 places boxes on rows 0 to 2 and sections
    // 1 to 4 on rows 0 and 1, which gives 3, 2, 2, 2, 2.
    static const QList<int> rows = {3, 2, 2, 2, 2};
    return rows;
}

} // namespace DriverBoxTable
