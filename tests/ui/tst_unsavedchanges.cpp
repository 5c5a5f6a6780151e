/*
 * Checks the question shown when leaving or printing a changed record in the two record editors,
 * TfrmFogli_Servizio and TfrmAnagrafica, with a TempProgramFolder in place for the archives.
 * Editor puts both behind one interface: each wrapper appends three records to its archive, reads
 * them back by position through a fresh archive object, names the box a change is typed into and
 * picks a record as a list would. Each case shows the editor, moves to a record, optionally
 * changes it, then leaves by a command, while Messages::Recorder lists the messages shown and
 * supplies the next answer. The checks then compare the messages, the stored records, the position
 * label and visibility with that answer.
 */
#include "TestSupport.h"

#include "drivers/TfrmAnagrafica.h"
#include "sheets/SheetBoxTable.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/open/Archives.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using Answer = Messages::Answer;
using Kind = Messages::Kind;

Q_DECLARE_METATYPE(Messages::Answer)

namespace {

// The exact wording of the two questions; they are compared verbatim, so any change in the
// editors' text must be made here too.
const QString LeaveQuestion = QStringLiteral(
    "Le modifiche apportate alla scheda corrente non sono state salvate. Salvarle in archivio?");
const QString PrintQuestion = QStringLiteral(
    "La scheda corrente non è stata salvata in archivio. Salvarla prima di stamparla?");

// One of the two editors, seen the same way: three stored records, the second on screen.
struct Editor
{
    virtual ~Editor() = default;
    virtual QWidget *window() = 0;
    // The box a change is typed into, and the text the stored record holds there.
    virtual QLineEdit *changedBox() = 0;
    virtual QString stored(qint64 position) = 0;
    virtual qint64 storedCount() = 0;
    // Shows the stored record at `position`, as a search pick would.
    virtual bool pick(qint64 position) = 0;

    // The position label holds the record's position, or "" for a new record.
    QString position() { return window()->findChild<QLabel *>("lblPosizione")->text(); }
    void click(const char *command)
    {
        auto *picture = window()->findChild<CommandPicture *>(QString::fromLatin1(command));
        // QVERIFY2 returns from this helper only, but the failure is still recorded for the
        // running case.
        QVERIFY2(picture, command);
        picture->click();
    }
    void show(QWidget *home)
    {
        window()->show();
        // Home is hidden only once the editor is active, so the key clicks that follow reach the
        // editor.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        home->hide();
    }
};

TRecFoglio storedSheet(int i)
{
    TRecFoglio sheet;
    sheet.Numero = QString::number(i);
    sheet.DataEmissione = QStringLiteral("01/02/2026");
    sheet.VettoreRigo1 = QStringLiteral("Autonoleggi Rossi srl");
    sheet.Conducente = QStringLiteral("Mario Bianchi");
    sheet.Targa = QStringLiteral("AB123CD");
    // Committente differs for each i, which lets changedBox's text tell the stored records apart.
    sheet.Committente = QStringLiteral("Cliente %1").arg(i);
    return sheet;
}

struct SheetEditor final : Editor
{
    explicit SheetEditor(QWidget *home)
        : editor(home)
    {
        SheetArchive archive;
        for (int i = 1; i <= 3; ++i)
            archive.append(storedSheet(i));
        // The three records are written and the archive closed; every later read opens its own
        // SheetArchive.
        archive.close();
    }
    QWidget *window() override { return &editor; }
    QLineEdit *changedBox() override { return editor.box(SheetBoxes::txtCommittente); }
    QString stored(qint64 position) override
    {
        SheetArchive archive;
        return archive.readAt(position).Committente;
    }
    qint64 storedCount() override { return SheetArchive().count(); }
    bool pick(qint64 position) override
    {
        SheetArchive archive;
        // ShowRecord returns false when the question is answered Annulla, as
        // cancelledPickKeepsTheListOpen relies on.
        return editor.ShowRecord(archive.readAt(position), position);
    }

