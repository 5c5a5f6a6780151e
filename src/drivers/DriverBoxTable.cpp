#include "DriverBoxTable.h"

namespace DriverBoxTable {

const QList<DriverBox> &boxes()
{
    using R = InputRule;
    using P = PastedText::Rule;
    // clang-format off
    static const QList<DriverBox> table = {
        // name             label                          cap  rule    sect row  x   width  button
        {"txtConducente",   "Cognome e nome:",              50, R::Free,       0, 0, 100, 420, {}},
        {"txtPatenti",      "Patenti di guida:",            50, R::Free,       0, 0, 540, 410, {}},
        {"txtRecapito",     "Recapito preferenziale:",      50, R::Free,       0, 1, 100, 260, {}},
        {"txtVia",          "Via / Piazza e numero civico:", 120, R::Free,     0, 1, 380, 430, {}},
        {"txtCap",          "CAP:",                         12, R::Free,       0, 1, 830, 120, {}},
        {"txtCitta",        "Città:",                       50, R::Free,       0, 2, 100, 330, {}},
        {"txtProv",         "Prov.",                         2, R::UpperCase,  0, 2, 450,  64, {},
         BoxKind::Province},
        {"txtCompensi",     "Compensi pattuiti:",          250, R::Free,       0, 2, 534, 416, {}},
        {"txtTelCasa",      "Tel. casa:",                   30, R::Free,       1, 0, 100, 270, {}},
        {"txtTelUff",       "Tel. ufficio:",                30, R::Free,       1, 0, 390, 270, {}},
        {"txtTelCel",       "Tel. cellulare:",              30, R::Free,       1, 0, 680, 270, {}},
        {"txtFax",          "PEC:",                         50, R::Trimmed,    1, 1, 100, 380, {}},
        {"txtEmail",        "E-mail:",                      50, R::Trimmed,    1, 1, 540, 372,
         "btnEmail"},
        {"txtCodFisc",      "Codice fiscale:",              16, R::UpperCase,  2, 0, 100, 230,
         "btnCodFisc"},
        {"txtCarta",        "Carta di credito n.",          30, R::DigitsOnly, 2, 0, 382, 290,
         "btnCarta", BoxKind::Line, P::WithoutBlanks},
        {"txtScadeCarta",   "Scadenza:",                    30, R::Free,       2, 0, 730, 220, {}},
        {"txtPartitaIva",   "Partita IVA:",                 11, R::DigitsOnlyStrict,
                                                                               2, 1, 100, 170,
         "btnPartitaIva", BoxKind::Line, P::VatNumber},
        {"txtIban",         "IBAN:",                        27, R::UpperCase,  2, 1, 322, 380,
         "btnIban", BoxKind::Line, P::WithoutBlanks},
        {"txtVeicolo",      "Tipo veicolo assegnato:",      50, R::Free,       3, 0, 100, 290, {}},
        {"txtMarca",        "Marca:",                       50, R::Free,       3, 0, 410, 260, {}},
        {"txtModello",      "Modello:",                     50, R::Free,       3, 0, 690, 260, {}},
        {"txtColore",       "Colore:",                      50, R::Free,       3, 1, 100, 290, {}},
        {"txtAlimentazione", "Alimentazione:",              50, R::Free,       3, 1, 410, 260, {}},
        {"txtTarga",        "Targa:",                       30, R::UpperCase,  3, 1, 690, 260, {}},
        {"txtProgramma",    "Programma ferie:",            250, R::Free,       4, 0, 100, 690, {}},
        {"txtNote",         "Note:",                       250, R::Free,       4, 1, 100, 690, {}},
    };
    // clang-format on
    return table;
}

const QList<int> &sectionRows()
{
    static const QList<int> rows = {3, 2, 2, 2, 2};
    return rows;
}

} // namespace DriverBoxTable
