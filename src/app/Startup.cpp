#include "Startup.h"

#include "Housekeeping.h"
#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmPassword.h"

#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/ProgramFolder.h"
#include "storage/SafetyCopy.h"
#include "ui/DesktopStyle.h"
#include "ui/Translation.h"

#include <QApplication>

Startup::Startup(QApplication &app)
{
    Housekeeping::ignoreFileSizeSignal();
    Housekeeping::removeStaleCopies(ProgramFolder::path());
    try {
        // A restore cut short (the power gone) is finished before anything reads the data.
        SafetyCopy::finishInterruptedRestore(ProgramFolder::path());
    } catch (const SafetyCopy::CopyError &) {
        // Another copy of the program is restoring right now and finishes it itself.
    }
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // The only place the process's dates and decimals are fixed: every window relies on it.
    Translation::installItalian(app);
    DesktopStyle::install();

    // The order of creation is the program's own: each window's set-up may rely on the
    // ones before it.
    m_login = std::make_unique<TfrmPassword>();
    m_home = std::make_unique<TfrmAvvio>();
    m_driverRegistry = std::make_unique<TfrmAnagrafica>(m_home.get());
    m_changePassword = std::make_unique<TfrmCambiaPassword>(m_login.get());
    m_serviceSheets = std::make_unique<TfrmFogli_Servizio>(m_home.get());
    m_serviceSheets->setDriverPicker(&TfrmTrovaAnagrafica::pickFor);

    m_login->setNextWindows(m_home.get(), m_changePassword.get());
    m_home->setApps(m_driverRegistry.get(), m_serviceSheets.get());
    m_login->show();
}

Startup::~Startup() = default;
