/*
 * Builds the change-password window: three password boxes with captions, a Chiudi and an OK
 * button, and a hidden label that holds the new password while it is enciphered. OK stays disabled
 * until all three boxes trim to something. Pressing it checks the old password against the stored
 * one, compares the new password with its confirmation, normalises it, checks that the store can
 * keep it, and then enciphers and writes it. Each refusal empties only the boxes concerned and
 * moves focus back to them. Showing the window empties every box, and closing it empties them
 * again and hands control back to the login window through returnFromChange.
 */
#include "TfrmCambiaPassword.h"

#include "PasswordBox.h"
#include "PasswordCheck.h"
#include "PasswordStore.h"
#include "TfrmPassword.h"

#include "desktop/Artwork.h"
#include "storage/records/TextField.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"
#include "ui/Placement.h"
#include "ui/TextEntry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <stdexcept>

namespace {

const QString OldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");
const QString ChangeFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

// One caption-and-box pair: the label's object name, its caption, the box's object name and the
// caption's top edge. The box sits 24 pixels below that edge.
struct BoxRow
{
    const char16_t *label;
    const char16_t *caption;
    const char16_t *box;
    int top;
};

// Caption over box, top to bottom; Enter walks the boxes in this order and wraps.
constexpr BoxRow Rows[] = {
    {u"lblRigo05", u"Vecchia password:", u"txtPasswordOld", 138},
    {u"lblRigo06", u"Nuova password:", u"txtPasswordNew", 208},
    {u"lblRigo07", u"Conferma nuova password:", u"txtConferma", 278},
};

// A button at a fixed rectangle with autoDefault turned off, so it is not made a default button
// that Enter would press. Enter is left to the box order and the event filter.
QPushButton *button(const QString &name, const QString &caption, const QRect &at,
                    QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString TfrmCambiaPassword::unstorableText()
{
    return QStringLiteral(
        "Attenzione: la nuova password contiene caratteri che non possono essere memorizzati "
        "(ad esempio il simbolo €). Si possono usare le lettere, anche accentate, le cifre e i "
        "comuni segni di punteggiatura. E' necessario reinserire entrambi i valori.");
}

// The login window is kept so closeEvent can return to it. A null login is allowed and only skips
// that return.
TfrmCambiaPassword::TfrmCambiaPassword(TfrmPassword *login, QWidget *parent)
    : GradientWidget(Colours::SteelBlue, Colours::White, parent)
    , m_login(login)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    Placement::fixedWithoutButtons(this, 411, 418, Placement::Kind::Window);

    auto *logo = new DrawnPicture(QStringLiteral("imgLogo"), Artwork::productLogo, this);
    logo->setGeometry(120, 8, 171, 114);

    QList<QWidget *> order;
    // For each row the caption goes at x 40 and its box 24 pixels lower. For example, the second
    // row has its caption at top 208 and its box at top 232. Every box's textChanged re-evaluates
    // OK.
    for (const BoxRow &row : Rows) {
        auto *label = new QLabel(QString::fromUtf16(row.caption), this);
        label->setObjectName(QString::fromUtf16(row.label));
        label->setGeometry(40, row.top, 331, 22);
        label->setStyleSheet(QStringLiteral("font: bold 10pt 'Verdana'; color: #1F3B5A;"));
        QLineEdit *box = PasswordBox::create(QString::fromUtf16(row.box), this);
        box->setGeometry(40, row.top + 24, 331, 36);
        connect(box, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        order.append(box);
    }
    // The casts rely on order holding the three boxes in Rows order: old, new, confirmation.
    m_txtPasswordOld = static_cast<QLineEdit *>(order[0]);
    m_txtPasswordNew = static_cast<QLineEdit *>(order[1]);
    m_txtConferma = static_cast<QLineEdit *>(order[2]);
    TextEntry::installEnterOrder(order);

    auto *chiudi = button(QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"),
                          {24, 368, 110, 32}, this);
    m_cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"), {277, 368, 110, 32}, this);
    // Stays off until updateOK finds all three boxes non-blank.
    m_cmdOK->setEnabled(false);

    // Never shown; its text is used as working space by storedPasswordMatches and by the
    // enciphering steps in cmdOKClick.
    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    // Enter in the last box presses OK once all three are filled, as the login's box does;
    // before that it goes on round the boxes. Installed after the Enter order, so it runs
    // first.
    m_txtConferma->installEventFilter(this);

    connect(m_cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(chiudi, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Acts only on Return or Enter in the confirmation box while OK is enabled. It clicks OK and
// consumes the key, so the Enter order does not also move the focus. Every other event goes on to
// the base class.
bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtConferma && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_cmdOK->isEnabled()) {
            m_cmdOK->click();
            return true;
        }
    }
    return GradientWidget::eventFilter(watched, event);
}

void TfrmCambiaPassword::cmdOKClick()
{
    // The label also carries the new password while it is enciphered; empty it when done.
    const auto forget = qScopeGuard([this] { m_lblMemory->clear(); });
    try {
        // A wrong old password empties only its own box; the two new-password boxes keep their
        // text for the next try.
        if (!storedPasswordMatches(m_lblMemory, m_txtPasswordOld->text())) {
            Messages::plain(this, OldWrong);
            m_txtPasswordOld->clear();
            m_txtPasswordOld->setFocus();
            return;
        }
        // Compared as typed: a confirmation that differs only in letter case is retyped.
        if (TextField::trimmed(m_txtPasswordNew->text())
            != TextField::trimmed(m_txtConferma->text())) {
            Messages::plain(this, NotConfirmed);
            retypeNew();
            return;
        }
        // The normalised form, not the typed text, is what gets checked and stored. If canKeep
        // refuses it, both new-password boxes are asked for again.
        const QString password = PasswordStore::normalised(m_txtPasswordNew->text());
        if (!PasswordStore::canKeep(password)) {
            Messages::plain(this, unstorableText());
            retypeNew();
            return;
        }
        // The password is placed in the hidden label, replaced there by its enciphered form, and
        // written from the label. The scope guard empties the label on every way out, an exception
        // included.
        m_lblMemory->setText(password);
        m_lblMemory->setText(PasswordStore::enciphered(m_lblMemory->text()));
        PasswordStore::writeValue(m_lblMemory->text());
    } catch (const std::exception &) {
        Messages::plain(this, ChangeFailure);
        return;
    }
    // Reached only when the write returned normally. Closing then goes back to the login through
    // closeEvent.
    Messages::plain(this, Changed);
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    GradientWidget::showEvent(event);
    // The window is centred only on its first show, tracked through m_placed. The boxes and label
    // are emptied on every show, so text from an earlier visit never reappears.
    Placement::centreOnFirstShow(this, m_placed);
    for (QLineEdit *box : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        box->clear();
    m_lblMemory->clear();
    m_txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    // Whichever way the window goes, the user is back at an empty login, and no password
    // stays behind in the hidden boxes.
    for (QLineEdit *box : {m_txtPasswordOld, m_txtPasswordNew, m_txtConferma})
        box->clear();
    m_lblMemory->clear();
    // With no login window the close simply completes.
    if (m_login)
        m_login->returnFromChange();
    event->accept();
}

void TfrmCambiaPassword::updateOK()
{
    // Text is trimmed before the emptiness test, so a box that trims to nothing keeps OK disabled.
    m_cmdOK->setEnabled(!TextField::trimmed(m_txtPasswordOld->text()).isEmpty()
                        && !TextField::trimmed(m_txtPasswordNew->text()).isEmpty()
                        && !TextField::trimmed(m_txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::retypeNew()
{
    m_txtPasswordNew->clear();
    m_txtConferma->clear();
    m_txtPasswordNew->setFocus();
}
