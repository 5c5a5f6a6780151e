#pragma once

#include "storage/records/TRecFoglio.h"
#include "ui/BoxRow.h"

#include <QString>
#include <QStringView>

#include <array>

using SheetBox = BoxRow<TRecFoglio>;
using SheetInput = BoxInput;

namespace SheetBoxes {

inline constexpr int Count = 18;

// The panel's left margin and the width of a line that spans it, shared by the boxes and
// the headings drawn over them.
inline constexpr int Left = 18;
inline constexpr int FullWidth = 957;

// Positions in the table, named after the boxes' object names. Several of those names
// are older than the sheet's layout and say something else than the box holds; what each
// holds is its record field, given here.
enum Index : int {
    txtNumero, // Numero: the sheet's number
    txtPrenotazione, // DataEmissione: the issue date, not a booking
    txtTipo, // VettoreRigo1: the carrier's first line
    txtVettore, // VettoreRigo2: the carrier's second line
    txtConducente, // Conducente
    txtCodFisc, // CodFisc: the driver's fiscal code
    txtID, // TipoVeicolo: the kind of vehicle
    txtTarga, // Targa
    txtCommittente, // Committente: the client
    txtAnnullamento, // DataPartenza: the departure date, not a cancellation
    txtPrelevamento, // LuogoPartenza: the place of departure
    txtKmPar, // KmPartenza
    txtPartenza, // DataArrivo: the ARRIVAL date, despite the name
    txtArrivo, // LuogoArrivo: the place of arrival
    txtRientro, // KmArrivo: the km at arrival, not at return
    txtContratto, // Destinazione: the destination, not a contract
    txtVariazione, // OrarioInizio: the starting time
    txtChiusura, // OrarioFine: the ending time
};

// The editor's boxes, in Enter order, which is also the order of the fields in the record.
const std::array<SheetBox, Count> &table();

// -1 when no box has that date picker tag.
int indexOfDateTag(QStringView tag);
// The tag the date picker is given for a date box; empty for any other box.
QString dateTag(int index);

// Boxes a new sheet keeps: the number, the issue date and the two carrier lines.
bool keptByNewSheet(int index);

} // namespace SheetBoxes
