// Voiding a sheet in the editor and restoring it, through the real window, on whichever
// store keeps the archives.
#include "FakeDialogs.h"
#include "TestSupport.h"
#include "report/PdfCheck.h"

#include "sheets/SheetPanel.h"
#include "sheets/SheetSearch.h"
#include "sheets/TfrmExpFogli.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/open/VoidMarks.h"
#include "storage/records/RecordStore.h"
#include "ui/CommandPicture.h"
#include "ui/EditorKeys.h"
#include "ui/MessageBox.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace SheetBoxes;
using Kind = Messages::Kind;

namespace {

// Builds the exact question the editor shows before voiding, so a check can compare the recorded
// text in full; for the sheets saved by saveSheets the first number is "101".
QString askVoid(const QString &number)
{
    return QStringLiteral("Annullare il Foglio di Servizio N. %1? Il foglio resterà in archivio "
                          "con la dicitura ANNULLATO.")
        .arg(number);
}

// Snapshots every sheet record in the store as one byte string. Comparing two snapshots shows that
// voiding or a blocked save left the sheet records untouched byte for byte.
QByteArray storedSheets()
{
    const auto store = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    QByteArray bytes;
    // The callback appends TRecFoglio::Size bytes for each record and returns true.
    store->scan([&](qint64, const char *record) {
        bytes.append(record, TRecFoglio::Size);
        return true;
    });
    store->close();
    return bytes;
}

// Each test builds one Fixture. It owns a fresh program folder, a message recorder and an editor
// shown on an empty parent widget. editor is declared last, so the unique_ptr destroys it before
// the recorder, home and the folder go.
struct Fixture
{
    Fixture()
    {
        editor = std::make_unique<TfrmFogli_Servizio>(&home);
        editor->show();
        // This only warns, so the test goes on; press() activates the window again before any
        // shortcut.
        if (!QTest::qWaitForWindowActive(editor.get()))
            qWarning("editor window not active");
    }

    QLineEdit *box(int index) const { return editor->box(SheetBoxes::Index(index)); }
    CommandPicture *picture(const char *name) const
    {
        return editor->findChild<CommandPicture *>(QString::fromLatin1(name));
    }
    // QVERIFY2 inside a helper records the failure, but it returns only from click() and not from
    // the calling test.
    void click(const char *command) const
    {
        CommandPicture *command_ = picture(command);
        QVERIFY2(command_, command);
        command_->click();
    }
    // Shortcuts act in the active window; a modal box closed before may have left none.
    void press(QKeyCombination keys) const
    {
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // The key is sent to the driver box. Any child of the active editor window would carry the
        // shortcut.
        QTest::keyClick(box(txtConducente), keys.key(), keys.keyboardModifiers());
    }
    QLabel *voidLine() const { return editor->findChild<QLabel *>(QStringLiteral("lblAnnullato")); }
    // Saves count sheets numbered 101, 102, and so on, each with client "Cliente i". After
    // saveSheets(2), position 1 holds 101 and position 2 holds 102.
    void saveSheets(int count) const
    {
        for (int i = 1; i <= count; ++i) {
            click("cmdNuovo");
            box(txtNumero)->setText(QString::number(100 + i));
            box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi srl"));
            box(txtConducente)->setText(QStringLiteral("Mario Bianchi"));
            box(txtTarga)->setText(QStringLiteral("AB123CD"));
            box(txtCommittente)->setText(QStringLiteral("Cliente %1").arg(i));
            click("cmdSalva");
        }
    }
    // Answers the reason box with `reason`, or cancels it when none.
    static void answerReason(std::optional<QString> reason)
    {
        // This registers the handler for the next modal box. It must be called before the click
        // that opens the box, because the click blocks until the box closes.
        whenModalOpens([reason](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            QVERIFY(dialog);
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtMotivoAnnullamento"));
            QVERIFY(box);
            QCOMPARE(box->maxLength(), 100);
            // std::nullopt cancels the box. QString() is a value, so it is accepted with an empty
            // reason.
            if (!reason) {
                dialog->reject();
                return;
            }
            box->setText(*reason);
            dialog->accept();
        });
    }
    // Whether the editor lets the sheet on screen be changed and voided.
    void verifyEditable(bool editable) const
    {
        // A voided sheet shows its mark line. Its boxes, Salva and the void command are disabled,
        // and only the restore command is enabled; a sheet that is not voided is the reverse.
        QCOMPARE(voidLine()->isVisible(), !editable);
        QCOMPARE(box(txtConducente)->isEnabled(), editable);
        QCOMPARE(box(txtNumero)->isEnabled(), editable);
        QCOMPARE(picture("cmdSalva")->isEnabled(), editable);
        QCOMPARE(picture("cmdAnnullaFoglio")->isEnabled(), editable);
        QCOMPARE(picture("cmdRipristinaFoglio")->isEnabled(), !editable);
    }

    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    std::unique_ptr<TfrmFogli_Servizio> editor;
};

} // namespace

