#pragma once

#include "PastedText.h"

#include <QString>

#include <array>
#include <cstddef>

// What an editor box does with what the user types. Every box also takes only what the
// archives can store and no more than its field's capacity.
enum class BoxInput {
    Free,
    Code,          // capitals while typing (fiscal codes, plates, IBANs)
    Trimmed,       // surrounding blanks vanish while typing (addresses)
    Digits,        // digit keys only
    DigitsChecked, // as Digits, and anything else that got in is cleared on leaving
    Date,          // read-only: the editor gives it the date picker's keys
    Choice,        // a drop-down list, set up by the editor
};

// Where a box sits: the editor's surface `area` (its panel or one of its sections) and
// the box's left edge, top edge and width in it.
struct BoxPlace
{
    int area;
    int x;
    int y;
    int width;
};

// One box of an editor, beside the record field it shows. The box takes no more than that
// field's capacity, so the capacity is written once, in the record's layout. An empty
// caption means a drawn heading names the box instead of a label.
template<typename Record> struct BoxRow
{
    int index; // the box's place in its table, named by the editor's index enum
    const char *name;
    const char *caption; // UTF-8
    QString Record::*field;
    BoxInput input;
    BoxPlace place;
    // Salva refuses the record while the box is empty, with requiredWarning() of this.
    const char *required = nullptr; // UTF-8
    PastedText::Rule pasted = PastedText::Rule::AsIs;

    int capacity() const { return Record::slot(field).capacity; }
};

// The warning of a required box left empty: "what" names what is missing.
inline QString requiredWarning(const char *what)
{
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ")
        + QString::fromUtf8(what);
}

// Whether every row of a table stands at its own index, so a box's row is table[box].
template<typename Record, std::size_t N>
constexpr bool inIndexOrder(const std::array<BoxRow<Record>, N> &rows)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].index != static_cast<int>(i))
            return false;
    return true;
}
