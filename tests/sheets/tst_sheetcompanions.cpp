/*
 * Tests the window that sets the base for sheet numbering, opened from the editor's
 * "cmdFogliAperti" picture. Each test gets a fresh temporary program folder, a message recorder
 * and a shown editor from init, and cleanup tears them down. openNumbering registers a hook for
 * the modal window before clicking the picture, then runs the test's own steps inside that hook
 * while the window is open. Results are checked afterwards by reading the "Inizio" key of the
 * "Numerazione Fogli" section in Velmora.ini, or by finding that file absent.
 */
#include "TestSupport.h"

#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/files/IniFile.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads back what Applica wrote, so a test can compare the stored text with what was typed.
QString storedBase(const TempProgramFolder &folder)
{
    return IniFile::readText(folder.filePath("Velmora.ini"), "Numerazione Fogli", "Inizio");
}

// Opens the numbering window from the editor's "N." picture and runs `drive` on it.
void openNumbering(TfrmFogli_Servizio &editor, std::function<void(TfrmFogliAperti *)> drive)
{
    // A failed QVERIFY inside the hook only returns from the lambda, so this flag and the check
    // after the click catch a window that never opened or failed before its steps ran.
    bool reached = false;
    whenModalOpens([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmFogliAperti *>(modal);
        QVERIFY(window);
        // The offscreen platform has no window manager to activate a new dialog.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        reached = true;
        drive(window);
        // Steps that leave the window open are ended with Annulla, so the modal loop finishes and
        // the click below returns.
        if (window->isVisible())
            window->findChild<QPushButton *>("btnAnnulla")->click();
    });
    // The hook is registered first because the window opens and is driven during this click.
    editor.findChild<CommandPicture *>("cmdFogliAperti")->click();
    QVERIFY(reached);
}

// The box holding the base; several tests check its text and focus.
QLineEdit *baseBox(QWidget *window)
{
    return window->findChild<QLineEdit *>("txtInizio");
}

} // namespace

// The numbering start window, driven from the editor as the user opens it.
class TestSheetCompanions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noSettingsShowsOneAndAnnullaWritesNothing();
    void typedBaseAppliedAndUsedByNuovo();
    void emptiedBoxStoresOne();
    void onlyDigitsAndFiveOfThem();
    void pastedTextIsNormalisedOnLeaving();
    void escClosesAndTabMoves();
    void reopeningShowsTheStoredBase();
    void applyFailureKeepsTheWindowOpen();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<QWidget> m_home;
    std::unique_ptr<TfrmFogli_Servizio> m_editor;
    std::unique_ptr<Messages::Recorder> m_messages;
};

void TestSheetCompanions::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_messages = std::make_unique<Messages::Recorder>();
    m_home = std::make_unique<QWidget>();
    // The editor is built with m_home as its parent, after the folder and recorder it may use.
    m_editor = std::make_unique<TfrmFogli_Servizio>(m_home.get());
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

void TestSheetCompanions::cleanup()
{
    // Reverse order of init: the editor goes before the widget it was built on, and the folder
    // goes last.
    m_editor.reset();
    m_home.reset();
    m_messages.reset();
    m_folder.reset();
}

void TestSheetCompanions::noSettingsShowsOneAndAnnullaWritesNothing()
{
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral(" Impostazione inizio numerazione"));
        // With no settings file the box proposes 1 and takes the focus.
        QCOMPARE(baseBox(window)->text(), QStringLiteral("1"));
        QVERIFY(baseBox(window)->hasFocus());
        QVERIFY(window->findChild<QWidget *>("effInizio")->isVisible());
        window->findChild<QPushButton *>("btnAnnulla")->click();
    });
    // Annulla writes nothing, not even the default, so the settings file is still missing.
    QVERIFY(!QFile::exists(m_folder->filePath("Velmora.ini")));

    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        // Applying the untouched default stores 1 and closes the window without any message.
        window->findChild<QPushButton *>("btnApplica")->click();
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(storedBase(*m_folder), QStringLiteral("1"));
    QVERIFY(m_messages->isEmpty());
}

void TestSheetCompanions::typedBaseAppliedAndUsedByNuovo()
{
    // Three saved sheets, so the sheet on screen is number 3 (base 1 plus the two already
    // archived).
    for (int i = 0; i < 3; ++i) {
        m_editor->findChild<CommandPicture *>("cmdNuovo")->click();
        m_editor->box(SheetBoxes::txtTipo)->setText("Vettore");
        m_editor->box(SheetBoxes::txtConducente)->setText("Mario");
        m_editor->box(SheetBoxes::txtTarga)->setText("AB123CD");
        m_editor->box(SheetBoxes::txtCommittente)->setText("Cliente");
        m_editor->findChild<CommandPicture *>("cmdSalva")->click();
    }
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QLineEdit *box = baseBox(window);
        box->selectAll();
        QTest::keyClicks(box, "250");
        // Return in the box only moves the focus to Applica.
        QTest::keyClick(box, Qt::Key_Return);
        auto *apply = window->findChild<QPushButton *>("btnApplica");
        QVERIFY(apply->hasFocus());
        QVERIFY(window->isVisible()); // Enter does not apply
        // effInizio is visible when the window opens and hidden once the text has been edited.
        QVERIFY(!window->findChild<QWidget *>("effInizio")->isVisible());
        QTest::keyClick(apply, Qt::Key_Return); // Enter on the focused button applies
    });
    QCOMPARE(storedBase(*m_folder), QStringLiteral("250"));
    // The sheet on screen keeps its number; the next Nuovo uses the base.
    QCOMPARE(m_editor->box(SheetBoxes::txtNumero)->text(), QStringLiteral("3"));
    m_editor->findChild<CommandPicture *>("cmdNuovo")->click();
    // With three sheets archived, Nuovo proposes base plus count: 250 + 3 = 253.
    QCOMPARE(m_editor->box(SheetBoxes::txtNumero)->text(), QStringLiteral("253"));
}

