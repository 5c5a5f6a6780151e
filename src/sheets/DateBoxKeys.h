#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

// Date boxes cannot be typed into: Enter moves on, Backspace or Delete empties the box,
// any other key opens the date picker.
namespace DateBoxKeys {

enum class Action {
    MoveOn, // left to the window's Enter order
    Empty,
    OpenPicker,
    PassThrough, // focus moves (Tab), lone modifiers and shortcuts are not typing
};

Action actionFor(int key, Qt::KeyboardModifiers modifiers);

// Makes `box` a read-only date box that calls `openPicker` for a picker key.
void install(QLineEdit *box, std::function<void()> openPicker);

} // namespace DateBoxKeys
