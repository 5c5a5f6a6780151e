#pragma once

#include <QString>

class QWidget;
struct Spreadsheet;

// The export dialogue both export windows run: ask, write the file into the program folder,
// offer to open it. A failure shows its message and leaves the earlier file in place.
namespace ExportCommand {

QString confirmText();
QString doneText();
QString failureText();

void run(QWidget *parent, const QString &fileName, const Spreadsheet &sheet);

} // namespace ExportCommand
