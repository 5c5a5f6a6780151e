/*
 * Describes every command of the driver editor and handles the ones that belong to this editor
 * alone. table() lists one row per control, with its name, caption, hint, painter, handler, place
 * and, for most rows, a keyboard key. The constructor hands these rows to CommandBuilder together
 * with the panel's command areas and hint strip, so each control is created and wired to a member
 * of this object. Nuovo, Salva and the four arrows point at handlers inherited from RecordHandlers
 * over the editor's records; every other handler is defined here. The handlers that open a
 * companion window run it modally, with the editor as parent.
 */
#include "DriverCommands.h"

#include "DriverPanel.h"
#include "DriverPictures.h"
#include "MailTarget.h"
#include "TfrmAllegaCartella.h"
#include "TfrmAnagrafica.h"
#include "TfrmDisponibilita.h"
#include "TfrmExpAnagrafica.h"
#include "TfrmFerie.h"
#include "TfrmServizio.h"
#include "TfrmStampaConduttore.h"
#include "TfrmTrasferte.h"
#include "TfrmTrovaAnagrafica.h"

#include "checks/CheckWindows.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "desktop/TMisc.h"
#include "storage/records/TextField.h"
#include "ui/EditorKeys.h"

#include <QLabel>

using namespace DriverBoxes;

// Each row carries its own place: inColumn(0) to inColumn(12) fill the column's thirteen slots,
// onBar(0) to onBar(3) the arrows, and besideBox the small buttons. Rows with no trailing key get
// no EditorKeys shortcut; these are the four list commands and the five box buttons. An empty
// caption leaves only the picture on the control.
QList<CommandRow<DriverCommands>> DriverCommands::table()
{
    using namespace DriverPictures;
    using C = DriverCommands;
    using Panel = DriverPanel;
    return {
        {"cmdNuovo", "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda.",
            newCard(), &C::cmdNuovoClick, Panel::inColumn(0), EditorKeys::Nuovo},
        {"cmdDuplica", "Duplica",
            "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
            "correnti.",
            duplicateCard(), &C::cmdDuplicaClick, Panel::inColumn(1), EditorKeys::Duplica},
        {"cmdFile", "Allega file", "Allega file alla scheda corrente.", attachFile(),
            &C::cmdFileClick, Panel::inColumn(2), EditorKeys::AllegaFile},
        {"cmdSalva", "Salva", "Salva la scheda corrente in archivio.", floppyDisk(),
            &C::cmdSalvaClick, Panel::inColumn(3), EditorKeys::Salva},
        {"cmdTrova", "Trova", "Trova schede in archivio.", magnifyingGlass(), &C::cmdTrovaClick,
            Panel::inColumn(4), EditorKeys::Trova},
        {"cmdStampa", "Stampa", "Stampa la scheda corrente.", printer(), &C::cmdStampaClick,
            Panel::inColumn(5), EditorKeys::Stampa},
        {"cmdEsporta", "Esporta archivio", "Esporta le schede in archivio in un file di Excel.",
            spreadsheet(), &C::cmdEsportaClick, Panel::inColumn(6), EditorKeys::Esporta},
        {"cmdFerie", "In ferie", "Visualizza l'elenco dei conducenti attualmente in ferie.",
            holidays(), &C::cmdFerieClick, Panel::inColumn(7)},
        {"cmdServizio", "In servizio",
            "Visualizza l'elenco dei conducenti attualmente in servizio.", onDuty(),
            &C::cmdServizioClick, Panel::inColumn(8)},
        {"cmdTrasferte", "Sì trasferte",
            "Visualizza l'elenco dei conducenti disponibili per trasferte.", longTrips(),
            &C::cmdTrasferteClick, Panel::inColumn(9)},
        {"cmdDisponibilita", "Disponibilità",
            "Visualizza i conducenti disponibili, impegnati e in ferie in un giorno.",
            dayCalendar(), &C::cmdDisponibilitaClick, Panel::inColumn(10)},
        {"cmdGuida", "Guida", "Visualizza la guida.", questionMark(), &C::cmdGuidaClick,
            Panel::inColumn(11), EditorKeys::Guida},
        {"cmdEsci", "Esci", "Esci da questa schermata di lavoro.", exitDoor(), &C::cmdEsciClick,
            Panel::inColumn(12), EditorKeys::Esci},
        {"cmdPrimo", "", "Visualizza la prima scheda in archivio.", firstArrow(), &C::cmdPrimoClick,
            Panel::onBar(0), EditorKeys::Primo},
        {"cmdIndietro", "", "Visualizza la scheda precedente in archivio.", previousArrow(),
            &C::cmdIndietroClick, Panel::onBar(1), EditorKeys::Indietro},
        {"cmdAvanti", "", "Visualizza la scheda successiva in archivio.", nextArrow(),
            &C::cmdAvantiClick, Panel::onBar(2), EditorKeys::Avanti},
        {"cmdUltimo", "", "Visualizza l'ultima scheda in archivio.", lastArrow(),
            &C::cmdUltimoClick, Panel::onBar(3), EditorKeys::Ultimo},
        {"btnEmail", "", "Invia una e-mail all'indirizzo indicato.", letter(), &C::btnEmailClick,
            Panel::besideBox(txtEmail)},
        {"btnCodFisc", "", "Controlla il codice fiscale.", tick(), &C::btnCodFiscClick,
            Panel::besideBox(txtCodFisc)},
        {"btnCarta", "", "Controlla il numero di carta di credito.", tick(), &C::btnCartaClick,
            Panel::besideBox(txtCarta)},
        {"btnPartitaIva", "", "Controlla il numero di partita IVA.", tick(), &C::btnPartitaIvaClick,
            Panel::besideBox(txtPartitaIva)},
        {"btnIban", "", "Controlla l'IBAN.", tick(), &C::btnIbanClick, Panel::besideBox(txtIban)},
    };
}

