#pragma once

#include "storage/TRecFoglio.h"

#include <QString>
#include <QStringView>

#include <array>

// How a box of the sheet editor takes input.
enum class SheetInput {
    Plain,
    Date, // read-only; filled by the date picker, emptied by Backspace or Delete
    Code, // capitals while typing
};

// Whether a box's caption is a label or the words of a heading picture above it.
enum class CaptionKind { Label, Picture };

// One box of the sheet editor, beside the record field it shows. The table is in Enter
// order, which is also the order of the fields in the record.
struct SheetBox
{
    const char *name;
    const char *caption; // UTF-8
    CaptionKind captionKind;
    int maxLength; // the field's capacity
    SheetInput input;
    const char *dateTag; // date boxes only: the tag the date picker is given
    QString TRecFoglio::*field;
};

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

const std::array<SheetBox, Count> &table();

// -1 when no box has that name or tag.
int indexOf(QStringView name);
int indexOfDateTag(QStringView tag);

// Boxes a new sheet keeps: the number, the issue date and the two carrier lines.
bool keptByNewSheet(int index);

} // namespace SheetBoxes
