#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ListPrintout {

// Prints the lines under the title as the landscape list printout (print dialog first;
// cancelling prints nothing). Failures are shown in the toolkit's general error box
// through the ui/MessageBox seam, as the list windows do not catch them.
void print(QWidget *parent, const QString &title, const QStringList &lines);

} // namespace ListPrintout
