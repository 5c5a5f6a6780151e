#include "TfrmAnagrafica.h"

#include "DriverEditorForm.h"
#include "DriverRecordCommands.h"
#include "MailTarget.h"

#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/TMisc.h"
#include "checks/CheckWindows.h"
#include "storage/Formats.h"
#include "storage/TextField.h"
#include "ui/CommandPicture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TfrmAnagrafica::TfrmAnagrafica(QWidget *home, QWidget *parent)
    : QMainWindow(parent)
    , m_home(home)
    , m_form(std::make_unique<DriverEditorForm>(this))
    , m_records(std::make_unique<DriverRecordCommands>(m_form->card(), this))
{
    setObjectName(QStringLiteral("TfrmAnagrafica"));
    setWindowTitle(QStringLiteral(" Velmora - Archivio Conducenti"));
    Formats::applyProcessLocale();
    connectCommands();
}

TfrmAnagrafica::~TfrmAnagrafica() = default;

void TfrmAnagrafica::connectCommands()
{
    using Handler = void (TfrmAnagrafica::*)();
    const QList<std::pair<const char *, Handler>> handlers = {
        {"cmdNuovo", &TfrmAnagrafica::cmdNuovoClick},
        {"cmdDuplica", &TfrmAnagrafica::cmdDuplicaClick},
        {"cmdSalva", &TfrmAnagrafica::cmdSalvaClick},
        {"cmdPrimo", &TfrmAnagrafica::cmdPrimoClick},
        {"cmdIndietro", &TfrmAnagrafica::cmdIndietroClick},
        {"cmdAvanti", &TfrmAnagrafica::cmdAvantiClick},
        {"cmdUltimo", &TfrmAnagrafica::cmdUltimoClick},
        {"cmdGuida", &TfrmAnagrafica::cmdGuidaClick},
        {"cmdEsci", &TfrmAnagrafica::cmdEsciClick},
        {"btnCodFisc", &TfrmAnagrafica::btnCodFiscClick},
        {"btnPartitaIva", &TfrmAnagrafica::btnPartitaIvaClick},
        {"btnCarta", &TfrmAnagrafica::btnCartaClick},
        {"btnIban", &TfrmAnagrafica::btnIbanClick},
        {"btnEmail", &TfrmAnagrafica::btnEmailClick},
    };
    // Allega file, Trova, Stampa, Esporta archivio and the three lists open their windows
    // once those exist; until then their pictures only show their hints.
    for (const auto &[name, handler] : handlers) {
        CommandPicture *command = m_form->commands().value(QString::fromLatin1(name));
        connect(command, &CommandPicture::clicked, this, handler);
    }
}

void TfrmAnagrafica::ShowRecord(const TRecConducente &record, qint64 position)
{
    m_form->card().showRecord(record, position);
}

QString TfrmAnagrafica::holderText(const QString &name) const
{
    const QLabel *holder = m_form->card().holder(name);
    return holder ? holder->text() : QString();
}

void TfrmAnagrafica::setHolderText(const QString &name, const QString &text)
{
    if (QLabel *holder = m_form->card().holder(name))
        holder->setText(text);
}

void TfrmAnagrafica::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmAnagrafica::closeEvent(QCloseEvent *event)
{
    // Leaving drops the card on screen without a question. The home window is shown first,
    // so closing the editor never leaves the program without a visible window.
    if (m_home)
        m_home->show();
    event->accept();
}

void TfrmAnagrafica::FormShow()
{
    m_records->nuovo();
}

QString TfrmAnagrafica::boxText(const QString &name) const
{
    QWidget *box = m_form->card().box(name);
    if (const auto *line = qobject_cast<QLineEdit *>(box))
        return TextField::trimmed(line->text());
    if (const auto *combo = qobject_cast<QComboBox *>(box))
        return TextField::trimmed(combo->currentText());
    return {};
}

void TfrmAnagrafica::cmdNuovoClick()
{
    m_records->nuovo();
}

void TfrmAnagrafica::cmdDuplicaClick()
{
    m_records->duplica();
}

void TfrmAnagrafica::cmdSalvaClick()
{
    m_records->salva();
}

void TfrmAnagrafica::cmdPrimoClick()
{
    m_records->primo();
}

void TfrmAnagrafica::cmdIndietroClick()
{
    m_records->indietro();
}

void TfrmAnagrafica::cmdAvantiClick()
{
    m_records->avanti();
}

void TfrmAnagrafica::cmdUltimoClick()
{
    m_records->ultimo();
}

void TfrmAnagrafica::cmdGuidaClick()
{
    showHelp(this, HelpTopics::driverEditor());
}

void TfrmAnagrafica::cmdEsciClick()
{
    close();
}

void TfrmAnagrafica::btnCodFiscClick()
{
    CheckWindows::openCodFiscOrPartitaIva(this, boxText(QStringLiteral("txtCodFisc")));
}

void TfrmAnagrafica::btnPartitaIvaClick()
{
    CheckWindows::openPartitaIva(this, boxText(QStringLiteral("txtPartitaIva")));
}

void TfrmAnagrafica::btnCartaClick()
{
    CheckWindows::openCarta(this, boxText(QStringLiteral("txtCarta")));
}

void TfrmAnagrafica::btnIbanClick()
{
    CheckWindows::openIban(this, boxText(QStringLiteral("txtIban")));
}

void TfrmAnagrafica::btnEmailClick()
{
    TMisc::Open(MailTarget::forAddress(boxText(QStringLiteral("txtEmail"))));
}
