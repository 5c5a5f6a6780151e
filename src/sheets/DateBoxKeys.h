#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Date boxes cannot be typed into: what each key does is DateKeys::actionFor.
namespace DateBoxKeys {

// Opens the picker; `typed` is the date character of the key that opened it, or empty.
using OpenPicker = std::function<void(const QString &typed)>;

// Makes `box` a read-only date box that calls `openPicker` for a picker key and for a click
// or a double click.
void install(QLineEdit *box, OpenPicker openPicker);

} // namespace DateBoxKeys
