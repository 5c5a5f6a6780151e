/*
 * Defines the sheet editor's commands and their handlers. table() lists each command's object
 * name, caption, hint, picture, handler, place and, for most, a key. The constructor passes the
 * table to CommandBuilder with the panel's areas and hint strip, and then uses the rows to put the
 * position display after the previous arrow. Most handlers here open a modal window on the editor;
 * voiding and driver import are handed to the editor. The date picker opens when the panel asks
 * for it and, once a date is accepted, moves the focus to the next box.
 */
#include "SheetCommands.h"

#include "SheetOutputWindow.h"
#include "SheetPanel.h"
#include "SheetPictures.h"
#include "SheetVoiding.h"
#include "TfrmCalendario.h"
#include "TfrmExpFogli.h"
#include "TfrmFogliAperti.h"
#include "TfrmFogli_Servizio.h"
#include "TfrmLogo.h"
#include "TfrmRiepilogoMese.h"
#include "TfrmTrovaFogli.h"

#include "checks/CheckWindows.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "storage/records/TextField.h"
#include "ui/EditorKeys.h"
#include "ui/TypeAhead.h"

#include <QLineEdit>

namespace {

using Area = SheetPanel::Area;

// The places of the bar's pictures: only their size counts, the group lays them out.
constexpr int PictureHeight = 60;
// Every bar picture is 60 high; the arrows are 36 wide, the preview and print buttons 120, and the
// other bar commands 56.
constexpr CommandPlace inGroup(Area group, int width)
{
    return {group, {0, 0, width, PictureHeight}};
}

} // namespace

QList<CommandRow<SheetCommands>> SheetCommands::table()
{
    using namespace SheetPictures;
    using C = SheetCommands;
    // Commands outside the bar give a full rectangle on the panel instead, for example the logo at
    // 18,126, 118 wide and 90 high.
    return {
        {"cmdNuovo", "Nuovo",
            "Prepara la schermata per l'emissione di un nuovo Foglio di Servizio.", blankPage(),
            &C::cmdNuovoClick, inGroup(Area::Records, 56), EditorKeys::Nuovo},
        {"cmdSalva", "Salva", "Salva o aggiorna il Foglio di Servizio corrente.", floppyDisk(),
            &C::cmdSalvaClick, inGroup(Area::Records, 56), EditorKeys::Salva},
        {"cmdTrova", "Trova", "Trova Fogli di Servizio in archivio.", magnifyingGlass(),
            &C::cmdTrovaClick, inGroup(Area::Records, 56), EditorKeys::Trova},
        {"cmdAnteprima", "", "Visualizza l'anteprima di Stampa del Foglio di Servizio corrente.",
            wideButton(QStringLiteral("Anteprima")), &C::cmdAnteprimaClick,
            inGroup(Area::Preview, 120)},
        {"cmdStampa", "", "Stampa il Foglio di Servizio corrente.",
            wideButton(QStringLiteral("Stampa")), &C::cmdStampaClick, inGroup(Area::Print, 120),
            EditorKeys::Stampa},
        {"cmdPrimo", "", "Visualizza il primo Foglio di Servizio in archivio.", arrow(Arrow::First),
            &C::cmdPrimoClick, inGroup(Area::Arrows, 36), EditorKeys::Primo},
        {"cmdIndietro", "", "Visualizza il Foglio di Servizio precedente in archivio.",
            arrow(Arrow::Previous), &C::cmdIndietroClick, inGroup(Area::Arrows, 36),
            EditorKeys::Indietro},
        {"cmdAvanti", "", "Visualizza il Foglio di Servizio successivo in archivio.",
            arrow(Arrow::Next), &C::cmdAvantiClick, inGroup(Area::Arrows, 36), EditorKeys::Avanti},
        {"cmdUltimo", "", "Visualizza l'ultimo Foglio di Servizio in archivio.", arrow(Arrow::Last),
            &C::cmdUltimoClick, inGroup(Area::Arrows, 36), EditorKeys::Ultimo},
        {"cmdFogliAperti", "",
            "Imposta il numero iniziale per la numerazione automatica dei Fogli di Servizio.",
            letters(QStringLiteral("N.")), &C::cmdFogliApertiClick, inGroup(Area::Numbering, 56)},
        {"cmdRiepilogoMese", "Mese", "Riepilogo mensile dei servizi, km e ore per conducente.",
            monthChart(), &C::cmdRiepilogoMeseClick, inGroup(Area::Numbering, 56)},
        {"cmdEsporta", "Esporta", "Esporta le schede in archivio in un file di Excel.",
            spreadsheet(), &C::cmdEsportaClick, inGroup(Area::Numbering, 56), EditorKeys::Esporta},
        {"cmdGuida", "Guida", "Visualizza la guida.", questionMark(), &C::cmdGuidaClick,
            inGroup(Area::Leave, 56), EditorKeys::Guida},
        {"cmdEsci", "Esci", "Esci da questa schermata di lavoro.", exitDoor(), &C::cmdEsciClick,
            inGroup(Area::Leave, 56), EditorKeys::Esci},
        {"btnLogo", "", "Carica il logo del Vettore NCC.", logoOval(), &C::btnLogoClick,
            {Area::Panel, {18, 126, 118, 90}}, EditorKeys::Logo},
        {"impConducente", "", "Importa i dati dall'archivio dei conducenti.", importArrow(),
            &C::impConducenteClick, {Area::Panel, {363, 255, 24, 22}},
            EditorKeys::ImportaConducente},
        {"btnCodFisc", "", "Controlla il codice fiscale.", checkMark(), &C::btnCodFiscClick,
            {Area::Panel, {613, 255, 24, 22}}},
        {"cmdAnnullaFoglio", "",
            "Annulla foglio: il Foglio di Servizio corrente resta in archivio con la dicitura "
            "ANNULLATO.",
            voidedPage(), &C::cmdAnnullaFoglioClick, {Area::Panel, {924, 80, 30, 30}},
            EditorKeys::AnnullaFoglio},
        {"cmdRipristinaFoglio", "",
            "Ripristina foglio: toglie la dicitura ANNULLATO dal Foglio di Servizio corrente.",
            restoredPage(), &C::cmdRipristinaFoglioClick, {Area::Panel, {955, 80, 30, 30}},
            EditorKeys::RipristinaFoglio},
    };
}