    TfrmFogli_Servizio editor;
};

TRecConducente storedDriver(int i)
{
    TRecConducente driver;
    driver.Conducente = QStringLiteral("Rossi Mario %1").arg(i);
    // TelCel differs for each i and is what changedBox shows for the driver editor.
    driver.TelCel = QStringLiteral("333 1234%1").arg(i);
    driver.Marca = QStringLiteral("Mercedes");
    driver.Modello = QStringLiteral("Classe E");
    driver.Targa = QStringLiteral("AB00%1CD").arg(i);
    driver.Ferie = QStringLiteral("No");
    driver.Trasferte = QStringLiteral("No");
    return driver;
}

struct DriverEditor final : Editor
{
    explicit DriverEditor(QWidget *home)
        : editor(home)
    {
        DriverArchive archive;
        for (int i = 1; i <= 3; ++i)
            archive.append(storedDriver(i));
        archive.close();
    }
    QWidget *window() override { return &editor; }
    QLineEdit *changedBox() override
    {
        // qobject_cast gives null if the box is not a QLineEdit.
        return qobject_cast<QLineEdit *>(editor.box(DriverBoxes::txtTelCel));
    }
    QString stored(qint64 position) override
    {
        DriverArchive archive;
        return archive.readAt(position).TelCel;
    }
    qint64 storedCount() override { return DriverArchive().count(); }
    bool pick(qint64 position) override
    {
        DriverArchive archive;
        return editor.ShowRecord(archive.readAt(position), position);
    }

    TfrmAnagrafica editor;
};

std::unique_ptr<Editor> makeEditor(const QString &kind, QWidget *home)
{
    // Any kind other than "fogli" gives the driver editor.
    if (kind == QLatin1StringView("fogli"))
        return std::make_unique<SheetEditor>(home);
    return std::make_unique<DriverEditor>(home);
}

// Leaving by `command`: an arrow, Nuovo, Esci, closing the window or a pick from a list.
void leave(Editor &editor, const QString &command)
{
    // "close" closes the window, "Esc" is a key in the changed box, "pick" shows record 3, and
    // anything else is the object name of a CommandPicture to click.
    if (command == QLatin1StringView("close"))
        editor.window()->close();
    else if (command == QLatin1StringView("Esc")) // pressed in the box just typed into
        QTest::keyClick(editor.changedBox(), Qt::Key_Escape);
    else if (command == QLatin1StringView("pick"))
        editor.pick(3);
    else
        editor.click(command.toLatin1().constData());
}

} // namespace

class TestUnsavedChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavingAChangedRecordAsks_data();
    void leavingAChangedRecordAsks();
    void nothingIsAskedWhenNothingChanged_data();
    void nothingIsAskedWhenNothingChanged();
    void whatCountsAsAChange();
    void aRefusedSaveKeepsTheRecord();
    void cancelledPickKeepsTheListOpen();
    void printingAChangedSheet_data();
    void printingAChangedSheet();
};

void TestUnsavedChanges::leavingAChangedRecordAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    // Where the command leads once it goes on: a position, "" for a new record, "gone" when
    // the editor is left.
    QTest::addColumn<QString>("after");

    struct Command
    {
        const char *name;
        const char *after;
    };
    // Leaving from position 2 of three, Primo and Indietro both lead to 1, Avanti and Ultimo to 3.
    const Command commands[] = {{"cmdPrimo", "1"}, {"cmdIndietro", "1"}, {"cmdAvanti", "3"},
        {"cmdUltimo", "3"}, {"cmdNuovo", ""}, {"cmdEsci", "gone"}, {"close", "gone"}, {"Esc", "gone"},
        {"pick", "3"}};
    // 2 kinds × 9 commands × 3 answers give 54 rows.
    for (const char *kind : {"fogli", "conducenti"})
        for (const Command &command : commands)
            for (const auto &[answer, name] : {std::pair {Answer::Yes, "Sì"},
                     std::pair {Answer::No, "No"}, std::pair {Answer::Cancel, "Annulla"}})
                QTest::addRow("%s %s %s", kind, command.name, name)
                    << QString::fromLatin1(kind) << QString::fromLatin1(command.name) << answer
                    << QString::fromLatin1(command.after);
}

