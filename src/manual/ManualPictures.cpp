/*
 * Takes the manual's pictures of the program's windows and returns them keyed by short names.
 * render points the program folder at a temporary directory and swaps in a message presenter that
 * answers by itself. It then builds the login, password and home windows, the sheet editor with a
 * saved sample sheet and its dialogs, the same sheet voided, the driver card editor with a saved
 * sample card and its dialogs, and last the copies window. Each picture comes from picture(),
 * which shows, grabs and hides one window at a time.
 */
#include "ManualPictures.h"

#include "app/DataCopies.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmCopie.h"
#include "app/TfrmPassword.h"
#include "checks/TfrmCodFisc.h"
#include "drivers/TfrmAllegaCartella.h"
#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmDisponibilita.h"
#include "drivers/TfrmExpAnagrafica.h"
#include "drivers/TfrmServizio.h"
#include "drivers/TfrmStampaConduttore.h"
#include "sheets/SheetOutputWindow.h"
#include "sheets/TfrmCalendario.h"
#include "sheets/TfrmExpFogli.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "sheets/TfrmLogo.h"
#include "sheets/TfrmRiepilogoMese.h"
#include "sheets/TfrmTrovaFogli.h"
#include "storage/copies/SafetyCopy.h"
#include "storage/open/VoidMarks.h"
#include "storage/platform/ProgramFolder.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace ManualPictures {
namespace {

// A window as the user sees it, without the desktop's frame.
QImage picture(QWidget *window, const QSize &size = {})
{
    // The default QSize is invalid, so a window taken without a size keeps the one it already has,
    // such as the editors resized before they are filled.
    if (size.isValid())
        window->resize(size);
    window->show();
    // Letting pending events run before the grab gives the just-shown window its layout and paint;
    // hiding it afterwards keeps it out of the next window's picture.
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    window->hide();
    return image;
}

// A sheet as the office would have it on screen, to show what goes where.
void fillSheet(TfrmFogli_Servizio &sheets)
{
    using namespace SheetBoxes;
    const std::pair<Index, const char16_t *> sample[] = {
        {txtNumero, u"128"},
        {txtTipo, u"Autonoleggi Rossi s.r.l. - Via Roma 12, 70121 Bari"},
        {txtVettore, u"Autorizzazione NCC n. 45/2019 - P. IVA 01234567890"},
        {txtConducente, u"Bianchi Marco"},
        {txtCodFisc, u"BNCMRC80A01A662X"},
        {txtID, u"Minivan 8 posti"},
        {txtTarga, u"GH123KL"},
        {txtCommittente, u"Hotel Miramare - sig.ra Verdi, 4 passeggeri"},
        {txtPrelevamento, u"Aeroporto di Bari Palese"},
        {txtContratto, u"Matera, Sassi - visita guidata"},
        {txtVariazione, u"ore 9:30"},
    };
    for (const auto &[box, text] : sample)
        sheets.setBoxText(box, QString::fromUtf16(text));
}

void fillDriver(TfrmAnagrafica &drivers)
{
    using namespace DriverBoxes;
    const std::pair<Index, const char16_t *> sample[] = {
        {txtConducente, u"Bianchi Marco"},
        {txtPatenti, u"B, KB"},
        {txtRecapito, u"Cellulare"},
        {txtVia, u"Via Sparano 40"},
        {txtCap, u"70121"},
        {txtCitta, u"Bari"},
        {txtTelCel, u"333 1234567"},
        {txtEmail, u"marco.bianchi@esempio.it"},
        {txtCodFisc, u"BNCMRC80A01A662X"},
        {txtVeicolo, u"Minivan 8 posti"},
        {txtMarca, u"Volkswagen"},
        {txtModello, u"Caravelle"},
        {txtColore, u"Nero"},
        {txtAlimentazione, u"Gasolio"},
        {txtTarga, u"GH123KL"},
        {txtProgramma, u"dal 3/8 al 21/8; il 24/12"},
    };
    for (const auto &[box, text] : sample)
        drivers.setBoxText(box, QString::fromUtf16(text));
}

} // namespace