class TestSheetVoiding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voidKeepsTheRecordAndLocksTheSheet();
    void noOrCancelVoidsNothing();
    void restoreRemovesTheMark();
    void markOfAnotherNumberIsNotApplied();
    void printCarriesTheMark();
    void searchAndExportMarkOnlyTheVoidedSheet();
};

void TestSheetVoiding::voidKeepsTheRecordAndLocksTheSheet()
{
    Fixture f;
    f.saveSheets(2);
    // The saved sheet can be voided; a new one cannot: it is not in the archive.
    QVERIFY(f.picture("cmdAnnullaFoglio")->isEnabled());
    f.click("cmdNuovo");
    QVERIFY(!f.picture("cmdAnnullaFoglio")->isEnabled());
    // Each tooltip ends with the command's shortcut in brackets.
    QVERIFY(f.picture("cmdAnnullaFoglio")->toolTip().endsWith(u" (Ctrl+J)"));
    QVERIFY(f.picture("cmdRipristinaFoglio")->toolTip().endsWith(u" (Ctrl+R)"));
    f.click("cmdPrimo");
    // Taken on sheet 101 at position 1, before voiding, so the next check can show the void wrote
    // nothing into the record.
    const QByteArray before = storedSheets();

    f.messages.clear();
    Fixture::answerReason(QStringLiteral("emesso per errore"));
    f.click("cmdAnnullaFoglio");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
    QCOMPARE(f.messages.last().text, askVoid(QStringLiteral("101")));

    // The record bytes are unchanged. The mark is kept apart in VoidMarks, keyed by position 1 and
    // number "101".
    QCOMPARE(storedSheets(), before);
    f.verifyEditable(false);
    QCOMPARE(f.voidLine()->text(),
        QStringLiteral("ANNULLATO il %1: emesso per errore")
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    QVERIFY(VoidMarks::Marks::read().isVoided(1, QStringLiteral("101")));

    // The next sheet is not voided; coming back shows the mark again.
    f.click("cmdAvanti");
    f.verifyEditable(true);
    f.click("cmdIndietro");
    f.verifyEditable(false);
    // Nuovo gives a sheet that can be typed in.
    f.click("cmdNuovo");
    QVERIFY(!f.voidLine()->isVisible());
    QVERIFY(f.box(txtConducente)->isEnabled());
    QVERIFY(!f.picture("cmdAnnullaFoglio")->isEnabled());

    // The shortcut of a voided sheet's Salva does nothing.
    f.click("cmdPrimo");
    f.messages.clear();
    // Ctrl+S on a voided sheet shows no message and writes nothing.
    f.press(Qt::CTRL | Qt::Key_S);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(storedSheets(), before);
}

void TestSheetVoiding::noOrCancelVoidsNothing()
{
    Fixture f;
    f.saveSheets(1);
    // Answering No to the question stops the void before the reason box. The next attempt reaches
    // the box and cancels it there.
    f.messages.setNextAnswer(Messages::Answer::No);
    f.click("cmdAnnullaFoglio");
    QCOMPARE(f.messages.last().text, askVoid(QStringLiteral("101")));
    f.verifyEditable(true);

    Fixture::answerReason(std::nullopt);
    f.click("cmdAnnullaFoglio");
    f.verifyEditable(true);
    // Neither No nor a cancelled reason box leaves a mark.
    QVERIFY(VoidMarks::Marks::read().isEmpty());

    // An empty reason is allowed; the line then ends with the date.
    Fixture::answerReason(QString());
    // The void shortcut takes the same path as the picture command. With an empty reason, the line
    // carries no ": reason" part.
    f.press(EditorKeys::AnnullaFoglio);
    f.verifyEditable(false);
    QCOMPARE(f.voidLine()->text(),
        QStringLiteral("ANNULLATO il %1")
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

void TestSheetVoiding::restoreRemovesTheMark()
{
    Fixture f;
    f.saveSheets(1);
    Fixture::answerReason(QStringLiteral("doppione"));
    f.click("cmdAnnullaFoglio");
    f.verifyEditable(false);

    f.messages.clear();
    // No to the restore question keeps the sheet voided. The shortcut that follows has no answer
    // queued.
    f.messages.setNextAnswer(Messages::Answer::No);
    f.click("cmdRipristinaFoglio");
    QCOMPARE(f.messages.last().kind, Kind::QuestionNoFirst);
    f.verifyEditable(false);

    f.press(EditorKeys::RipristinaFoglio);
    f.verifyEditable(true);
    QVERIFY(!VoidMarks::Marks::read().isVoided(1, QStringLiteral("101")));

    // And it can be voided again.
    Fixture::answerReason(QStringLiteral("di nuovo"));
    f.click("cmdAnnullaFoglio");
    f.verifyEditable(false);
    QVERIFY(f.voidLine()->text().endsWith(u": di nuovo"));
}

// The mark holds both the position and the number. Changing record 1's number to 555 must stop the
// mark for 101 from locking that sheet.
void TestSheetVoiding::markOfAnotherNumberIsNotApplied()
{
    Fixture f;
    f.saveSheets(2);
    f.click("cmdPrimo");
    Fixture::answerReason(QStringLiteral("errore"));
    f.click("cmdAnnullaFoglio");
    f.verifyEditable(false);

    // Sheet 1 is now another sheet (an archive put back from an older copy, say).
    {
        SheetArchive archive;
        TRecFoglio other = archive.readAt(1);
        other.Numero = QStringLiteral("555");
        archive.writeAt(1, other);
        archive.close();
    }
    f.messages.clear();
    // Moving away and back reloads position 1 from the archive, where the number no longer matches
    // the mark.
    f.click("cmdAvanti");
    f.click("cmdPrimo");
    f.verifyEditable(true);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Warning);
    QVERIFY(f.messages.last().text.contains(u"N. 101"));
    QVERIFY(f.messages.last().text.contains(u"N. 555"));
    // Told once.
    f.click("cmdAvanti");
    f.click("cmdPrimo");
    // The message count stays at 1: the mismatch warning is not repeated on a second visit.
    QCOMPARE(f.messages.shown().size(), 1);
    f.verifyEditable(true);
}

namespace {

// The words of the page the editor's Stampa prints for the sheet on screen.
QString printed(Fixture &f, const QString &name)
{
    const QString pdf = pdfPath(name);
    // Any PDF left from an earlier run is removed, so the page read afterwards comes from this
    // print.
    QFile::remove(pdf);
    FakePrintDialog dialog(pdf);
    whenModalOpens([](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("TfrmStampaFoglio"));
        modal->findChild<QPushButton *>("btnStampa")->click();
    });
    f.click("cmdStampa");
    // Text stands in for the page when nothing or more than one page was printed, so the caller's
    // check fails on that text.
    if (dialog.shown() != 1)
        return QStringLiteral("not printed");
    const QList<PdfPage> pages = pdfWords(pdf);
    return pages.size() == 1 ? pageText(pages[0]) : QStringLiteral("not one page");
}

} // namespace

void TestSheetVoiding::printCarriesTheMark()
{
    // Without pdftotext the printed page cannot be turned into words.
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Fixture f;
    f.saveSheets(1);
    QVERIFY(!printed(f, QStringLiteral("foglio-valido.pdf")).contains(u"ANNULLATO"));

    Fixture::answerReason(QStringLiteral("cliente assente"));
    f.click("cmdAnnullaFoglio");
    f.messages.clear();
    const QString page = printed(f, QStringLiteral("foglio-annullato.pdf"));
    QVERIFY(f.messages.isEmpty());
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The printed mark also carries the time of voiding after " alle ", which the editor's mark
    // line does not show.
    QVERIFY2(page.contains(QStringLiteral("ANNULLATO il ") + today + QStringLiteral(" alle ")),
        qPrintable(page));
    QVERIFY(page.contains(u"cliente assente"));
    // The sheet's own texts are all still there.
    QVERIFY(page.contains(u"Cliente 1"));
    QVERIFY(page.contains(u"Mario Bianchi"));
    QVERIFY(page.contains(u"101"));

    // Restored, it prints as before.
    f.click("cmdRipristinaFoglio");
    QVERIFY(!printed(f, QStringLiteral("foglio-ripristinato.pdf")).contains(u"ANNULLATO"));
}

void TestSheetVoiding::searchAndExportMarkOnlyTheVoidedSheet()
{
    Fixture f;
    f.saveSheets(3);
    f.click("cmdPrimo");
    // Primo then Avanti reaches position 2, sheet 102, which is voided with an empty reason.
    f.click("cmdAvanti");
    Fixture::answerReason(QString());
    f.click("cmdAnnullaFoglio");
    f.verifyEditable(false);

    // An empty term list returns one line for each of the three sheets.
    const QStringList lines = SheetSearch::search(QStringList());
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(u"Foglio n. 101"));
    QVERIFY(lines[1].startsWith(u"ANNULLATO 102"));
    QVERIFY(lines[2].startsWith(u"Foglio n. 103"));
    // Every column stays where it was.
    QCOMPARE(lines[1].indexOf(u"Cliente:"), lines[0].indexOf(u"Cliente:"));
    // Picking the marked line finds the voided sheet.
    const auto picked = SheetSearch::sheetWithLine(lines[1]);
    QVERIFY(picked);
    QCOMPARE(picked->position, 2);

    // The number stays used: saving another sheet 102 is asked about.
    f.click("cmdNuovo");
    f.box(txtNumero)->setText(QStringLiteral("102"));
    f.box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi srl"));
    f.box(txtConducente)->setText(QStringLiteral("Mario Bianchi"));
    f.box(txtTarga)->setText(QStringLiteral("AB123CD"));
    f.box(txtCommittente)->setText(QStringLiteral("Altro"));
    f.messages.clear();
    // No to the duplicate-number question leaves the archive as it was. The first message shows
    // that 102 still counts as used.
    f.messages.setNextAnswer(Messages::Answer::No);
    f.click("cmdSalva");
    QVERIFY(!f.messages.isEmpty());
    QVERIFY(f.messages.shown().first().text.startsWith(u"Il numero 102 è già stato usato"));

    TfrmExpFogli window(f.editor.get());
    window.show();
    QAbstractItemModel *grid = window.grid()->model();
    // The export grid has 18 columns, with "Annullato" last (index 17) after the service end time.
    // Only row 1, sheet 102, reads "Sì".
    QCOMPARE(grid->columnCount(), 18);
    QCOMPARE(grid->headerData(17, Qt::Horizontal).toString(), QStringLiteral("Annullato"));
    QCOMPARE(
        grid->headerData(16, Qt::Horizontal).toString(), QStringLiteral("Orario di fine servizio"));
    QCOMPARE(grid->index(0, 17).data().toString(), QString());
    QCOMPARE(grid->index(1, 17).data().toString(), QStringLiteral("Sì"));
    QCOMPARE(grid->index(2, 17).data().toString(), QString());
    QCOMPARE(grid->index(1, 1).data().toString(), QStringLiteral("102"));
}

QTEST_MAIN(TestSheetVoiding)
#include "tst_sheetvoiding.moc"
