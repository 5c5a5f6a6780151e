#pragma once

#include "storage/TRecFoglio.h"
#include "ui/BoxRow.h"

#include <QString>
#include <QStringView>

#include <array>

using SheetBox = BoxRow<TRecFoglio>;
using SheetInput = BoxInput;

namespace SheetBoxes {

inline constexpr int Count = 18;

// Positions in the table, named after the boxes.
enum Index : int {
    txtNumero,
    txtPrenotazione,
    txtTipo,
    txtVettore,
    txtConducente,
    txtCodFisc,
    txtID,
    txtTarga,
    txtCommittente,
    txtAnnullamento,
    txtPrelevamento,
    txtKmPar,
    txtPartenza,
    txtArrivo,
    txtRientro,
    txtContratto,
    txtVariazione,
    txtChiusura,
};

// The editor's boxes, in Enter order, which is also the order of the fields in the record.
const std::array<SheetBox, Count> &table();

// -1 when no box has that name or tag.
int indexOf(QStringView name);
int indexOfDateTag(QStringView tag);
// The tag the date picker is given for a date box; empty for any other box.
QString dateTag(int index);

// Boxes a new sheet keeps: the number, the issue date and the two carrier lines.
bool keptByNewSheet(int index);

} // namespace SheetBoxes
