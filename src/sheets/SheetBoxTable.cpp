#include "SheetBoxTable.h"

namespace SheetBoxes {

const std::array<SheetBox, Count> &table()
{
    using enum SheetInput;
    using enum CaptionKind;
    using R = TRecFoglio;
    static const std::array<SheetBox, Count> boxes = {{
        {"txtNumero", "N. PROGRESSIVO", Picture, 20, Plain, "", &R::Numero},
        {"txtPrenotazione", "Data emissione:", Label, 10, Date, "prenotazione", &R::DataEmissione},
        {"txtTipo", "Dati Vettore NCC (rigo 1):", Label, 250, Plain, "", &R::VettoreRigo1},
        {"txtVettore", "Dati Vettore NCC (rigo 2):", Label, 250, Plain, "", &R::VettoreRigo2},
        {"txtConducente", "Nome conducente:", Label, 250, Plain, "", &R::Conducente},
        {"txtCodFisc", "Codice fiscale:", Label, 16, Code, "", &R::CodFisc},
        {"txtID", "Tipo veicolo:", Label, 50, Plain, "", &R::TipoVeicolo},
        {"txtTarga", "Targa veicolo:", Label, 12, Code, "", &R::Targa},
        {"txtCommittente", "DATI FRUITORE DEL SERVIZIO", Picture, 250, Plain, "", &R::Committente},
        {"txtAnnullamento", "Data partenza:", Label, 10, Date, "annullamento", &R::DataPartenza},
        {"txtPrelevamento", "Luogo partenza:", Label, 250, Plain, "", &R::LuogoPartenza},
        {"txtKmPar", "Km partenza:", Label, 50, Plain, "", &R::KmPartenza},
        {"txtPartenza", "Data arrivo:", Label, 10, Date, "partenza", &R::DataArrivo},
        {"txtArrivo", "Luogo arrivo:", Label, 250, Plain, "", &R::LuogoArrivo},
        {"txtRientro", "Km arrivo:", Label, 50, Plain, "", &R::KmArrivo},
        {"txtContratto", "DESTINAZIONE", Picture, 250, Plain, "", &R::Destinazione},
        {"txtVariazione", "ORARIO DI INIZIO SERVIZIO", Picture, 250, Plain, "", &R::OrarioInizio},
        {"txtChiusura", "ORARIO DI FINE SERVIZIO", Picture, 250, Plain, "", &R::OrarioFine},
    }};
    return boxes;
}

int indexOf(QStringView name)
{
    for (int i = 0; i < Count; ++i)
        if (name == QLatin1StringView(table()[i].name))
            return i;
    return -1;
}

int indexOfDateTag(QStringView tag)
{
    if (tag.isEmpty())
        return -1;
    for (int i = 0; i < Count; ++i)
        if (table()[i].input == SheetInput::Date && tag == QLatin1StringView(table()[i].dateTag))
            return i;
    return -1;
}

bool keptByNewSheet(int index)
{
    return index == txtNumero || index == txtPrenotazione || index == txtTipo
        || index == txtVettore;
}

} // namespace SheetBoxes
