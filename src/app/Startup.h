#pragma once

#include <memory>

class QApplication;
class TfrmAnagrafica;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmFogli_Servizio;
class TfrmPassword;

// Makes the long-lived windows once, in their fixed order, and shows the login window.
// Companion windows (information, credits, help, checks, exports and the rest) are made
// by the commands that open them, each time afresh.
class Startup final
{
public:
    explicit Startup(QApplication &app);
    ~Startup();

    TfrmPassword *login() const { return m_login.get(); }
    TfrmAvvio *home() const { return m_home.get(); }
    TfrmCambiaPassword *changePassword() const { return m_changePassword.get(); }
    TfrmAnagrafica *driverRegistry() const { return m_driverRegistry.get(); }
    TfrmFogli_Servizio *serviceSheets() const { return m_serviceSheets.get(); }

private:
    // Declared in the order of creation, so they are destroyed in the reverse order: the
    // editors go before the home window they point to.
    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmAvvio> m_home;
    std::unique_ptr<TfrmAnagrafica> m_driverRegistry;
    std::unique_ptr<TfrmCambiaPassword> m_changePassword;
    std::unique_ptr<TfrmFogli_Servizio> m_serviceSheets;
};