// RecordHandlers is built from the editor's records before m_editor is set; the QObject parent
// makes the editor delete this object.
SheetCommands::SheetCommands(TfrmFogli_Servizio *editor)
    : QObject(editor)
    , RecordHandlers(editor->records())
    , m_editor(editor)
{
    SheetPanel *panel = editor->panel();
    const QList<CommandRow<SheetCommands>> rows = table();
    // The loop below uses the same index into rows and pictures to find the previous arrow's
    // picture.
    const QList<CommandPicture *> pictures
        = CommandBuilder::build(rows, this, panel->commandAreas(), panel->hints());
    // The position display sits between the previous and next arrows.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].handler == &SheetCommands::cmdIndietroClick)
            panel->showPositionAfter(pictures[i]);

    // Date boxes do not open the picker themselves; the panel's request arrives here with the tag
    // and the text already typed.
    connect(panel, &SheetPanel::datePickerRequested, this, &SheetCommands::openDatePicker);
}

void SheetCommands::cmdTrovaClick()
{
    // The window lives on the stack with the editor as its parent, and exec blocks until it
    // closes.
    TfrmTrovaFogli window(m_editor);
    window.exec();
}

void SheetCommands::cmdAnteprimaClick()
{
    // Preview and print both stop when mayPrint refuses; otherwise the window gets the editor's
    // texts and its current void mark.
    if (!m_editor->mayPrint())
        return;
    TfrmAnteprimaFoglio window(m_editor->texts(), m_editor);
    window.setVoided(m_editor->voiding()->mark());
    window.exec();
}

void SheetCommands::cmdStampaClick()
{
    if (!m_editor->mayPrint())
        return;
    TfrmStampaFoglio window(m_editor->texts(), m_editor);
    window.setVoided(m_editor->voiding()->mark());
    window.exec();
}

void SheetCommands::btnLogoClick()
{
    TfrmLogo window(m_editor);
    window.exec();
}

void SheetCommands::impConducenteClick()
{
    m_editor->pickDriver();
}

void SheetCommands::cmdEsportaClick()
{
    TfrmExpFogli window(m_editor);
    window.exec();
}

void SheetCommands::cmdFogliApertiClick()
{
    TfrmFogliAperti window(m_editor);
    window.exec();
}

void SheetCommands::cmdAnnullaFoglioClick()
{
    m_editor->voiding()->voidSheet();
}

void SheetCommands::cmdRipristinaFoglioClick()
{
    m_editor->voiding()->restoreSheet();
}

void SheetCommands::cmdRiepilogoMeseClick()
{
    TfrmRiepilogoMese window(m_editor);
    window.exec();
}

void SheetCommands::cmdGuidaClick()
{
    showHelp(m_editor, HelpTopics::sheetEditor());
}

void SheetCommands::cmdEsciClick()
{
    m_editor->close();
}

void SheetCommands::btnCodFiscClick()
{
    // The fiscal code is trimmed before it is passed to the check window.
    const QString code = TextField::trimmed(m_editor->boxText(SheetBoxes::txtCodFisc));
    CheckWindows::openCodFiscOrPartitaIva(m_editor, code);
}

void SheetCommands::openDatePicker(const QString &tag, const QString &typed)
{
    TfrmCalendario picker(m_editor, m_editor);
    picker.setTag(tag);
    // The picker receives the text typed in the box and the keys that TypeAhead reports for it.
    picker.typeAhead(typed);
    picker.keysTypedAhead(TypeAhead::keysOnTheirWay(&picker));
    if (picker.exec() != QDialog::Accepted)
        return;
    // The date is in: the next box, as Enter would, so typing goes on there instead of
    // opening the picker again.
    const int at = SheetBoxes::indexOfDateTag(tag);
    // An unknown tag gives -1, and then the focus stays where it is.
    if (at >= 0)
        m_editor->box(SheetBoxes::Index((at + 1) % SheetBoxes::Count))
            ->setFocus(Qt::TabFocusReason);
}