void TestSheetCompanions::emptiedBoxStoresOne()
{
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QLineEdit *box = baseBox(window);
        box->selectAll();
        // An empty box is applied as 1, not as an empty value.
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(box->text().isEmpty());
        QTest::mouseClick(window->findChild<QPushButton *>("btnApplica"), Qt::LeftButton);
    });
    QCOMPARE(storedBase(*m_folder), QStringLiteral("1"));
}

void TestSheetCompanions::onlyDigitsAndFiveOfThem()
{
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QLineEdit *box = baseBox(window);
        box->selectAll();
        // Letters, blanks, signs, separators, an accented letter, AltGr characters, Alt+S and the
        // Up arrow are all rejected, so only 1, 2 and 3 get into the box.
        QTest::keyClicks(box, "1a2 -3,.");
        typeText(box, "è");
        for (const AltGrKey &key : italianAltGrKeys())
            pressAltGr(box, key.key, key.character);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("123"));
        QTest::keyClick(box, Qt::Key_Home); // Home moves
        QTest::keyClicks(box, "4");
        QCOMPARE(box->text(), QStringLiteral("4123"));
        QTest::keyClick(box, Qt::Key_End);
        // The cursor now sits between "412" and "3": the 5 goes in there, giving "41253" with five
        // digits, and the 6 and 7 are refused.
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClicks(box, "567");
        QCOMPARE(box->text(), QStringLiteral("41253")); // a sixth digit cannot be typed
        // Backspace removes the 5 just typed, back to "4123".
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("4123"));
    });
    // The window was closed by openNumbering's Annulla, so none of the typing was stored.
    QVERIFY(!QFile::exists(m_folder->filePath("Velmora.ini")));
}

void TestSheetCompanions::pastedTextIsNormalisedOnLeaving()
{
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QLineEdit *box = baseBox(window);
        // Text set directly into the box is normalised when the focus leaves it: a decimal comma
        // rounds (12,5 to 13, 12,4 to 12), leading zeros go, 0 is kept, and text that is no number
        // becomes 1.
        const QList<std::pair<QString, QString>> cases
            = {{"12,5", "13"}, {"12,4", "12"}, {"007", "7"}, {"0", "0"}, {"abc", "1"}, {" ", "1"}};
        for (const auto &[pasted, shown] : cases) {
            box->setFocus();
            box->setText(pasted);
            // Moving the focus to Annulla is what makes the box normalise its text.
            window->findChild<QPushButton *>("btnAnnulla")->setFocus();
            QCOMPARE(box->text(), shown);
        }
        window->findChild<QPushButton *>("btnAnnulla")->click();
    });
}

// The digit rule governs what is typed; Tab and Esc keep their window meaning.
void TestSheetCompanions::escClosesAndTabMoves()
{
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QLineEdit *box = baseBox(window);
        box->selectAll();
        QTest::keyClicks(box, "42");
        // Tab moves the focus out of the box rather than being treated as a typed character.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QVERIFY(!window->findChild<QWidget *>("effInizio")->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), QStringLiteral("42"));
        // Esc closes the window as a rejection, so the typed 42 is not stored.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    });
    QVERIFY(!QFile::exists(m_folder->filePath("Velmora.ini")));
    QVERIFY(m_messages->isEmpty());
}

void TestSheetCompanions::reopeningShowsTheStoredBase()
{
    // A base already stored is shown when the window opens, and an edit that is cancelled does not
    // replace it.
    IniFile::writeText(m_folder->filePath("Velmora.ini"), "Numerazione Fogli", "Inizio", "40");
    openNumbering(*m_editor, [](TfrmFogliAperti *window) {
        QCOMPARE(baseBox(window)->text(), QStringLiteral("40"));
        baseBox(window)->setText("77");
        window->findChild<QPushButton *>("btnAnnulla")->click();
    });
    openNumbering(*m_editor,
        [](TfrmFogliAperti *window) { QCOMPARE(baseBox(window)->text(), QStringLiteral("40")); });
}

void TestSheetCompanions::applyFailureKeepsTheWindowOpen()
{
    // A folder with the settings file's name makes the write fail, so Applica reports a general
    // error naming the path and keeps the window open.
    QVERIFY(QDir(m_folder->path()).mkdir("Velmora.ini"));
    const QString path = m_folder->filePath("Velmora.ini");
    openNumbering(*m_editor, [&](TfrmFogliAperti *window) {
        window->findChild<QPushButton *>("btnApplica")->click();
        QVERIFY(window->isVisible());
        QCOMPARE(m_messages->last().kind, Messages::Kind::GeneralError);
        QCOMPARE(m_messages->last().text, QStringLiteral("Unable to write to ") + path);
        window->findChild<QPushButton *>("btnAnnulla")->click();
        QVERIFY(!window->isVisible());
    });
    // The failure is shown once and nothing else follows.
    QCOMPARE(m_messages->shown().size(), 1);
}

QTEST_MAIN(TestSheetCompanions)
#include "tst_sheetcompanions.moc"