void TestUnsavedChanges::leavingAChangedRecordAsks()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(QString, after);

    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    const std::unique_ptr<Editor> editor = makeEditor(kind, &home);
    editor->show(&home);
    editor->click("cmdPrimo");
    editor->click("cmdAvanti");
    QCOMPARE(editor->position(), QStringLiteral("2"));
    const QString before = editor->stored(2);
    editor->changedBox()->setFocus();
    // Selecting all first makes the typed "Cambiato" replace the whole stored text.
    editor->changedBox()->selectAll();
    typeText(editor->changedBox(), QStringLiteral("Cambiato"));
    // Clearing drops any message shown while moving, so the checks see only what leaving produces.
    messages.clear();

    messages.setNextAnswer(answer);
    leave(*editor, command);

    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.shown().first().kind, Kind::QuestionOrCancel);
    QCOMPARE(messages.shown().first().text, LeaveQuestion);
    // Sì saves as Salva does, with its message; the archive gains no record.
    QCOMPARE(editor->stored(2), answer == Answer::Yes ? QStringLiteral("Cambiato") : before);
    QCOMPARE(editor->storedCount(), 3);
    // Sì gives two messages, the question and Salva's own; No and Annulla give the question alone.
    QCOMPARE(messages.shown().size(), answer == Answer::Yes ? 2 : 1);
    // Annulla leaves everything as it was: window, position and the typed text.
    if (answer == Answer::Cancel) {
        QVERIFY(editor->window()->isVisible());
        QCOMPARE(editor->position(), QStringLiteral("2"));
        QCOMPARE(editor->changedBox()->text(), QStringLiteral("Cambiato"));
        return;
    }
    if (after == QLatin1StringView("gone")) {
        QVERIFY(!editor->window()->isVisible());
        QVERIFY(home.isVisible());
    } else {
        QCOMPARE(editor->position(), after);
        // The command went on, so the box shows another record or a new one, not the change.
        QVERIFY(editor->changedBox()->text() != QLatin1StringView("Cambiato"));
    }
}

void TestUnsavedChanges::nothingIsAskedWhenNothingChanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    // 2 kinds × 7 commands give 14 rows.
    for (const char *kind : {"fogli", "conducenti"})
        for (const char *command :
            {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdNuovo", "cmdEsci", "pick"})
            QTest::addRow("%s %s", kind, command)
                << QString::fromLatin1(kind) << QString::fromLatin1(command);
}

void TestUnsavedChanges::nothingIsAskedWhenNothingChanged()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);

    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    const std::unique_ptr<Editor> editor = makeEditor(kind, &home);
    editor->show(&home);
    // A stored record as shown, then one saved by Salva: neither is a change.
    editor->click("cmdUltimo");
    leave(*editor, command);
    QVERIFY(messages.isEmpty());

    // Shown again because the first leave may have hidden the editor.
    editor->show(&home);
    editor->click("cmdPrimo");
    editor->changedBox()->setText(QStringLiteral("Salvato"));
    // After Salva the saved text is the stored one, so leaving asks nothing.
    editor->click("cmdSalva");
    messages.clear();
    leave(*editor, command);
    QVERIFY(messages.isEmpty());
}

void TestUnsavedChanges::whatCountsAsAChange()
{
    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    {
        SheetEditor sheets(&home);
        sheets.show(&home);
        // A new sheet with its proposed number and date is no change; the carrier lines,
        // kept on leaving by themselves, are none either.
        sheets.click("cmdNuovo");
        // Text in the carrier box alone does not count as a change.
        sheets.editor.box(SheetBoxes::txtVettore)->setText(QStringLiteral("Via Roma 1"));
        sheets.click("cmdUltimo");
        QVERIFY(messages.isEmpty());
        // Anything typed into a new sheet is.
        sheets.click("cmdNuovo");
        sheets.editor.box(SheetBoxes::txtKmPar)->setText(QStringLiteral("12"));
        messages.setNextAnswer(Answer::No);
        sheets.click("cmdUltimo");
        // Anything typed into the new sheet, such as the kilometres, does count; No lets the
        // command go on.
        QCOMPARE(messages.last().text, LeaveQuestion);
    }
    messages.clear();
    DriverEditor drivers(&home);
    drivers.show(&home);
    drivers.click("cmdPrimo");
    // A flag, an attached document's name or its description alone is a change.
    const std::function<void()> changes[] = {
        [&] { drivers.editor.findChild<QCheckBox *>("chkFerie")->setChecked(true); },
        [&] { drivers.editor.setHolderText(DriverHolders::lblFile01, "patente.pdf"); },
        [&] { drivers.editor.setHolderText(DriverHolders::lblDesc02, "Patente"); },
    };
    for (const auto &change : changes) {
        change();
        messages.setNextAnswer(Answer::No);
        drivers.click("cmdPrimo");
        // Exactly one message, the question; No adds no save message.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().text, LeaveQuestion);
        messages.clear();
    }
}

