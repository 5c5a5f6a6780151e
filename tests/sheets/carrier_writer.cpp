// Helper of tst_sheetsharing: leaves the sheet editor over and over, as fast as it can,
// writing "<n>" as both carrier lines of leaving number n, until it is killed. It says
// "ready" on its output first.
//
//   carrier_writer <folder>

#include "sheets/SheetSettings.h"
#include "storage/platform/ProgramFolder.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    ProgramFolder::setPath(app.arguments().at(1));
    // Tells the test it is about to write, however long the start took.
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 n = 1;; ++n) {
        const QString line = QString::number(n);
        SheetSettings::writeCarrierLines({line, line});
    }
}
