#include "TestSupport.h"

#include "CommandOutcome.h"

#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/DriverImport.h"
#include "sheets/SheetPanel.h"
#include "sheets/SheetSettings.h"
#include "sheets/TfrmCalendario.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"
#include "ui/CommandPicture.h"
#include "ui/Formats.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"
#include "ui/TextEntry.h"

#include <QCalendarWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <memory>
#include <optional>

// Qt's entry for the keys a window system hands over, queued as the platform queues them
// (the header is Qt's platform interface, not installed; the function is exported).
class QWindowSystemInterface
{
public:
    struct AsynchronousDelivery;
    template<typename Delivery>
    static bool handleKeyEvent(QWindow *window, QEvent::Type type, int key,
        Qt::KeyboardModifiers modifiers, const QString &text = QString(), bool autorepeat = false,
        ushort count = 1);
};

using namespace SheetBoxes;
using Kind = Messages::Kind;

namespace {

const QString Inserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString Updated
    = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString EmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");

// The editor shown in a temporary program folder, with every message recorded.
struct Fixture
{
    explicit Fixture(const QString &folder = QString())
    {
        if (!folder.isEmpty())
            elsewhere.emplace(folder);
        editor = std::make_unique<TfrmFogli_Servizio>(&home);
        editor->show();
        if (!QTest::qWaitForWindowActive(editor.get()))
            qWarning("editor window not active");
    }

    QLineEdit *box(int index) const { return editor->box(SheetBoxes::Index(index)); }
    QString text(int index) const { return box(index)->text(); }
    QString position() const
    {
        return editor->findChild<QLabel *>(QStringLiteral("lblPosizione"))->text();
    }
    // Ties the sheet on screen to a position, as showing a stored sheet does ("" for none).
    void setPosition(const QString &position) const
    {
        editor->records().setPosition(
            position.isEmpty() ? std::nullopt : std::optional<qint64>(position.toLongLong()));
    }
    void click(const char *command) const
    {
        auto *picture = editor->findChild<CommandPicture *>(QString::fromLatin1(command));
        QVERIFY2(picture, command);
        picture->click();
    }
    void fillRequired(const QString &number = QStringLiteral("7")) const
    {
        box(txtNumero)->setText(number);
        box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi srl"));
        box(txtConducente)->setText(QStringLiteral("Mario Bianchi"));
        box(txtTarga)->setText(QStringLiteral("AB123CD"));
        box(txtCommittente)->setText(QStringLiteral("Hotel Excelsior"));
    }
    // Saves `count` sheets numbered 1.., each with its own customer and carrier line.
    void saveSheets(int count) const
    {
        for (int i = 1; i <= count; ++i) {
            click("cmdNuovo");
            fillRequired(QString::number(i));
            box(txtCommittente)->setText(QStringLiteral("Cliente %1").arg(i));
            box(txtVettore)->setText(QStringLiteral("Rigo due %1").arg(i));
            click("cmdSalva");
        }
    }
    qint64 archiveSize() const { return archiveBytes(TRecFoglio::FileName, TRecFoglio::Size); }

    TempProgramFolder folder;
    std::optional<ProgramFolderAt> elsewhere;
    QWidget home;
    Messages::Recorder messages;
    std::unique_ptr<TfrmFogli_Servizio> editor;
};

} // namespace

class TestSheetEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowShape();
    void showingStartsANewSheet();
    void firstNuovoOnAFreshFolder();
    void insertThenUpdate();
    void requiredFieldsStopSalvaInOrder();
    void numberingBase();
    void wrongBaseFailsAfterEmptying();
    void arrowsOnAnEmptyArchive();
    void arrowsOnThreeSheets();
    void newSheetThenArrowShowsSheetOne();
    void showRecordFromOutside();
    void positionPastAShortenedArchive();
    void unwritableFolder();
    void dateBoxes();
    void datePickerFillsOnlyItsBox();
    void keysInThePicker_data();
    void keysInThePicker();
    void keysTypedBeforeThePickerShows_data();
    void keysTypedBeforeThePickerShows();
    void shortcutsDoWhatAClickDoes_data();
    void shortcutsDoWhatAClickDoes();
    void altLettersTypeNothing();
    void capitalsWhileTyping();
    void enterWalksAllBoxes();
    void leavingWritesCarrierLines();
    void leavingWhenTheSettingsCannotBeWritten();
    void carrierLineBreaksStayOnOneLine();
    void hints();
    void filledBoxesShowTheirStart();
};

void TestSheetEditor::windowShape()
{
    Fixture f;
    QCOMPARE(f.editor->windowTitle(), QStringLiteral(" Velmora - Gestione Fogli di Servizio"));
    QCOMPARE(f.editor->panel()->size(), QSize(995, 692));
    const QStringList labels = {
        "Data emissione:", "Dati Vettore NCC (rigo 1):", "Dati Vettore NCC (rigo 2):",
        "Nome conducente:", "Codice fiscale:", "Tipo veicolo:", "Targa veicolo:", "Data partenza:",
        "Luogo partenza:", "Km partenza:", "Data arrivo:", "Luogo arrivo:", "Km arrivo:"};
    QStringList shown;
    for (auto *label : f.editor->findChildren<QLabel *>())
        shown << label->text();
    for (const QString &label : labels)
        QVERIFY2(shown.contains(label), qPrintable(label));

    const int maxima[Count]
        = {20, 10, 250, 250, 250, 16, 50, 12, 250, 10, 250, 50, 10, 250, 50, 250, 250, 250};
    for (int i = 0; i < Count; ++i) {
        QCOMPARE(f.box(i)->objectName(), QString::fromLatin1(table()[i].name));
        QCOMPARE(TextEntry::typingLimit(f.box(i)), maxima[i]);
        QCOMPARE(f.box(i)->isReadOnly(), table()[i].input == SheetInput::Date);
    }
    QVERIFY(f.editor->findChild<QWidget *>(QStringLiteral("btnFocus")));

    // The strip's first text, before the pointer has been anywhere.
    TfrmFogli_Servizio fresh(nullptr);
    QCOMPARE(fresh.findChild<QLabel *>(QStringLiteral("panInfo"))->text(),
        QStringLiteral("Pronto per archiviare un nuovo Foglio di Servizio NCC..."));
}