void TestUnsavedChanges::aRefusedSaveKeepsTheRecord()
{
    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    SheetEditor sheets(&home);
    sheets.show(&home);
    sheets.click("cmdPrimo");
    // Sì, but the sheet lacks its customer: Salva's own warning, and the command stops.
    sheets.changedBox()->clear();
    messages.setNextAnswer(Answer::Yes);
    sheets.click("cmdUltimo");
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.last().kind, Kind::Warning);
    // The command stopped: the sheet stays at position 1, its box still empty, and the archive
    // keeps "Cliente 1".
    QCOMPARE(sheets.position(), QStringLiteral("1"));
    QVERIFY(sheets.changedBox()->text().isEmpty());
    QCOMPARE(sheets.stored(1), QStringLiteral("Cliente 1"));

    // The same when the archive cannot be written: its message, nothing left.
    messages.clear();
    sheets.changedBox()->setText(QStringLiteral("Altro"));
    const QString missing = folder.filePath(QStringLiteral("missing/folder"));
    {
        // The program folder points at a path that does not exist only for the duration of this
        // block, while the close is attempted.
        const ProgramFolderAt unreachable(missing);
        sheets.window()->close();
    }
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.last().text, Messages::archiveAccessText());
    // The failed save stops the close, so the window stays up with "Altro" in the box.
    QVERIFY(sheets.window()->isVisible());
    QCOMPARE(sheets.changedBox()->text(), QStringLiteral("Altro"));
}

void TestUnsavedChanges::cancelledPickKeepsTheListOpen()
{
    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    DriverEditor drivers(&home);
    drivers.show(&home);
    drivers.click("cmdPrimo");
    drivers.changedBox()->setText(QStringLiteral("333 000"));
    messages.setNextAnswer(Answer::Cancel);
    // Annulla makes the pick fail and keeps position 1.
    QVERIFY(!drivers.pick(2));
    QCOMPARE(drivers.position(), QStringLiteral("1"));
    messages.setNextAnswer(Answer::No);
    // No drops the change and the pick goes ahead to position 2.
    QVERIFY(drivers.pick(2));
    QCOMPARE(drivers.position(), QStringLiteral("2"));
}

void TestUnsavedChanges::printingAChangedSheet_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    // 2 commands × 3 answers give 6 rows.
    for (const char *command : {"cmdStampa", "cmdAnteprima"})
        for (const auto &[answer, name] : {std::pair {Answer::Yes, "Sì"},
                 std::pair {Answer::No, "No"}, std::pair {Answer::Cancel, "Annulla"}})
            QTest::addRow("%s %s", command, name) << QString::fromLatin1(command) << answer;
}

void TestUnsavedChanges::printingAChangedSheet()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);

    TempProgramFolder folder;
    QWidget home;
    Messages::Recorder messages;
    SheetEditor sheets(&home);
    sheets.show(&home);
    // A new sheet, typed whole and not saved.
    sheets.click("cmdNuovo");
    // A new sheet proposes number 4, the next after the three stored.
    QCOMPARE(sheets.editor.box(SheetBoxes::txtNumero)->text(), QStringLiteral("4"));
    sheets.editor.box(SheetBoxes::txtTipo)->setText(QStringLiteral("Autonoleggi Rossi srl"));
    sheets.editor.box(SheetBoxes::txtConducente)->setText(QStringLiteral("Anna Verdi"));
    sheets.editor.box(SheetBoxes::txtTarga)->setText(QStringLiteral("CD456EF"));
    sheets.changedBox()->setText(QStringLiteral("Cliente 4"));

    bool opened = false;
    // Rejecting the modal closes it so the click can return; opened records whether it was a
    // QDialog.
    whenModalOpens([&](QWidget *modal) {
        opened = qobject_cast<QDialog *>(modal) != nullptr;
        if (opened)
            qobject_cast<QDialog *>(modal)->reject();
    });
    messages.setNextAnswer(answer);
    sheets.click(command.toLatin1().constData());
    // Gives the event loop 50 ms to run before the checks.
    QTest::qWait(50);

    QCOMPARE(messages.shown().first().kind, Kind::QuestionOrCancel);
    QCOMPARE(messages.shown().first().text, PrintQuestion);
    // The dialog opens after Sì and No, never after Annulla.
    QCOMPARE(opened, answer != Answer::Cancel);
    QCOMPARE(sheets.storedCount(), answer == Answer::Yes ? 4 : 3);
    // Sì stores sheet 4 and the label shows its position; otherwise the sheet stays new and the
    // label stays empty.
    QCOMPARE(sheets.position(), answer == Answer::Yes ? QStringLiteral("4") : QString());

    // Once saved, printing asks nothing.
    if (answer == Answer::Yes) {
        messages.clear();
        whenModalOpens([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        sheets.click(command.toLatin1().constData());
        QVERIFY(messages.isEmpty());
    }
}

QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
