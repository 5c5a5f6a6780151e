// The reference for bench_startup: a bare Qt dialog of the login window's size.

#include "StartupProbe.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(388, 405);
    StartupProbe::watch(&dialog);
    dialog.show();
    return app.exec();
}
