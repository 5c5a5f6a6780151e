// The references for bench_startup: a bare Qt dialog of the login window's size, and with
// the argument "testo" the same dialog showing one line of text, which alone makes the
// toolkit read the font configuration and load a font.

#include "StartupProbe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(388, 405);
    if (argc > 1 && qstrcmp(argv[1], "testo") == 0)
        (new QLabel(QStringLiteral("Immetti la password e premi OK."), &dialog))->move(24, 214);
    StartupProbe::watch(&dialog);
    dialog.show();
    return app.exec();
}