void TestSheetEditor::showingStartsANewSheet()
{
    TempProgramFolder folder;
    writeFirmSetting("Dati Vettore NCC", "Rigo 1", "\"Autonoleggi Rossi\"");
    writeFirmSetting("Dati Vettore NCC", "Rigo 2", "Via Roma 1");
    QWidget home;
    Messages::Recorder messages;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    QCOMPARE(editor.box(txtTipo)->text(), QStringLiteral("Autonoleggi Rossi"));
    QCOMPARE(editor.box(txtVettore)->text(), QStringLiteral("Via Roma 1"));
    QCOMPARE(editor.box(txtPrenotazione)->text(), Formats::today());
    QVERIFY(editor.box(txtNumero)->text().isEmpty());
    QVERIFY(editor.box(txtNumero)->hasFocus());
    // Showing touches no archive (on the server, writing the firm's settings above made the
    // tables: the sheets' one is still empty).
    if (TestServer::inUse())
        QCOMPARE(archiveBytes(TRecFoglio::FileName, TRecFoglio::Size), 0);
    else
        QVERIFY(!archiveExists(TRecFoglio::FileName));

    // Shown again after leaving: the boxes of the previous sheet are gone.
    editor.box(txtNumero)->setText("12");
    editor.box(txtCommittente)->setText("Cliente");
    editor.records().ShowRecord(TRecFoglio {}, 4);
    editor.close();
    editor.show();
    QVERIFY(editor.box(txtNumero)->text().isEmpty());
    QVERIFY(editor.box(txtCommittente)->text().isEmpty());
    QVERIFY(editor.findChild<QLabel *>("lblPosizione")->text().isEmpty());
    QVERIFY(messages.isEmpty());
}

void TestSheetEditor::firstNuovoOnAFreshFolder()
{
    Fixture f;
    f.box(txtCommittente)->setText("da togliere");
    f.box(txtTipo)->setText("Vettore");
    f.messages.setNextAnswer(Messages::Answer::No); // what was typed is dropped
    f.click("cmdNuovo");
    QVERIFY(archiveExists(TRecFoglio::FileName));
    QCOMPARE(f.archiveSize(), 0);
    QCOMPARE(f.text(txtNumero), QStringLiteral("1"));
    QCOMPARE(f.text(txtPrenotazione), Formats::today());
    QCOMPARE(f.text(txtTipo), QStringLiteral("Vettore")); // the carrier stays
    QVERIFY(f.text(txtCommittente).isEmpty());
    QVERIFY(f.box(txtConducente)->hasFocus());
    QCOMPARE(f.messages.shown().size(), 1); // only the question about what was typed
}

void TestSheetEditor::insertThenUpdate()
{
    Fixture f;
    f.click("cmdNuovo");
    f.fillRequired();
    f.click("cmdSalva");
    QCOMPARE(f.archiveSize(), 2496);
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.messages.last().kind, Kind::Information);
    QCOMPARE(f.messages.last().text, Inserted);
    // No text box holds the focus once the archive is written.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnFocus"));

    f.box(txtKmPar)->setText("  1200 ");
    f.click("cmdSalva");
    QCOMPARE(f.archiveSize(), 2496);
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.messages.last().text, Updated);
    QCOMPARE(f.messages.last().kind, Kind::Information);

    // Two sheets with the same number are both kept.
    f.click("cmdNuovo");
    f.fillRequired();
    f.click("cmdSalva");
    QCOMPARE(f.position(), QStringLiteral("2"));
    QCOMPARE(f.archiveSize(), 2 * 2496);

    f.click("cmdPrimo");
    QCOMPARE(f.text(txtKmPar), QStringLiteral("1200"));
    QCOMPARE(f.text(txtNumero), QStringLiteral("7"));
}

void TestSheetEditor::requiredFieldsStopSalvaInOrder()
{
    Fixture f;
    f.fillRequired();
    f.box(txtNumero)->setText("   ");
    f.box(txtTarga)->clear();
    f.click("cmdSalva");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::Warning);
    QVERIFY(f.messages.last().text.contains("il numero progressivo"));
    QVERIFY(f.box(txtNumero)->hasFocus());
    QVERIFY(!archiveExists(TRecFoglio::FileName));

    f.box(txtNumero)->setText("5");
    f.click("cmdSalva");
    QVERIFY(f.messages.last().text.contains("la targa del veicolo"));
    QVERIFY(f.box(txtTarga)->hasFocus());

    // A missing issue date puts the focus in the date box like any other.
    f.box(txtTarga)->setText("AB123CD");
    f.box(txtPrenotazione)->clear();
    f.click("cmdSalva");
    QVERIFY(f.messages.last().text.contains("la data di emissione"));
    QVERIFY(f.box(txtPrenotazione)->hasFocus());
    QVERIFY(f.position().isEmpty());
}

void TestSheetEditor::numberingBase()
{
    Fixture f;
    f.saveSheets(3);
    writeFirmSetting("Numerazione Fogli", "Inizio", "100");
    f.click("cmdNuovo");
    QCOMPARE(f.text(txtNumero), QStringLiteral("103"));
    QVERIFY(f.position().isEmpty());
    writeFirmSetting("Numerazione Fogli", "Inizio", "1");
    f.click("cmdNuovo");
    QCOMPARE(f.text(txtNumero), QStringLiteral("4"));
}