// Parenting to the editor makes the QObject tree delete this object together with the editor. The
// RecordHandlers base receives editor->records(), the same accessor that cmdDuplicaClick later
// reads through m_editor.
DriverCommands::DriverCommands(TfrmAnagrafica *editor)
    : QObject(editor)
    , RecordHandlers(editor->records())
    , m_editor(editor)
{
    // The editor's panel must already be built, because its command areas and hint strip are read
    // here to place the controls.
    DriverPanel &form = editor->form();
    CommandBuilder::build(table(), this, form.commandAreas(), form.hints());
}

// Used by the check and e-mail buttons, so each of them starts from the box text after TextField's
// trimming rather than from the raw text.
QString DriverCommands::trimmedText(DriverBoxes::Index box) const
{
    return TextField::trimmed(m_editor->boxText(box));
}

// Duplication needs a stored card: with no position it only shows a warning. Otherwise it clears
// the attachment list on screen and drops the position, so the boxes keep their text but no longer
// stand for a stored record. The message about saving appears only when guarded reports success.
void DriverCommands::cmdDuplicaClick()
{
    RecordCommands<TRecConducente> &records = m_editor->records();
    if (!records.position()) {
        Messages::warning(m_editor,
            QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                           "dopo che questa è stata inserita in archivio."));
        return;
    }
    m_editor->form().view().clearAttachments();
    records.setPosition(std::nullopt);
    // Inside guarded, a DriverArchive is opened, focus moves to the txtConducente box and the
    // archive is closed again, in that order.
    const bool done = records.guarded([this] {
        DriverArchive archive;
        m_editor->form().view().focusBox(txtConducente);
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

// The fiscal code box goes to the check that accepts either a fiscal code or a VAT number, while
// btnPartitaIvaClick below uses the VAT-only check.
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

// The trimmed address becomes a mail target that TMisc::Open hands on; nothing is checked here, so
// an empty box still reaches it.
void DriverCommands::btnEmailClick()
{
    TMisc::Open(MailTarget::forAddress(trimmedText(txtEmail)));
}

// Each companion window lives on the stack: exec blocks until the user closes it, and the window
// is destroyed when the handler returns.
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
    // The print window receives the editor's card() as well as the editor as its parent.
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

void DriverCommands::cmdDisponibilitaClick()
{
    // The availability window receives the editor's record openers, unlike the other list windows,
    // which get only the editor.
    TfrmDisponibilita window(m_editor->recordOpeners(), m_editor);
    window.exec();
}
