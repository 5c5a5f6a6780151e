// Build tool: readies the program folder as an installation would. It writes the password
// store with the initial password when the folder has none (never replacing one the user
// changed) and writes the PDF manual, with pictures of the program's own windows.

#ifdef VELMORA_WITH_MANUAL
#include "Manual.h"
#include "ManualContent.h"
#include "ManualPictures.h"
#endif

#include "app/PasswordStore.h"
#include "storage/files/IniFile.h"
#include "ui/DesktopStyle.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A build machine has no display; the windows are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_stage <program folder>\n");
        return 2;
    }
    const QString folder = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "velmora_stage: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    try {
        if (PasswordStore::installInitial(folder))
            std::printf("velmora_stage: wrote the initial password store\n");
    } catch (const SettingsError &error) {
        std::fprintf(stderr, "velmora_stage: %s\n", qPrintable(error.message()));
        return 1;
    }

#ifdef VELMORA_WITH_MANUAL
    // The windows as the program shows them: Italian standard texts, the program's style.
    Translation::installItalian(app);
    DesktopStyle::install();
    const QString manual = QDir(folder).filePath(Manual::FileName);
    if (!Manual::write(manual, ManualContent::chapters(), ManualPictures::render())) {
        std::fprintf(stderr, "velmora_stage: cannot write %s\n", qPrintable(manual));
        return 1;
    }
#endif
    return 0;
}