void TestSheetEditor::wrongBaseFailsAfterEmptying()
{
    Fixture f;
    f.saveSheets(1);
    writeFirmSetting("Numerazione Fogli", "Inizio", "dieci");
    f.box(txtPrenotazione)->setText("01/02/2026");
    f.messages.clear();
    f.messages.setNextAnswer(Messages::Answer::No); // the changed date is dropped
    f.click("cmdNuovo");
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown().first().kind, Kind::QuestionOrCancel);
    QCOMPARE(f.messages.last().kind, Kind::Error);
    QCOMPARE(f.messages.last().text, Messages::archiveAccessText());
    QVERIFY(f.text(txtCommittente).isEmpty());
    QVERIFY(f.position().isEmpty());
    QCOMPARE(f.text(txtNumero), QStringLiteral("1"));
    QCOMPARE(f.text(txtPrenotazione), QStringLiteral("01/02/2026"));
}

void TestSheetEditor::arrowsOnAnEmptyArchive()
{
    Fixture f;
    f.box(txtCommittente)->setText("sullo schermo");
    const auto screen = [&] { return f.editor->texts(); };

    // First and last: the information, nothing else changes.
    f.setPosition(QStringLiteral("3"));
    const SheetTexts before = screen();
    for (const char *command : {"cmdPrimo", "cmdUltimo"}) {
        f.messages.clear();
        f.click(command);
        QCOMPARE(f.messages.last().kind, Kind::Information);
        QCOMPARE(f.messages.last().text, EmptyArchive);
        QVERIFY(screen() == before);
        QCOMPARE(f.position(), QStringLiteral("3"));
    }
    // Previous: the information, display kept...
    f.messages.clear();
    f.click("cmdIndietro");
    QCOMPARE(f.messages.last().text, EmptyArchive);
    QCOMPARE(f.position(), QStringLiteral("3"));
    // ...but nothing at all on "1".
    f.setPosition(QStringLiteral("1"));
    f.messages.clear();
    f.click("cmdIndietro");
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.position(), QStringLiteral("1"));
    // Next: the information and the display emptied.
    f.click("cmdAvanti");
    QCOMPARE(f.messages.last().text, EmptyArchive);
    QVERIFY(f.position().isEmpty());
    QVERIFY(screen() == before);
}

void TestSheetEditor::arrowsOnThreeSheets()
{
    Fixture f;
    f.saveSheets(3);
    f.messages.clear();

    f.click("cmdPrimo");
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.text(txtCommittente), QStringLiteral("Cliente 1"));
    f.click("cmdIndietro"); // on sheet 1: nothing
    QCOMPARE(f.position(), QStringLiteral("1"));
    f.click("cmdAvanti");
    QCOMPARE(f.position(), QStringLiteral("2"));
    // Browsing replaces every box, the carrier lines included.
    QCOMPARE(f.text(txtVettore), QStringLiteral("Rigo due 2"));
    f.click("cmdUltimo");
    QCOMPARE(f.position(), QStringLiteral("3"));
    QCOMPARE(f.text(txtCommittente), QStringLiteral("Cliente 3"));
    f.box(txtCommittente)->setText("modifica non salvata");
    f.click("cmdAvanti"); // on the last: nothing, not even the edit is undone
    QCOMPARE(f.position(), QStringLiteral("3"));
    QCOMPARE(f.text(txtCommittente), QStringLiteral("modifica non salvata"));
    QVERIFY(f.messages.isEmpty());
    f.messages.setNextAnswer(Messages::Answer::No); // leaving it drops it, once asked
    f.click("cmdIndietro");
    QCOMPARE(f.position(), QStringLiteral("2"));
    f.click("cmdIndietro");
    QCOMPARE(f.position(), QStringLiteral("1"));
    QCOMPARE(f.messages.shown().size(), 1);
}

void TestSheetEditor::newSheetThenArrowShowsSheetOne()
{
    Fixture f;
    f.saveSheets(3);
    for (const char *arrow : {"cmdAvanti", "cmdIndietro"}) {
        f.click("cmdNuovo");
        QVERIFY(f.position().isEmpty());
        f.click(arrow);
        QCOMPARE(f.position(), QStringLiteral("1"));
        QCOMPARE(f.text(txtCommittente), QStringLiteral("Cliente 1"));
    }
}

void TestSheetEditor::showRecordFromOutside()
{
    Fixture f;
    TRecFoglio record;
    record.Numero = "42";
    record.VettoreRigo1 = "Altro vettore";
    record.DataArrivo = "07/03/2026";
    f.box(txtKmPar)->setFocus();
    f.editor->ShowRecord(record, 9);
    QCOMPARE(f.position(), QStringLiteral("9"));
    QCOMPARE(f.text(txtNumero), QStringLiteral("42"));
    QCOMPARE(f.text(txtTipo), QStringLiteral("Altro vettore"));
    QCOMPARE(f.text(txtPartenza), QStringLiteral("07/03/2026"));
    QVERIFY(f.text(txtPrenotazione).isEmpty());
    QVERIFY(f.box(txtKmPar)->hasFocus());
    QVERIFY(f.messages.isEmpty());
}

