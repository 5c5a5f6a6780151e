#include "Startup.h"

#include "Housekeeping.h"
#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmPassword.h"

#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmDisponibilita.h"
#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/copies/SafetyCopy.h"
#include "storage/platform/ProgramFolder.h"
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

    m_login = std::make_unique<TfrmPassword>();
    m_login->setNextWindows([this] { return home(); }, [this] { return changePassword(); });
    m_login->show();
}

TfrmAvvio *Startup::home()
{
    if (!m_home) {
        m_home = std::make_unique<TfrmAvvio>();
        m_home->setApps([this] { return driverRegistry(); }, [this] { return serviceSheets(); });
        m_home->setCopiesReminder(true);
        m_home->setAvailability([this](QWidget *opener) {
            TfrmDisponibilita window(recordOpeners(), opener);
            window.exec();
        });
    }
    return m_home.get();
}

TfrmCambiaPassword *Startup::changePassword()
{
    if (!m_changePassword)
        m_changePassword = std::make_unique<TfrmCambiaPassword>(m_login.get());
    return m_changePassword.get();
}

TfrmAnagrafica *Startup::driverRegistry()
{
    if (!m_driverRegistry)
        m_driverRegistry = std::make_unique<TfrmAnagrafica>(home());
    m_driverRegistry->setRecordOpeners(recordOpeners());
    return m_driverRegistry.get();
}

TfrmFogli_Servizio *Startup::serviceSheets()
{
    if (!m_serviceSheets) {
        m_serviceSheets = std::make_unique<TfrmFogli_Servizio>(home());
        m_serviceSheets->setDriverPicker(&TfrmTrovaAnagrafica::pickFor);
    }
    return m_serviceSheets.get();
}

RecordOpeners Startup::recordOpeners()
{
    // The editor comes forward in place of the window the pick was made over (the home
    // window or the other editor), as the home window's apps do.
    const auto bringForward = [](QWidget *editor, QWidget *from) {
        if (editor->isVisible())
            return;
        QWidget *behind = from ? from->window() : nullptr;
        if (behind && behind->parentWidget() && behind->isModal())
            behind = behind->parentWidget()->window();
        editor->showMaximized();
        if (behind && behind != editor)
            behind->hide();
    };
    return {[this, bringForward](QWidget *from, const TRecConducente &card, qint64 position) {
                TfrmAnagrafica *editor = driverRegistry();
                bringForward(editor, from);
                return editor->ShowRecord(card, position);
            },
        [this, bringForward](QWidget *from, const TRecFoglio &sheet, qint64 position) {
            TfrmFogli_Servizio *editor = serviceSheets();
            bringForward(editor, from);
            return editor->ShowRecord(sheet, position);
        }};
}

Startup::~Startup() = default;
