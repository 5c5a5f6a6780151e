#include "SheetBoxTable.h"

namespace SheetBoxes {
namespace {

struct DateTag
{
    Index box;
    const char *tag;
};

constexpr DateTag DateTags[] = {
    {txtPrenotazione, "prenotazione"},
    {txtAnnullamento, "annullamento"},
    {txtPartenza, "partenza"},
};

} // namespace

const std::array<SheetBox, Count> &table()
{
    using enum BoxInput;
    using R = TRecFoglio;
    // Every box lies on the panel (area 0); a caption goes right above its box, and the
    // boxes without one are named by the heading drawn over them.
    // clang-format off
    static const std::array<SheetBox, Count> boxes = {{
        // name              caption                        field               input  area x    y    width
        {"txtNumero",       "",                            &R::Numero,         Free, {0, 150, 141, 180}},
        {"txtPrenotazione", "Data emissione:",             &R::DataEmissione,  Date, {0, 150, 190, 180}},
        {"txtTipo",         "Dati Vettore NCC (rigo 1):",  &R::VettoreRigo1,   Free, {0, 346, 141, 629}},
        {"txtVettore",      "Dati Vettore NCC (rigo 2):",  &R::VettoreRigo2,   Free, {0, 346, 190, 629}},
        {"txtConducente",   "Nome conducente:",            &R::Conducente,     Free, {0, 70, 253, 290}},
        {"txtCodFisc",      "Codice fiscale:",             &R::CodFisc,        Code, {0, 396, 253, 214}},
        {"txtID",           "Tipo veicolo:",               &R::TipoVeicolo,    Free, {0, 646, 253, 170}},
        {"txtTarga",        "Targa veicolo:",              &R::Targa,          Code, {0, 828, 253, 147}},
        {"txtCommittente",  "",                            &R::Committente,    Free, {0, Left, 322, FullWidth}},
        {"txtAnnullamento", "Data partenza:",              &R::DataPartenza,   Date, {0, Left, 408, 150}},
        {"txtPrelevamento", "Luogo partenza:",             &R::LuogoPartenza,  Free, {0, 180, 408, 600}},
        {"txtKmPar",        "Km partenza:",                &R::KmPartenza,     Free, {0, 792, 408, 183}},
        {"txtPartenza",     "Data arrivo:",                &R::DataArrivo,     Date, {0, Left, 492, 150}},
        {"txtArrivo",       "Luogo arrivo:",               &R::LuogoArrivo,    Free, {0, 180, 492, 600}},
        {"txtRientro",      "Km arrivo:",                  &R::KmArrivo,       Free, {0, 792, 492, 183}},
        {"txtContratto",    "",                            &R::Destinazione,   Free, {0, Left, 556, FullWidth}},
        {"txtVariazione",   "",                            &R::OrarioInizio,   Free, {0, Left, 622, 472}},
        {"txtChiusura",     "",                            &R::OrarioFine,     Free, {0, 503, 622, 472}},
    }};
    // clang-format on
    return boxes;
}

int indexOfDateTag(QStringView tag)
{
    for (const DateTag &date : DateTags)
        if (!tag.isEmpty() && tag == QLatin1StringView(date.tag))
            return date.box;
    return -1;
}

QString dateTag(int index)
{
    for (const DateTag &date : DateTags)
        if (date.box == index)
            return QString::fromLatin1(date.tag);
    return {};
}

bool keptByNewSheet(int index)
{
    return index == txtNumero || index == txtPrenotazione || index == txtTipo
        || index == txtVettore;
}

} // namespace SheetBoxes
