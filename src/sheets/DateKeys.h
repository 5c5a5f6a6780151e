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

} // namespace DateKeys
