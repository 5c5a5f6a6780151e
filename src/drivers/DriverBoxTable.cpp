#include "DriverBoxTable.h"

namespace DriverBoxTable {
namespace {

constexpr int row(int index)
{
    return rowTop(index) + BoxTop;
}

} // namespace

const std::array<DriverBox, DriverBoxes::Count> &boxes()
{
    using enum BoxInput;
    using P = PastedText::Rule;
    using R = TRecConducente;
    // clang-format off
    static const std::array<DriverBox, DriverBoxes::Count> table = {{
        // name             caption                          field            input     sect  x     y       width
        {"txtConducente",   "Cognome e nome:",               &R::Conducente,  Free,    {0, 100, row(0), 420}},
        {"txtPatenti",      "Patenti di guida:",             &R::Patenti,     Free,    {0, 540, row(0), 410}},
        {"txtRecapito",     "Recapito preferenziale:",       &R::Recapito,    Free,    {0, 100, row(1), 260}},
        {"txtVia",          "Via / Piazza e numero civico:", &R::Via,         Free,    {0, 380, row(1), 430}},
        {"txtCap",          "CAP:",                          &R::Cap,         Free,    {0, 830, row(1), 120}},
        {"txtCitta",        "Città:",                        &R::Citta,       Free,    {0, 100, row(2), 330}},
        {"txtProv",         "Prov.",                         &R::Prov,        Choice,  {0, 450, row(2),  64}},
        {"txtCompensi",     "Compensi pattuiti:",            &R::Compensi,    Free,    {0, 534, row(2), 416}},
        {"txtTelCasa",      "Tel. casa:",                    &R::TelCasa,     Free,    {1, 100, row(0), 270}},
        {"txtTelUff",       "Tel. ufficio:",                 &R::TelUff,      Free,    {1, 390, row(0), 270}},
        {"txtTelCel",       "Tel. cellulare:",               &R::TelCel,      Free,    {1, 680, row(0), 270}},
        {"txtFax",          "PEC:",                          &R::Fax,         Trimmed, {1, 100, row(1), 380}},
        {"txtEmail",        "E-mail:",                       &R::Email,       Trimmed, {1, 540, row(1), 372}},
        {"txtCodFisc",      "Codice fiscale:",               &R::CodFisc,     Code,    {2, 100, row(0), 230}},
        {"txtCarta",        "Carta di credito n.",           &R::Carta,       Digits,  {2, 382, row(0), 290},
         P::WithoutBlanks},
        {"txtScadeCarta",   "Scadenza:",                     &R::ScadeCarta,  Free,    {2, 730, row(0), 220}},
        {"txtPartitaIva",   "Partita IVA:",                  &R::PartitaIva,  DigitsChecked,
                                                                                       {2, 100, row(1), 170},
         P::VatNumber},
        {"txtIban",         "IBAN:",                         &R::Iban,        Code,    {2, 322, row(1), 380},
         P::WithoutBlanks},
        {"txtVeicolo",      "Tipo veicolo assegnato:",       &R::Veicolo,     Free,    {3, 100, row(0), 290}},
        {"txtMarca",        "Marca:",                        &R::Marca,       Free,    {3, 410, row(0), 260}},
        {"txtModello",      "Modello:",                      &R::Modello,     Free,    {3, 690, row(0), 260}},
        {"txtColore",       "Colore:",                       &R::Colore,      Free,    {3, 100, row(1), 290}},
        {"txtAlimentazione", "Alimentazione:",               &R::Alimentazione, Free,  {3, 410, row(1), 260}},
        {"txtTarga",        "Targa:",                        &R::Targa,       Code,    {3, 690, row(1), 260}},
        {"txtProgramma",    "Programma ferie:",              &R::Programma,   Free,    {4, 100, row(0), 690}},
        {"txtNote",         "Note:",                         &R::Note,        Free,    {4, 100, row(1), 690}},
    }};
    // clang-format on
    return table;
}

const QList<int> &sectionRows()
{
    static const QList<int> rows = {3, 2, 2, 2, 2};
    return rows;
}

} // namespace DriverBoxTable
