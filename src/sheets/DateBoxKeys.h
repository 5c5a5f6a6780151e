#pragma once

#include <QObject>

#include <functional>

class QCalendarWidget;
class QLineEdit;

// Date boxes cannot be typed into: what each key does is DateKeys::actionFor.
namespace DateBoxKeys {

// Makes `box` a read-only date box that calls `openPicker` for a picker key.
void install(QLineEdit *box, std::function<void()> openPicker);

// Lets only DateKeys::reachesCalendar keys reach `calendar`, so the day it highlights is
// the only day it can hand over.
void calendarKeysOnly(QCalendarWidget *calendar);

} // namespace DateBoxKeys