void TestSheetEditor::positionPastAShortenedArchive()
{
    SKIP_ON_SERVER();
    Fixture f;
    f.saveSheets(5);
    QCOMPARE(f.position(), QStringLiteral("5"));
    // Someone restores an older copy of the archive that holds one sheet.
    QVERIFY(QFile::resize(f.folder.filePath("Velmora.pro"), TRecFoglio::Size));

    f.messages.clear();
    f.click("cmdSalva");
    QCOMPARE(f.messages.last().kind, Kind::Information);
    QCOMPARE(f.messages.last().text, Inserted);
    QCOMPARE(f.position(), QStringLiteral("2"));
    // Appended right after the last sheet: no records of zeros in between.
    QCOMPARE(f.archiveSize(), 2 * TRecFoglio::Size);
    {
        SheetArchive archive;
        QCOMPARE(archive.readAt(1).Numero, QStringLiteral("1"));
        QCOMPARE(archive.readAt(2).Numero, QStringLiteral("5"));
    }

    // The arrows from a position past the end go to the last sheet.
    for (const char *arrow : {"cmdIndietro", "cmdAvanti"}) {
        TRecFoglio gone;
        gone.Numero = QStringLiteral("9");
        f.editor->ShowRecord(gone, 9);
        f.messages.clear();
        f.click(arrow);
        QVERIFY2(f.messages.isEmpty(), arrow);
        QCOMPARE(f.position(), QStringLiteral("2"));
        QCOMPARE(f.text(txtNumero), QStringLiteral("5"));
    }
    QCOMPARE(f.archiveSize(), 2 * TRecFoglio::Size);
}

void TestSheetEditor::unwritableFolder()
{
    QTemporaryDir parent;
    const QString missing = parent.filePath("missing/folder");
    Fixture f(missing);

    f.click("cmdNuovo");
    QCOMPARE(f.messages.last().kind, Kind::Error);
    QCOMPARE(f.messages.last().text, Messages::archiveAccessText());

    f.fillRequired();
    f.click("cmdSalva");
    QCOMPARE(f.messages.last().kind, Kind::Warning);
    QCOMPARE(f.messages.last().text, Messages::archiveAccessText());
    QVERIFY(f.position().isEmpty());
    QCOMPARE(f.text(txtNumero), QStringLiteral("7")); // the boxes keep what they show

    for (const char *arrow : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        f.messages.clear();
        f.click(arrow);
        QCOMPARE(f.messages.last().kind, Kind::Error);
        QCOMPARE(f.messages.last().text, Messages::archiveAccessText());
    }
    QVERIFY(!QFileInfo::exists(parent.filePath("missing")));
}

void TestSheetEditor::dateBoxes()
{
    Fixture f;
    QLineEdit *date = f.box(txtAnnullamento);
    date->setFocus();
    date->setText("01/01/2026");

    QTest::keyClick(date, Qt::Key_Backspace);
    QVERIFY(date->text().isEmpty());
    date->setText("01/01/2026");
    QTest::keyClick(date, Qt::Key_Delete);
    QVERIFY(date->text().isEmpty());

    // A letter opens the picker for this box's tag instead of typing; Annulla keeps the box.
    date->setText("01/01/2026");
    QString tag;
    whenModalOpens([&](QWidget *modal) {
        auto *picker = qobject_cast<TfrmCalendario *>(modal);
        QVERIFY(picker);
        tag = picker->findChild<QLabel *>("lblMemory")->text();
        picker->findChild<QPushButton *>("btnAnnulla")->click();
    });
    QTest::keyClick(date, Qt::Key_A);
    QCOMPARE(tag, QStringLiteral("annullamento"));
    QCOMPARE(date->text(), QStringLiteral("01/01/2026"));

    // A digit opens it too, and is the first character of the typed date.
    QString typed;
    whenModalOpens([&](QWidget *modal) {
        auto *picker = qobject_cast<TfrmCalendario *>(modal);
        QVERIFY(picker);
        typed = picker->typed();
        picker->reject();
    });
    QTest::keyClick(date, Qt::Key_5);
    QCOMPARE(typed, QStringLiteral("5"));

    // A click, or a double click, opens it with nothing typed; Importa writes the picker's
    // day, which starts at today.
    for (const bool twice : {false, true}) {
        date->clear();
        whenModalOpens([&](QWidget *modal) {
            QVERIFY(modal);
            QVERIFY(qobject_cast<TfrmCalendario *>(modal)->typed().isEmpty());
            modal->findChild<QPushButton *>("btnImportaData")->click();
        });
        if (twice)
            QTest::mouseDClick(date, Qt::LeftButton);
        else
            QTest::mouseClick(date, Qt::LeftButton);
        QCOMPARE(date->text(), Formats::today());
    }

    // Enter moves on without opening anything.
    f.editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(f.box(txtPrelevamento)->hasFocus());
}

void TestSheetEditor::datePickerFillsOnlyItsBox()
{
    Fixture f;
    f.box(txtPrenotazione)->setText("01/01/2026");
    f.box(txtAnnullamento)->setText("02/01/2026");
    TfrmCalendario picker(f.editor.get(), f.editor.get());
    picker.setTag("partenza");
    QCOMPARE(picker.findChild<QCalendarWidget *>("calAppuntamenti")->selectedDate(),
        QDate::currentDate());
    picker.findChild<QCalendarWidget *>("calAppuntamenti")->setSelectedDate(QDate(2026, 3, 7));
    picker.btnImportaDataClick();
    QCOMPARE(f.text(txtPartenza), QStringLiteral("07/03/2026"));
    QCOMPARE(f.text(txtPrenotazione), QStringLiteral("01/01/2026"));
    QCOMPARE(f.text(txtAnnullamento), QStringLiteral("02/01/2026"));
    QCOMPARE(picker.result(), int(QDialog::Accepted));

    // An unknown tag does nothing and keeps the picker open.
    TfrmCalendario stray(f.editor.get(), f.editor.get());
    stray.setTag("scadenza");
    stray.open();
    stray.btnImportaDataClick();
    QVERIFY(stray.isVisible());
    QCOMPARE(f.text(txtPartenza), QStringLiteral("07/03/2026"));
    stray.btnAnnullaClick();
    QVERIFY(!stray.isVisible());
}

