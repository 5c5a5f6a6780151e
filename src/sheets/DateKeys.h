#pragma once

#include <Qt>

// What a key does in a date box: date boxes cannot be typed into; Enter moves on,
// Backspace or Delete empties the box, any other key opens the date picker.
namespace DateKeys {

enum class Action {
    MoveOn, // left to the window's Enter order
    Empty,
    OpenPicker,
    PassThrough, // focus moves (Tab), lone modifiers and shortcuts are not typing
};

Action actionFor(int key, Qt::KeyboardModifiers modifiers);

// Keys the picker's calendar acts on: the arrows, Page Up/Down and Home/End move the
// highlighted day, Enter imports it, Esc cancels, Tab leaves the calendar. Any other key
// would type into the calendar's own date editor or search its days, which changes the
// day behind the user's back, so the picker drops it.
bool reachesCalendar(int key);

} // namespace DateKeys
