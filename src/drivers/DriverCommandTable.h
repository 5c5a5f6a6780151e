#pragma once

#include <QList>
#include <QString>

// A control of the driver editor that shows a hint in the status strip: its name, the
// caption drawn on it (empty for the arrows and the small buttons) and its hint.
struct DriverCommand
{
    QString name;
    QString caption;
    QString hint;
};

namespace DriverCommandTable {

// The twelve commands of the right-hand column, top to bottom.
const QList<DriverCommand> &column();
// The navigation arrows, left to right.
const QList<DriverCommand> &arrows();
// The small buttons beside the boxes (their places are in the box table).
const QList<DriverCommand> &boxButtons();
// The two check boxes, with their texts as captions.
const QList<DriverCommand> &checkBoxes();

} // namespace DriverCommandTable
