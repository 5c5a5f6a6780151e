// Velmora's own start-up for bench_startup, as main() does it, in an empty program folder.

#include "StartupProbe.h"

#include "app/FontWarmUp.h"
#include "app/Startup.h"
#include "app/TfrmPassword.h"
#include "storage/platform/ProgramFolder.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    FontWarmUp::start();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    Startup startup(app);
    StartupProbe::watch(startup.login());
    return app.exec();
}
