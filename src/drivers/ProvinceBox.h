#pragma once

#include <QStringList>

class QComboBox;

// The province box of the driver card: an editable list of the Italian province codes that
// also takes any other code of up to two characters.
namespace ProvinceBox {

// The 112 codes of the drop-down list, in list order.
const QStringList &codes();

// Fills `box` with the codes and gives it its rules: no autocompletion or insertion of typed
// codes, two characters, capitals while typing and on leaving, and the list selection
// dropped (text kept) whenever the box is about to take the focus.
void setUp(QComboBox *box);

// Empties the box and its list selection.
void clear(QComboBox *box);

} // namespace ProvinceBox
