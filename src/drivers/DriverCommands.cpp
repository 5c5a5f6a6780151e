#include "DriverCommands.h"

#include "DriverEditorForm.h"
#include "MailTarget.h"
#include "TfrmAllegaCartella.h"
#include "TfrmAnagrafica.h"
#include "TfrmExpAnagrafica.h"
#include "TfrmStampaConduttore.h"
#include "TfrmFerie.h"
#include "TfrmServizio.h"
#include "TfrmTrasferte.h"
#include "TfrmTrovaAnagrafica.h"

#include "checks/CheckWindows.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "desktop/TMisc.h"
#include "storage/TextField.h"
#include "ui/CommandPicture.h"
#include "ui/RecordCommands.h"

#include <QLabel>

using namespace DriverBoxes;

DriverCommands::DriverCommands(TfrmAnagrafica *editor)
    : QObject(editor)
    , m_editor(editor)
{
    connectRecordPictures(editor, &editor->records());

    connectClick(editor, "cmdDuplica", this, &DriverCommands::cmdDuplicaClick);
    connectClick(editor, "cmdGuida", this, &DriverCommands::cmdGuidaClick);
    connectClick(editor, "cmdEsci", this, &DriverCommands::cmdEsciClick);
    connectClick(editor, "btnCodFisc", this, &DriverCommands::btnCodFiscClick);
    connectClick(editor, "btnPartitaIva", this, &DriverCommands::btnPartitaIvaClick);
    connectClick(editor, "btnCarta", this, &DriverCommands::btnCartaClick);
    connectClick(editor, "btnIban", this, &DriverCommands::btnIbanClick);
    connectClick(editor, "btnEmail", this, &DriverCommands::btnEmailClick);

    connectClick(editor, "cmdFile", this, &DriverCommands::cmdFileClick);
    connectClick(editor, "cmdTrova", this, &DriverCommands::cmdTrovaClick);
    connectClick(editor, "cmdStampa", this, &DriverCommands::cmdStampaClick);
    connectClick(editor, "cmdEsporta", this, &DriverCommands::cmdEsportaClick);
    connectClick(editor, "cmdFerie", this, &DriverCommands::cmdFerieClick);
    connectClick(editor, "cmdServizio", this, &DriverCommands::cmdServizioClick);
    connectClick(editor, "cmdTrasferte", this, &DriverCommands::cmdTrasferteClick);
}

QString DriverCommands::trimmedText(DriverBoxes::Index box) const
{
    return TextField::trimmed(m_editor->boxText(box));
}

void DriverCommands::cmdDuplicaClick()
{
    RecordCommands<TRecConducente> &records = m_editor->records();
    if (records.positionText().isEmpty()) {
        Messages::warning(m_editor,
            QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                           "dopo che questa è stata inserita in archivio."));
        return;
    }
    m_editor->form().card().clearHolders();
    records.clearPosition();
    const bool done = records.guarded([this] {
        DriverArchive archive;
        m_editor->form().card().focusBox(txtConducente);
        archive.close();
    });
    if (done)
        Messages::information(m_editor,
            QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                           "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                           "in archivio."));
}

void DriverCommands::cmdGuidaClick()
{
    showHelp(m_editor, HelpTopics::driverEditor());
}

void DriverCommands::cmdEsciClick()
{
    m_editor->close();
}

void DriverCommands::btnCodFiscClick()
{
    CheckWindows::openCodFiscOrPartitaIva(m_editor, trimmedText(txtCodFisc));
}

void DriverCommands::btnPartitaIvaClick()
{
    CheckWindows::openPartitaIva(m_editor, trimmedText(txtPartitaIva));
}

void DriverCommands::btnCartaClick()
{
    CheckWindows::openCarta(m_editor, trimmedText(txtCarta));
}

void DriverCommands::btnIbanClick()
{
    CheckWindows::openIban(m_editor, trimmedText(txtIban));
}

void DriverCommands::btnEmailClick()
{
    TMisc::Open(MailTarget::forAddress(trimmedText(txtEmail)));
}

void DriverCommands::cmdFileClick()
{
    TfrmAllegaCartella window(m_editor);
    window.exec();
}

void DriverCommands::cmdEsportaClick()
{
    TfrmExpAnagrafica window(m_editor);
    window.exec();
}

void DriverCommands::cmdStampaClick()
{
    TfrmStampaConduttore window(m_editor->card(), m_editor);
    window.exec();
}

void DriverCommands::cmdTrovaClick()
{
    TfrmTrovaAnagrafica window(m_editor);
    window.exec();
}

void DriverCommands::cmdFerieClick()
{
    TfrmFerie window(m_editor);
    window.exec();
}

void DriverCommands::cmdServizioClick()
{
    TfrmServizio window(m_editor);
    window.exec();
}

void DriverCommands::cmdTrasferteClick()
{
    TfrmTrasferte window(m_editor);
    window.exec();
}
