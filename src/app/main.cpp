/*
 * Starts either a console run of a copy command or the full windowed program.
 */
#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/FontWarmUp.h"
#include "app/Housekeeping.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The copy commands open no window, so they run without a display too.
    if (CommandLine::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        Housekeeping::ignoreFileSizeSignal();
        Console::attachToParent();
        // The command's result is the process exit code. Its two callbacks send normal lines to
        // stdout and error lines to stderr.
        return CommandLine::run(
            app.arguments(), [](const QString &line) { Console::writeLine(stdout, line); },
            [](const QString &line) { Console::writeLine(stderr, line); });
    }
    FontWarmUp::start();
    QApplication app(argc, argv);
    Startup startup(app);
    return app.exec();
}
