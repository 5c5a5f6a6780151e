#include "SheetExport.h"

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

} // namespace

ExportLayout layout()
{
    return {QStringLiteral("Velmora.xls"), QStringLiteral("Velmora"), ExportColumns::specs(Columns),
        [](TextTable &rows) { ExportColumns::readRows(Columns, rows); }};
}

} // namespace SheetExport
