#pragma once

#include "ui/PastedText.h"

#include <QList>
#include <QString>

// What the editor does to the text the user types into a box.
enum class InputRule {
    Free,
    UpperCase,        // codes: trimmed and a-z in capitals after every change
    Trimmed,          // addresses: surrounding blanks vanish after every change
    DigitsOnly,       // only digit keys get through
    DigitsOnlyStrict, // as DigitsOnly, and anything else pasted in is cleared on leaving
};

enum class BoxKind { Line, Province };

// One entry box of the driver card: its control, label, capacity and rule, and where it sits:
// the section (0-4), the row inside the section, its left edge in the section and its width.
// `button` names the small command drawn beside the box, if any; `pasted` cleans what is
// pasted or dropped into it.
struct DriverBox
{
    QString name;
    QString label;
    int capacity;
    InputRule rule;
    int section;
    int row;
    int x;
    int width;
    QString button;
    BoxKind kind = BoxKind::Line;
    PastedText::Rule pasted = PastedText::Rule::AsIs;
};

namespace DriverBoxTable {

// The 26 boxes, in the order Enter walks through them.
const QList<DriverBox> &boxes();

// Rows in each of the five sections, top to bottom.
const QList<int> &sectionRows();

} // namespace DriverBoxTable
