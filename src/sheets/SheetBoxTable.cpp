/*
 * Holds the sheet editor's box table. Each row gives a box's object name, caption, record field,
 * kind of input and place on the panel, and for required boxes the text Salva shows when the box
 * is empty. A static_assert runs inIndexOrder over the table at compile time. The three date boxes
 * get their picker tags through DateTags, which indexOfDateTag and dateTag search in opposite
 * directions. keptByNewSheet names the boxes a new sheet keeps.
 */
#include "SheetBoxTable.h"

namespace SheetBoxes {
namespace {

// Pairs a date box with the tag the date picker is given for it.
struct DateTag
{
    Index box;
    const char *tag;
};

// The tags follow the boxes' object names and not their fields: txtAnnullamento, the departure
// date, is tagged "annullamento", and txtPartenza, the arrival date, is tagged "partenza".
constexpr DateTag DateTags[] = {
    {txtPrenotazione, "prenotazione"},
    {txtAnnullamento, "annullamento"},
    {txtPartenza, "partenza"},
};

// What Salva asks for when a required box is left empty; it checks them in table order.
constexpr const char *NumberMissing = "il numero progressivo del Foglio di Servizio NCC.";
constexpr const char *DateMissing = "la data di emissione del Foglio di Servizio NCC.";
constexpr const char *CarrierMissing = "i dati del Vettore NCC.";
constexpr const char *DriverMissing = "il nome del conducente.";
// The plate message contains a typographic apostrophe, written as a Unicode escape.
constexpr const char *PlateMissing
    = "la targa del veicolo utilizzato per l\u2019espletamento del servizio NCC.";
constexpr const char *ClientMissing = "i dati del fruitore del servizio NCC.";

using enum BoxInput;
using R = TRecFoglio;
// Every box lies on the panel (area 0); a caption goes right above its box, and the boxes
// without one are named by the heading drawn over them.
// clang-format off
constexpr std::array<SheetBox, Count> Boxes = {{
    // index           name               caption                        field               input  area x    y    width       required
    {txtNumero,       "txtNumero",       "",                            &R::Numero,         Free, {0, 150, 141, 180},       NumberMissing},
    {txtPrenotazione, "txtPrenotazione", "Data emissione:",             &R::DataEmissione,  Date, {0, 150, 190, 180},       DateMissing},
    {txtTipo,         "txtTipo",         "Dati Vettore NCC (rigo 1):",  &R::VettoreRigo1,   Free, {0, 346, 141, 629},       CarrierMissing},
    {txtVettore,      "txtVettore",      "Dati Vettore NCC (rigo 2):",  &R::VettoreRigo2,   Free, {0, 346, 190, 629}},
    {txtConducente,   "txtConducente",   "Nome conducente:",            &R::Conducente,     Free, {0, 70, 253, 290},        DriverMissing},
    {txtCodFisc,      "txtCodFisc",      "Codice fiscale:",             &R::CodFisc,        Code, {0, 396, 253, 214}},
    {txtID,           "txtID",           "Tipo veicolo:",               &R::TipoVeicolo,    Free, {0, 646, 253, 170}},
    {txtTarga,        "txtTarga",        "Targa veicolo:",              &R::Targa,          Code, {0, 828, 253, 147},       PlateMissing},
    {txtCommittente,  "txtCommittente",  "",                            &R::Committente,    Free, {0, Left, 322, FullWidth}, ClientMissing},
    {txtAnnullamento, "txtAnnullamento", "Data partenza:",              &R::DataPartenza,   Date, {0, Left, 408, 150}},
    {txtPrelevamento, "txtPrelevamento", "Luogo partenza:",             &R::LuogoPartenza,  Free, {0, 180, 408, 600}},
    {txtKmPar,        "txtKmPar",        "Km partenza:",                &R::KmPartenza,     Free, {0, 792, 408, 183}},
    {txtPartenza,     "txtPartenza",     "Data arrivo:",                &R::DataArrivo,     Date, {0, Left, 492, 150}},
    {txtArrivo,       "txtArrivo",       "Luogo arrivo:",               &R::LuogoArrivo,    Free, {0, 180, 492, 600}},
    {txtRientro,      "txtRientro",      "Km arrivo:",                  &R::KmArrivo,       Free, {0, 792, 492, 183}},
    {txtContratto,    "txtContratto",    "",                            &R::Destinazione,   Free, {0, Left, 556, FullWidth}},
    {txtVariazione,   "txtVariazione",   "",                            &R::OrarioInizio,   Free, {0, Left, 622, 472}},
    {txtChiusura,     "txtChiusura",     "",                            &R::OrarioFine,     Free, {0, 503, 622, 472}},
}};
// clang-format on
static_assert(inIndexOrder(Boxes));

} // namespace

// Returns a reference to the one constexpr table, so every caller sees the same array.
const std::array<SheetBox, Count> &table()
{
    return Boxes;
}

int indexOfDateTag(QStringView tag)
{
    // An empty tag always gives -1; otherwise the first exact, case-sensitive match wins, so
    // "partenza" gives txtPartenza, which is 12.
    for (const DateTag &date : DateTags)
        if (!tag.isEmpty() && tag == QLatin1StringView(date.tag))
            return date.box;
    return -1;
}

QString dateTag(int index)
{
    // The reverse of indexOfDateTag: 9 gives "annullamento", and a box without a tag gives an
    // empty string.
    for (const DateTag &date : DateTags)
        if (date.box == index)
            return QString::fromLatin1(date.tag);
    return {};
}

bool keptByNewSheet(int index)
{
    // These are indexes 0 to 3, the first four boxes in table order.
    return index == txtNumero || index == txtPrenotazione || index == txtTipo
        || index == txtVettore;
}

} // namespace SheetBoxes
