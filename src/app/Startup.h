#pragma once

#include "desktop/RecordOpeners.h"

#include <memory>

class QApplication;
class TfrmAnagrafica;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmFogli_Servizio;
class TfrmPassword;

// Shows the login window and makes each of the other long-lived windows once, when it is
// first needed, so start-up costs no more than the login itself. Companion windows
// (information, credits, help, checks, exports and the rest) are made by the commands that
// open them, each time afresh.
class Startup final
{
public:
    explicit Startup(QApplication &app);
    ~Startup();

    // Each window, made on the first call.
    TfrmPassword *login() const { return m_login.get(); }
    TfrmAvvio *home();
    TfrmCambiaPassword *changePassword();
    TfrmAnagrafica *driverRegistry();
    TfrmFogli_Servizio *serviceSheets();
    // How the availability window shows a card or a sheet: in its editor, brought forward.
    RecordOpeners recordOpeners();

private:
    // Destroyed in the reverse order of these lines: the editors go before the home window
    // they are children of, the change-password window before the login it returns to.
    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmAvvio> m_home;
    std::unique_ptr<TfrmAnagrafica> m_driverRegistry;
    std::unique_ptr<TfrmCambiaPassword> m_changePassword;
    std::unique_ptr<TfrmFogli_Servizio> m_serviceSheets;
};