namespace {

enum class Finish { Enter, Importa, Escape };

// One keystroke of a sequence: a character typed, or a key that types nothing.
struct Stroke
{
    QChar typed;
    Qt::Key key = Qt::Key_unknown;
};

QList<Stroke> strokes(const QString &typed)
{
    QList<Stroke> list;
    for (QChar ch : typed)
        list.append({ch});
    return list;
}

QList<Stroke> operator+(QList<Stroke> list, Qt::Key key)
{
    list.append({QChar(), key});
    return list;
}

// Opens the picker with a click instead of a key.
const QList<Stroke> Click = {{QChar(), Qt::Key_unknown}};

} // namespace

Q_DECLARE_METATYPE(QList<Stroke>)
Q_DECLARE_METATYPE(Finish)

void TestSheetEditor::keysInThePicker_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<Stroke>>("keys"); // the first one opens the picker
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("imported"); // empty: nothing, the picker stays
    QTest::addColumn<QString>("line"); // what the picker's line shows at the end, if given

    const QDate today = QDate::currentDate();
    const auto day = [](const QDate &date) { return Formats::date(date); };
    const QString stays;

    // A typed date goes into each of the three boxes.
    for (const int box : {int(txtPrenotazione), int(txtAnnullamento), int(txtPartenza)})
        QTest::addRow("20/12/2026 Enter, box %d", box)
            << box << strokes("20/12/2026") << Finish::Enter << "20/12/2026"
            << "Data digitata: 20/12/2026";
    const int b = txtAnnullamento;
    // Without a year: the date nearest today.
    const QDate soon = today.addDays(7);
    QTest::newRow("ddmm Enter") << b << strokes(soon.toString("ddMM")) << Finish::Enter << day(soon)
                                << "";
    QTest::newRow("dd/mm Enter") << b << strokes(soon.toString("dd/MM")) << Finish::Enter
                                 << day(soon) << "";
    QTest::newRow("20122026 Enter") << b << strokes("20122026") << Finish::Enter << "20/12/2026"
                                    << "";
    QTest::newRow("5-1-2027 Enter") << b << strokes("5-1-2027") << Finish::Enter << "05/01/2027"
                                    << "";
    QTest::newRow("20.12.2026 Importa")
        << b << strokes("20.12.2026") << Finish::Importa << "20/12/2026"
        << "";
    const QString soonTyped = soon.toString("ddMM");
    QTest::newRow("ddmm with a wrong last digit, Backspace, Enter")
        << b
        << strokes(soonTyped.left(3) + (soonTyped[3] == u'9' ? u'8' : u'9')) + Qt::Key_Backspace
            + strokes(soonTyped.right(1))
        << Finish::Enter << day(soon) << "Data digitata: " + soonTyped;
    // A text that is no date imports nothing and says why.
    QTest::newRow("31/02/2026 Enter") << b << strokes("31/02/2026") << Finish::Enter << stays
                                      << "Data digitata: 31/02/2026 (data inesistente)";
    QTest::newRow("31/02/2026 Importa") << b << strokes("31/02/2026") << Finish::Importa << stays
                                        << "Data digitata: 31/02/2026 (data inesistente)";
    QTest::newRow("20/12/20 Enter") << b << strokes("20/12/20") << Finish::Enter << stays
                                    << "Data digitata: 20/12/20 (data incompleta)";
    QTest::newRow("1/2/3/4 Enter") << b << strokes("1/2/3/4") << Finish::Enter << stays
                                   << "Data digitata: 1/2/3/4 (scrivere gg/mm/aaaa)";
    QTest::newRow("20/12/1850 Enter") << b << strokes("20/12/1850") << Finish::Enter << stays
                                      << "Data digitata: 20/12/1850 (anno prima del 1900)";
    // Nothing typed: the highlighted day, which starts at today.
    QTest::newRow("click, Enter") << b << Click << Finish::Enter << day(today) << "";
    QTest::newRow("letters Enter") << b << strokes("oggi") << Finish::Enter << day(today)
                                   << "Digitare la data (gg/mm/aaaa) o sceglierla.";
    // The calendar's keys move the highlight and empty what was typed.
    QTest::newRow("x Right Right Enter") << b << strokes("x") + Qt::Key_Right + Qt::Key_Right
                                         << Finish::Enter << day(today.addDays(2)) << "";
    QTest::newRow("Down Enter") << b << strokes("x") + Qt::Key_Down << Finish::Enter
                                << day(today.addDays(7)) << "";
    QTest::newRow("ddmm, Left Enter")
        << b << strokes(soonTyped) + Qt::Key_Left << Finish::Enter << day(soon.addDays(-1))
        << "Digitare la data (gg/mm/aaaa) o sceglierla.";
    QTest::newRow("31, Home Enter") << b << strokes("31") + Qt::Key_Home << Finish::Enter
                                    << day(QDate(today.year(), today.month(), 1)) << "";
    QTest::newRow("Page Down Importa")
        << b << strokes("x") + Qt::Key_PageDown << Finish::Importa << day(today.addMonths(1)) << "";
    QTest::newRow("20/12/2026 Esc") << b << strokes("20/12/2026") << Finish::Escape << stays << "";
}

