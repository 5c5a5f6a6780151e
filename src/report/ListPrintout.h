#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ListPrintout {

// Prints the lines under the title as the landscape list printout (print dialog first;
// cancelling prints nothing). Failures are shown in the toolkit's general error box
// through the ui/MessageBox seam, as the list windows do not catch them.
// A line too long for the page goes on under its last column, which starts at `lastColumn`.
void print(QWidget *parent, const QString &title, const QStringList &lines, int lastColumn = 0);

// print() for a list whose last column starts at `lastColumn`, as a list window takes it.
std::function<void(QWidget *, const QString &, const QStringList &)> printer(int lastColumn);

} // namespace ListPrintout