Manual::Pictures render()
{
    // The temporary directory lives until render returns, so every file the windows write while
    // the pictures are taken lands in it and is removed with it.
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    // Nobody is there to answer a message while the pictures are taken.
    const Messages::Presenter previous = Messages::setPresenter(
        [](QWidget *, Messages::Kind kind, const QString &) {
            // A question gets Yes and any other kind gets Ok, so each confirmation the windows ask
            // for goes ahead as if accepted.
            return kind == Messages::Kind::Question ? Messages::Answer::Yes : Messages::Answer::Ok;
        });
    Manual::Pictures pictures;
    {
        TfrmPassword login;
        TfrmAvvio home;
        TfrmCambiaPassword change(&login);
        login.findChild<QLineEdit *>(QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("portaledigiano"));
        pictures.insert(QStringLiteral("login"), picture(&login));
        pictures.insert(QStringLiteral("password"), picture(&change));
        pictures.insert(QStringLiteral("home"), picture(&home, {1016, 713}));

        // One saved sheet and one saved card, so the windows show what they are for.
        TfrmFogli_Servizio sheets(&home);
        sheets.resize(1020, 712);
        sheets.show();
        fillSheet(sheets);
        sheets.records().cmdSalvaClick();
        pictures.insert(QStringLiteral("sheets"), picture(&sheets));
        {
            // The dialogs in this block all have the editor as parent and are destroyed when the
            // block ends; each is shown, grabbed and hidden in turn.
            TfrmCalendario picker(&sheets, &sheets);
            picker.typeAhead(QStringLiteral("20/12")); // a date being typed
            pictures.insert(QStringLiteral("datepicker"), picture(&picker));
            TfrmFogliAperti numbering(&sheets);
            pictures.insert(QStringLiteral("numbering"), picture(&numbering));
            TfrmStampaFoglio print(sheets.texts(), &sheets);
            pictures.insert(QStringLiteral("sheetprint"), picture(&print));
            TfrmLogo logo(&sheets);
            pictures.insert(QStringLiteral("logo"), picture(&logo));
            TfrmTrovaFogli search(&sheets);
            pictures.insert(QStringLiteral("sheetsearch"), picture(&search));
            TfrmRiepilogoMese month(&sheets);
            pictures.insert(QStringLiteral("monthfigures"), picture(&month));
            TfrmExpFogli sheetExport(&sheets);
            pictures.insert(QStringLiteral("sheetexport"), picture(&sheetExport));
        }
        // The same sheet voided, as the editor shows it then.
        VoidMarks::put({1, QStringLiteral("128"), QDateTime(QDate(2026, 3, 30), QTime(18, 30)),
            QStringLiteral("servizio annullato dal cliente")});
        // Shown first: showing the editor starts a new sheet.
        sheets.show();
        QApplication::processEvents();
        // The void mark carries the same number as the sample sheet, and going to the first record
        // brings that saved sheet back into the editor, now with its mark.
        sheets.records().cmdPrimoClick();
        pictures.insert(QStringLiteral("voided"), picture(&sheets));

        TfrmAnagrafica drivers(&home);
        drivers.resize(1200, 700);
        drivers.show();
        fillDriver(drivers);
        drivers.records().cmdSalvaClick();
        pictures.insert(QStringLiteral("drivers"), picture(&drivers));
        {
            TfrmCodFisc check(&drivers);
            check.txtCodFisc()->setText(QStringLiteral("BNCMRC80A01A662X"));
            pictures.insert(QStringLiteral("codfisc"), picture(&check));
            TfrmAllegaCartella attachments(&drivers);
            pictures.insert(QStringLiteral("attachments"), picture(&attachments));
            TfrmServizio inService(&drivers);
            pictures.insert(QStringLiteral("inservice"), picture(&inService));
            TfrmDisponibilita availability({}, &drivers);
            pictures.insert(QStringLiteral("availability"), picture(&availability));
            TfrmStampaConduttore print(drivers.card(), &drivers);
            pictures.insert(QStringLiteral("driverprint"), picture(&print));
        }
    }
    // The presenter is restored only after the block above has closed, so every window created in
    // it was destroyed while messages were still answered automatically.
    Messages::setPresenter(previous);
    {
        // Two copies made, so the window lists them.
        const QString copies = QDir(folder.path()).filePath(QStringLiteral("Copie"));
        QDir().mkpath(copies);
        // The copies folder is created inside the temporary folder and recorded in the copy
        // settings, with the default number of copies to keep, before any copy is written.
        DataCopies::writeSettings({copies, DataCopies::DefaultKeep});
        // Each copy is named from its own date, so the two dates give two copies of the temporary
        // folder side by side in the copies folder.
        for (int day : {30, 31}) {
            const QDateTime when(QDate(2026, 3, day), QTime(18, 30));
            SafetyCopy::copyOut(folder.path(),
                                QDir(copies).filePath(SafetyCopy::copyName(when)));
        }
        // The window is created only after the copies exist, so they are already there when it is
        // shown and grabbed.
        TfrmCopie window;
        pictures.insert(QStringLiteral("copies"), picture(&window));
    }
    // The empty path is set before `folder` is destroyed on return, so nothing keeps pointing at
    // the removed directory.
    ProgramFolder::setPath(QString());
    return pictures;
}

} // namespace ManualPictures