// Every key after the one that opens the picker goes to whatever has the focus there, as
// the user's keyboard delivers it.
void TestSheetEditor::keysInThePicker()
{
    QFETCH(int, box);
    QFETCH(QList<Stroke>, keys);
    QFETCH(Finish, finish);
    QFETCH(QString, imported);
    QFETCH(QString, line);

    Fixture f;
    const QString before = QStringLiteral("01/01/2020");
    for (const int other : {txtPrenotazione, txtAnnullamento, txtPartenza})
        f.box(other)->setText(before);
    QLineEdit *date = f.box(box);
    date->setFocus();

    bool stayed = false;
    QString shown;
    whenModalOpens([&](QWidget *modal) {
        auto *picker = qobject_cast<TfrmCalendario *>(modal);
        QVERIFY(picker);
        QApplication::setActiveWindow(picker);
        QVERIFY(QTest::qWaitForWindowActive(picker));
        for (qsizetype i = 1; i < keys.size(); ++i) {
            QWidget *target = QApplication::focusWidget();
            QVERIFY(target && target->window() == picker);
            if (keys[i].key != Qt::Key_unknown)
                QTest::keyClick(target, keys[i].key);
            else
                QTest::keyClick(target, keys[i].typed.toLatin1());
            QVERIFY(picker->isVisible());
        }
        switch (finish) {
        case Finish::Enter:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Finish::Importa:
            QTest::mouseClick(picker->findChild<QPushButton *>("btnImportaData"), Qt::LeftButton);
            break;
        case Finish::Escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        }
        shown = picker->findChild<QLabel *>("lblDigitata")->text();
        stayed = picker->isVisible();
        if (stayed)
            picker->reject();
    });
    if (keys.first().typed.isNull())
        QTest::mouseClick(date, Qt::LeftButton);
    else
        QTest::keyClick(date, keys.first().typed.toLatin1());

    QCOMPARE(stayed, imported.isEmpty() && finish != Finish::Escape);
    QCOMPARE(date->text(), imported.isEmpty() ? before : imported);
    // An imported date moves the focus on, as Enter does; nothing imported leaves it there.
    QCOMPARE(f.editor->focusWidget(), imported.isEmpty() ? date : f.box(box + 1));
    for (const int other : {txtPrenotazione, txtAnnullamento, txtPartenza})
        if (other != box)
            QCOMPARE(f.text(other), before);
    if (!line.isEmpty())
        QCOMPARE(shown, line);
}

namespace {

// Queues the key presses and releases of `typed` (a '\r' is Enter) for `window`, as the
// window system delivers keys that were typed before the program could read them.
void queueTyping(QWindow *window, const QString &typed)
{
    using Q = QWindowSystemInterface;
    for (const QChar ch : typed) {
        int key = Qt::Key_Return;
        if (ch.isDigit())
            key = Qt::Key_0 + ch.digitValue();
        else if (ch == u'/')
            key = Qt::Key_Slash;
        else if (ch.isLetter())
            key = Qt::Key_A + (ch.toUpper().unicode() - u'A');
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            Q::handleKeyEvent<Q::AsynchronousDelivery>(
                window, type, key, Qt::NoModifier, QString(ch));
    }
}

} // namespace

void TestSheetEditor::keysTypedBeforeThePickerShows_data()
{
    QTest::addColumn<QString>("typed"); // ends with Enter
    QTest::addColumn<bool>("busy"); // the event loop busy while the keys after the first come
    QTest::addColumn<QString>("imported");

    QTest::newRow("21/11/2026 all at once") << "21/11/2026\r" << false << "21/11/2026";
    QTest::newRow("12122026 all at once") << "12122026\r" << false << "12/12/2026";
    QTest::newRow("21/11/2026, busy") << "21/11/2026\r" << true << "21/11/2026";
    QTest::newRow("12122026, busy") << "12122026\r" << true << "12/12/2026";
    // A letter opens the picker and types nothing; the date after it still counts.
    QTest::newRow("x then 05012027, busy") << "x05012027\r" << true << "05/01/2027";
}

// The keys after the one that opens the picker are already waiting when it opens (typed
// faster than it can show, or while the program was busy): every one reaches it, in order.
void TestSheetEditor::keysTypedBeforeThePickerShows()
{
    QFETCH(QString, typed);
    QFETCH(bool, busy);
    QFETCH(QString, imported);

    Fixture f;
    QLineEdit *date = f.box(txtAnnullamento);
    date->setFocus();
    QWindow *window = f.editor->windowHandle();
    // Whatever goes wrong, no picker stays open and holds the test.
    QTimer::singleShot(3000, f.editor.get(), [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });

    queueTyping(window, typed.left(1));
    if (busy) {
        QTimer::singleShot(0, f.editor.get(), [&] {
            QThread::msleep(80);
            queueTyping(window, typed.mid(1));
        });
    } else {
        queueTyping(window, typed.mid(1));
    }
    QTRY_COMPARE_WITH_TIMEOUT(date->text(), imported, 5000);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.editor->focusWidget(), f.box(txtPrelevamento));
}

namespace {

// What a command did: the position it left, the messages it showed, the window it opened.
// Runs `trigger` on three saved sheets with the second on screen and the focus in `box`;
// any window the command opens is closed at once.
CommandOutcome runOn(int box, const char *command, const std::function<void(Fixture &)> &trigger)
{
    Fixture f;
    f.saveSheets(3);
    f.click("cmdPrimo");
    f.click("cmdAvanti");
    f.editor->setDriverPicker(&TfrmTrovaAnagrafica::pickFor); // as the start-up does
    f.messages.clear();
    f.box(box)->setFocus();
    return observeCommand(
        f.editor.get(), QString::fromLatin1(command), f.messages, [&] { trigger(f); });
}

} // namespace

