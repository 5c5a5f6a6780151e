#pragma once

#include <QDate>
#include <QString>
#include <Qt>

// What a key does in a date box and in the date picker. Date boxes cannot be typed into;
// Enter moves on, Backspace or Delete empties the box, any other key opens the date picker,
// where the key and the ones after it build the date.
namespace DateKeys {

enum class Action {
    MoveOn, // left to the window's Enter order
    Empty,
    OpenPicker,
    PassThrough, // focus moves (Tab), lone modifiers and shortcuts are not typing
};

Action actionFor(int key, Qt::KeyboardModifiers modifiers);

// The character a key types into a date: a digit or one of the separators "/", "-" and
// ".", typed with no Ctrl, Alt or Meta held; a null character for any other key.
QChar dateCharacter(const QString &text, Qt::KeyboardModifiers modifiers);

// What a key does in the picker. Typed characters build a date in the picker's line;
// the keys that move the highlighted day empty that line and move it; any other key would
// type into the calendar's own date editor or search its days, which changes the day behind
// the user's back, so the picker drops it.
enum class PickerAction {
    Type, // a date character
    Erase, // Backspace: the last typed character goes
    Move, // arrows, Page Up/Down, Home/End: the calendar moves its highlighted day
    Import, // Enter
    Leave, // Esc and Tab are the window's
    Drop,
};
PickerAction pickerActionFor(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// The longest text a date is typed in (dd/mm/yyyy).
constexpr qsizetype MaxTyped = 10;

// A typed date read: dd/mm/yyyy, d/m/yyyy, ddmmyyyy, and dd/mm, d/m or ddmm for the date
// nearest `today` (within six months of it either way), with "/", "-" or "." between the
// parts.
struct TypedDate
{
    enum class State {
        Empty,
        Incomplete, // could still become a date
        Unreadable, // no more typing makes it one
        NoSuchDay, // 31/02/2026, 00/12, 12/13
        OutOfRange, // before 1900, which the calendar does not show
        Valid,
    };
    State state = State::Empty;
    QDate date;
};
TypedDate readTyped(const QString &typed, const QDate &today);
// Why a typed text is no date, in a few words for the picker's line; empty for Empty and
// Valid.
QString whyNot(TypedDate::State state);

} // namespace DateKeys
