/*
 * Builds the login window: the password box, the OK, Esci and Cambia password buttons, and a
 * hidden label that the password check uses as working space. OK and Enter act only when the
 * normalised text is non-empty. A correct password clears the box, shows the home window maximised
 * and hides the login, while a wrong one clears the box for another try. setNextWindows supplies
 * the factories for the home and change windows. Cambia password hides the login until
 * returnFromChange shows it again, and closing the login quits the application.
 */
#include "TfrmPassword.h"

#include "PasswordBox.h"
#include "PasswordCheck.h"
#include "PasswordStore.h"

#include "desktop/Artwork.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"
#include "ui/Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace {

const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");

// Fixed-place button with autoDefault off, as in the change-password window.
QPushButton *button(const QString &name, const QString &caption, const QRect &at, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmPassword::TfrmPassword(QWidget *parent)
    : GradientWidget(Colours::SteelBlue, Colours::White, parent)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Velmora - Autenticazione"));
    Placement::fixedWithoutButtons(this, 388, 405, Placement::Kind::Window);

    auto *logo = new DrawnPicture(QStringLiteral("imgLogo"), Artwork::productLogo, this);
    logo->setGeometry(54, 14, 280, 186);

    auto *prompt = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    prompt->setObjectName(QStringLiteral("lblRigo05"));
    prompt->setGeometry(24, 214, 340, 26);
    prompt->setAlignment(Qt::AlignCenter);
    // A font and a colour of its own rather than a style sheet: the first style sheet of
    // the process costs start-up several milliseconds.
    QFont bold;
    bold.setFamilies(PasswordBox::fontFamilies());
    bold.setPointSize(11);
    bold.setBold(true);
    prompt->setFont(bold);
    QPalette colours = prompt->palette();
    colours.setColor(QPalette::WindowText, QColor(0x1F, 0x3B, 0x5A));
    prompt->setPalette(colours);

    m_txtPassword = PasswordBox::create(QStringLiteral("txtPassword"), this);
    // Wide enough for a password of 20 characters or more to show whole.
    m_txtPassword->setGeometry(24, 256, 262, 38);
    m_cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), {296, 256, 68, 38}, this);
    // Stays off until updateOK finds a non-empty normalised password.
    m_cmdOK->setEnabled(false);

    auto *esci
        = button(QStringLiteral("cmdEsci"), QStringLiteral("Esci"), {24, 352, 110, 32}, this);
    auto *cambia = button(QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"),
        {204, 352, 160, 32}, this);

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    connect(m_txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    connect(m_txtPassword, &QLineEdit::returnPressed, this, [this] {
        // Enter logs in only when there is something to check, like the OK button.
        if (m_cmdOK->isEnabled())
            cmdOKClick();
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cambia, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    connect(esci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
}

// Either factory may be empty; the matching action then only hides the login.
void TfrmPassword::setNextWindows(
    std::function<QWidget *()> home, std::function<QWidget *()> changePassword)
{
    m_home = std::move(home);
    m_changePassword = std::move(changePassword);
}

// Called by the change window when it closes. It empties the box and the hidden label so no
// earlier text lingers, then brings the login forward with focus in the box.
void TfrmPassword::returnFromChange()
{
    m_txtPassword->clear();
    m_lblMemory->clear();
    show();
    activateWindow();
    m_txtPassword->setFocus();
}

void TfrmPassword::cmdOKClick()
{
    try {
        // A wrong password empties the box and keeps the login open for another try.
        if (!storedPasswordMatches(m_lblMemory, m_txtPassword->text())) {
            Messages::plain(this, WrongPassword);
            m_txtPassword->clear();
            m_txtPassword->setFocus();
            return;
        }
    } catch (const std::exception &) {
        // A failure while reading the stored password leaves the window as it is, box included.
        Messages::plain(this, ReadFailure);
        return;
    }
    // The password has done its job; it need not stay in a hidden window all day.
    m_txtPassword->clear();
    // The factory is called on each successful login, and the window it returns is shown
    // maximised.
    if (m_home)
        m_home()->showMaximized();
    hide();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    if (m_changePassword)
        m_changePassword()->show();
    hide();
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    GradientWidget::showEvent(event);
    // The window is centred only on its first show. Focus goes to the box on every show.
    Placement::centreOnFirstShow(this, m_placed);
    m_txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // The main window: leaving it ends the program.
    event->accept();
    // Quitting here ends the event loop, so any hidden windows go with it.
    QCoreApplication::quit();
}

void TfrmPassword::updateOK()
{
    // Uses the store's own normalisation, so text that normalises to empty keeps OK disabled.
    m_cmdOK->setEnabled(!PasswordStore::normalised(m_txtPassword->text()).isEmpty());
}