void TestSheetEditor::shortcutsDoWhatAClickDoes_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("keyText"); // as the tooltip ends
    QTest::addColumn<int>("box"); // where the focus is

    QTest::newRow("Ctrl+N Nuovo") << (Qt::CTRL | Qt::Key_N) << "cmdNuovo"
                                  << "Ctrl+N" << int(txtNumero);
    QTest::newRow("Ctrl+S Salva") << (Qt::CTRL | Qt::Key_S) << "cmdSalva"
                                  << "Ctrl+S" << int(txtCodFisc);
    QTest::newRow("Ctrl+F Trova") << (Qt::CTRL | Qt::Key_F) << "cmdTrova"
                                  << "Ctrl+F" << int(txtTipo);
    QTest::newRow("Ctrl+P Stampa") << (Qt::CTRL | Qt::Key_P) << "cmdStampa"
                                   << "Ctrl+P" << int(txtKmPar);
    QTest::newRow("Ctrl+E Esporta") << (Qt::CTRL | Qt::Key_E) << "cmdEsporta"
                                    << "Ctrl+E" << int(txtTarga);
    QTest::newRow("Page Up") << QKeyCombination(Qt::Key_PageUp) << "cmdIndietro"
                             << "Pag Su" << int(txtPartenza); // a date box: no picker
    QTest::newRow("Page Down") << QKeyCombination(Qt::Key_PageDown) << "cmdAvanti"
                               << "Pag Giù" << int(txtCommittente);
    QTest::newRow("Ctrl+Page Up") << (Qt::CTRL | Qt::Key_PageUp) << "cmdPrimo"
                                  << "Ctrl+Pag Su" << int(txtPrenotazione);
    QTest::newRow("Ctrl+Page Down") << (Qt::CTRL | Qt::Key_PageDown) << "cmdUltimo"
                                    << "Ctrl+Pag Giù" << int(txtChiusura);
    QTest::newRow("F1 Guida") << QKeyCombination(Qt::Key_F1) << "cmdGuida"
                              << "F1" << int(txtID);
    QTest::newRow("Ctrl+L Logo") << (Qt::CTRL | Qt::Key_L) << "btnLogo"
                                 << "Ctrl+L" << int(txtTipo);
    QTest::newRow("Ctrl+I import") << (Qt::CTRL | Qt::Key_I) << "impConducente"
                                   << "Ctrl+I" << int(txtCommittente);
}

// Each shortcut clicks its picture: the same handler, guards, messages and windows.
void TestSheetEditor::shortcutsDoWhatAClickDoes()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, command);
    QFETCH(QString, keyText);
    QFETCH(int, box);
    const QByteArray name = command.toLatin1();

    const CommandOutcome clicked = runOn(box, name.constData(), [&](Fixture &f) { f.click(name); });
    // The box claims Ctrl keys, as boxes do on X11: the command still wins.
    const CommandOutcome pressed = runOn(box, name.constData(), [&](Fixture &f) {
        new ClaimsCtrlKeys(f.box(box));
        QTest::keyClick(f.box(box), keys.key(), keys.keyboardModifiers());
    });
    QCOMPARE(pressed.clicks, 1);
    QCOMPARE(pressed.position, clicked.position);
    QCOMPARE(pressed.messages, clicked.messages);
    QCOMPARE(pressed.window, clicked.window);
    // Each command shows for itself that it ran.
    QVERIFY(!clicked.messages.isEmpty() || !clicked.window.isEmpty()
        || clicked.position != QStringLiteral("2"));

    // The tooltip names the key; the strip's hint stays as it is.
    Fixture f;
    auto *picture = f.editor->findChild<CommandPicture *>(command);
    QVERIFY(picture->toolTip().endsWith(QStringLiteral(" (") + keyText + u')'));
    hover(picture, {5, 5});
    QVERIFY(!f.editor->findChild<QLabel *>("panInfo")->text().contains(keyText));
}

void TestSheetEditor::altLettersTypeNothing()
{
    Fixture f;
    QLineEdit *customer = f.box(txtCommittente);
    customer->setFocus();
    typeText(customer, QStringLiteral("Hotel"));
    QTest::sendKeyEvent(QTest::Click, customer, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    QCOMPARE(customer->text(), QStringLiteral("Hotel"));
    // AltGr still types: Windows sends it as Ctrl+Alt with the character.
    pressAltGr(customer, Qt::Key_At, QStringLiteral("@"));
    QCOMPARE(customer->text(), QStringLiteral("Hotel@"));
}

void TestSheetEditor::capitalsWhileTyping()
{
    Fixture f;
    QLineEdit *plate = f.box(txtTarga);
    plate->setFocus();
    typeText(plate, "ab12cd ");
    QCOMPARE(plate->text(), QStringLiteral("AB12CD")); // trailing blank gone at once

    QLineEdit *code = f.box(txtCodFisc);
    code->setFocus();
    typeText(code, "rssmrà");
    QCOMPARE(code->text(), QStringLiteral("RSSMRà"));

    // Other boxes keep what is typed.
    QLineEdit *vehicle = f.box(txtID);
    vehicle->setFocus();
    typeText(vehicle, "berlina ");
    QCOMPARE(vehicle->text(), QStringLiteral("berlina "));
}

void TestSheetEditor::enterWalksAllBoxes()
{
    Fixture f;
    f.box(txtNumero)->setFocus();
    QStringList visited;
    for (int i = 0; i < Count; ++i) {
        QWidget *now = QApplication::focusWidget();
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Return);
    }
    QStringList expected;
    for (const SheetBox &box : table())
        expected << QString::fromLatin1(box.name);
    QCOMPARE(visited, expected);
    QVERIFY(f.box(txtNumero)->hasFocus());
    QVERIFY(f.messages.isEmpty());
    QVERIFY(!archiveExists(TRecFoglio::FileName));
}

void TestSheetEditor::leavingWritesCarrierLines()
{
    Fixture f;
    f.home.hide();
    f.box(txtTipo)->setText("  Autonoleggi Rossi  ");
    f.box(txtVettore)->clear();
    f.click("cmdEsci");
    QVERIFY(!f.editor->isVisible());
    QVERIFY(f.home.isVisible());
    QCOMPARE(firmSetting("Dati Vettore NCC", "Rigo 1"), QStringLiteral("Autonoleggi Rossi"));
    {
        // Closed again before the next leaving: Windows cannot replace a file held open.
        const QByteArray bytes = firmFile(QStringLiteral("Velmora.ini")).value_or("<missing>");
        QVERIFY(bytes.contains("Rigo 1=Autonoleggi Rossi\r\n"));
        QVERIFY(bytes.contains("Rigo 2=\r\n"));
    }

    // Leaving while an archived sheet is on screen remembers that sheet's lines.
    f.editor->show();
    TRecFoglio archived;
    archived.VettoreRigo1 = "Vettore archiviato";
    f.editor->ShowRecord(archived, 1);
    f.editor->close();
    f.editor->show();
    QCOMPARE(f.text(txtTipo), QStringLiteral("Vettore archiviato"));
    QVERIFY(f.messages.isEmpty());
}

void TestSheetEditor::leavingWhenTheSettingsCannotBeWritten()
{
    // On the server the settings file is there already: it names the server.
    SKIP_ON_SERVER();
    Fixture f;
    f.home.hide();
    // A folder where the settings file should be makes every write fail.
    QVERIFY(QDir(f.folder.path()).mkdir("Velmora.ini"));
    f.box(txtTipo)->setText("Autonoleggi Rossi");
    f.click("cmdEsci");
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Kind::GeneralError);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Unable to write to ") + f.folder.filePath("Velmora.ini"));
    // Reported, and the user is still let out.
    QVERIFY(!f.editor->isVisible());
    QVERIFY(f.home.isVisible());
}

void TestSheetEditor::carrierLineBreaksStayOnOneLine()
{
    // A sheet written by another program may carry line breaks in its carrier lines; one of
    // them must not become lines of the settings file of their own.
    Fixture f;
    f.home.hide();
    TRecFoglio archived;
    archived.VettoreRigo1 = "NCC Rossi\r\n[Numerazione Fogli]\r\nInizio=abc";
    archived.VettoreRigo2 = "Via Roma 1\r\n00100 Roma";
    f.editor->ShowRecord(archived, 1);
    f.click("cmdEsci");
    f.editor->show();
    QCOMPARE(f.text(txtTipo), QStringLiteral("NCC Rossi [Numerazione Fogli] Inizio=abc"));
    QCOMPARE(f.text(txtVettore), QStringLiteral("Via Roma 1 00100 Roma"));
    f.click("cmdNuovo");
    QCOMPARE(f.text(txtNumero), QStringLiteral("1"));
    QVERIFY(f.messages.isEmpty());
}

void TestSheetEditor::filledBoxesShowTheirStart()
{
    // Carrier lines read at showing, a record shown, a driver imported: each long value is
    // shown from its first character, not scrolled to its last.
    const QString carrier = QStringLiteral(
        "P.IVA 01234560405 - Autorizzazione comunale n. 123/2020 del Comune di Roma");
    const QString vehicle = QStringLiteral("Autovettura berlina a sette posti con allestimento");
    Fixture f;
    // Read again at the next showing.
    f.editor->hide();
    SheetSettings::writeCarrierLines({QStringLiteral("Autonoleggi Rossi"), carrier});
    f.editor->show();
    QVERIFY(QTest::qWaitForWindowActive(f.editor.get()));
    const auto showsStart = [&](int index) {
        QLineEdit *box = f.box(index);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(),
            qPrintable(box->objectName()));
        QCOMPARE(box->cursorPosition(), 0);
    };
    QCOMPARE(f.text(txtVettore), carrier);
    showsStart(txtVettore);

    TRecFoglio record;
    record.VettoreRigo2 = carrier;
    record.TipoVeicolo = vehicle;
    record.Committente = QString(QStringLiteral("Hotel Excelsior, Via Veneto 125 ")).repeated(4);
    f.editor->ShowRecord(record, 1);
    for (int index : {txtVettore, txtID, txtCommittente})
        showsStart(index);

    f.box(txtID)->clear();
    TRecConducente driver;
    driver.Conducente = QStringLiteral("Bartolomeo Alessandro Maria di Montefeltro");
    driver.Veicolo = vehicle;
    DriverImport::intoSheet(*f.editor, driver);
    for (int index : {txtConducente, txtID})
        showsStart(index);
}

void TestSheetEditor::hints()
{
    Fixture f;
    auto *strip = f.editor->findChild<QLabel *>("panInfo");
    const auto over = [&](const char *name) {
        auto *widget = f.editor->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(widget, name);
        hover(widget, QPoint(2, 2));
    };
    const QList<std::pair<const char *, const char *>> hints = {
        {"cmdSalva", "Salva o aggiorna il Foglio di Servizio corrente."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"impConducente", "Importa i dati dall'archivio dei conducenti."},
        {"cmdFogliAperti",
            "Imposta il numero iniziale per la numerazione automatica dei Fogli di Servizio."},
    };
    for (const auto &[command, hint] : hints) {
        over(command);
        QCOMPARE(strip->text(), QString::fromUtf8(hint));
    }
    over("txtConducente"); // boxes, labels and the position display leave it alone
    over("lblPosizione");
    over("titProgressivo");
    QCOMPARE(strip->text(), QString::fromUtf8(hints.last().second));
    over("titPartenza"); // the headings and the background empty it
    QVERIFY(strip->text().isEmpty());
    over("cmdGuida");
    QCOMPARE(strip->text(), QStringLiteral("Visualizza la guida."));
    over("panFoglio");
    QVERIFY(strip->text().isEmpty());
}

QTEST_MAIN(TestSheetEditor)
#include "tst_sheeteditor.moc"
