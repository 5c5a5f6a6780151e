/*
 * Drives the login window (TfrmPassword) and the password-change window (TfrmCambiaPassword) with
 * simulated keys and clicks. Each test checks the messages shown, which windows are visible, what
 * the boxes hold and what ends up in the store file. Shell wires both windows to a plain home
 * widget as start-up does; each test places a store with putStore inside a TempProgramFolder and
 * captures messages through Messages::Recorder. Data-driven rows pair a store's bytes with typed
 * text and an expected message, where an empty message means success, and the message constants
 * are compared word for word.
 */
#include "app/PasswordStore.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmPassword.h"

#include "storage/files/IniFile.h"
#include "ui/DesktopStyle.h"
#include "ui/MessageBox.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString WrongPassword = QStringLiteral("Attenzione: password errata.");
const QString ReadFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
const QString OldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString NotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
const QString Changed = QStringLiteral("Modifica della password completata con successo.");
const QString ChangeFailure = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

// The store as the installer leaves it.
const QByteArray Installed("[Accesso]\r\nValore=273BA45598D9DD1574CEB0038CB2\r\n");
// A marker for "no store at all" in the tables.
const QByteArray NoStore("<none>");

// Returns NoStore when the file cannot be opened, so a table row can require that an absent store
// stays absent.
QByteArray storeBytes()
{
    QFile file(PasswordStore::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : NoStore;
}

// NoStore writes nothing, which leaves the folder without a store; any other bytes replace the
// file whole.
void putStore(const QByteArray &bytes)
{
    if (bytes == NoStore)
        return;
    QFile file(PasswordStore::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The login window with the windows it leads to, as start-up wires them.
struct Shell
{
    // The first callback gives the window shown after a correct password and the second the change
    // window; the login window must be active before any key is sent to it, hence the wait.
    Shell()
    {
        login.setNextWindows([this] { return &home; }, [this] { return &change; });
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
    }

    // Finds a child by object name; a missing name ends the run with qFatal instead of returning
    // null, because every caller dereferences the result.
    template<typename T = QLineEdit>
    T *in(QWidget &window, const char *name)
    {
        auto *child = window.findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no %s", name);
        return child;
    }

    QLineEdit *password() { return in(login, "txtPassword"); }
    QPushButton *loginOK() { return in<QPushButton>(login, "cmdOK"); }

    // Clears the box first, so a second logIn on the same shell does not add to earlier text;
    // Return submits the entry.
    void logIn(const QString &typed)
    {
        password()->clear();
        typeText(password(), typed);
        QTest::keyClick(password(), Qt::Key_Return);
    }

    void openChange()
    {
        QTest::mouseClick(in<QPushButton>(login, "btnCambiaPassword"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&change));
    }

    void fillChange(const QString &old, const QString &next, const QString &confirm)
    {
        typeText(in(change, "txtPasswordOld"), old);
        typeText(in(change, "txtPasswordNew"), next);
        typeText(in(change, "txtConferma"), confirm);
    }

    QStringList changeBoxes()
    {
        return {in(change, "txtPasswordOld")->text(), in(change, "txtPasswordNew")->text(),
                in(change, "txtConferma")->text()};
    }

    TfrmPassword login;
    QWidget home;
    // Declared after login, so login is built first and destroyed last; the tests expect login to
    // be hidden while this window is open and shown again after it closes.
    TfrmCambiaPassword change{&login};
};


} // namespace

class TestPasswordWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginCheck_data();
    void loginCheck();
    void blankEntryCannotLogIn();
    void frameFollowsTheFocus();
    void changeCheck_data();
    void changeCheck();
    void failedWriteKeepsTheOldPassword();
    void changedPasswordReplacesTheOldOne();
    void longPasswordSurvivesAChange();
    void changeOKNeedsAllThreeBoxes();
    void enterWalksTheBoxesThenPressesOK();
    void closingTheChangeWindowReturnsToAnEmptyLogin();
    void longPasswordsShowWhole();
};

void TestPasswordWindows::loginCheck_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: the home window opens

    QTest::newRow("as documented") << Installed << "portaledigiano" << QString();
    // Letter case and outer blanks do not matter, because the typed text is normalised before the
    // comparison.
    QTest::newRow("any case, blanks around") << Installed << "  PortaleDiGiano  " << QString();
    // Lower-case hex digits in the stored value are accepted too.
    QTest::newRow("small hex letters")
        << QByteArray("[Accesso]\r\nValore=273ba45598d9dd1574ceb0038cb2\r\n")
        << "PORTALEDIGIANO" << QString();
    // Section and key names match whatever their case, blanks around '=' and LF endings are
    // accepted, and a trailing odd hex digit is dropped.
    QTest::newRow("odd last digit ignored")
        << QByteArray("[accesso]\nvalore = 273BA45598D9DD1574CEB0038CB2F\n")
        << "portaledigiano" << QString();
    QTest::newRow("wrong password") << Installed << "portaledigiana" << WrongPassword;
    QTest::newRow("inner blank matters") << Installed << "portale digiano" << WrongPassword;
    // A missing store or a missing key is treated as a wrong password, not as a read failure.
    QTest::newRow("missing store") << NoStore << "portaledigiano" << WrongPassword;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << "x"
                                 << WrongPassword;
    // A value that is not hexadecimal cannot be deciphered and brings up the read-failure message.
    QTest::newRow("not hexadecimal")
        << QByteArray("[Accesso]\r\nValore=portaledigiano\r\n") << "portaledigiano"
        << ReadFailure;
    // Padding the file past IniFile::MaxFileBytes makes the store unreadable, which is also
    // reported as a read failure.
    QTest::newRow("too large to be a store")
        << Installed + QByteArray(IniFile::MaxFileBytes, ';') << "portaledigiano"
        << ReadFailure;
}

void TestPasswordWindows::loginCheck()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    TempProgramFolder folder;
    putStore(store);
    Messages::Recorder messages;
    Shell shell;
    shell.logIn(typed);
    // The check's scratch label never keeps the deciphered password.
    QCOMPARE(shell.in<QLabel>(shell.login, "lblMemory")->text(), QString());

    // On success no message is shown, the home window opens maximised and the login window is
    // hidden.
    if (message.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QVERIFY(shell.home.isVisible());
        QVERIFY(shell.home.isMaximized());
        QVERIFY(!shell.login.isVisible());
        return;
    }
    // Each refusal shows exactly one plain message.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(messages.last().text, message);
    QVERIFY(shell.login.isVisible());
    QVERIFY(!shell.home.isVisible());
    // A wrong password is discarded; a store that cannot be read leaves the entry alone.
    QCOMPARE(shell.password()->text(), message == WrongPassword ? QString() : typed);
    // In both cases the focus goes back to the password box.
    QVERIFY(shell.password()->hasFocus());
}

void TestPasswordWindows::blankEntryCannotLogIn()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    Shell shell;

    // OK stays disabled while the entry is empty or holds only blanks and tabs, and then neither
    // Return nor Enter logs in.
    QVERIFY(!shell.loginOK()->isEnabled());
    typeText(shell.password(), QStringLiteral("  \t "));
    QVERIFY(!shell.loginOK()->isEnabled());
    QTest::keyClick(shell.password(), Qt::Key_Return);
    QTest::keyClick(shell.password(), Qt::Key_Enter);
    QVERIFY(messages.isEmpty());
    QVERIFY(shell.login.isVisible());

    // One real character enables OK, and clearing the box disables it again.
    typeText(shell.password(), QStringLiteral("a"));
    QVERIFY(shell.loginOK()->isEnabled());
    shell.password()->clear();
    QVERIFY(!shell.loginOK()->isEnabled());
}

void TestPasswordWindows::frameFollowsTheFocus()
{
    TempProgramFolder folder;
    Shell shell;
    auto *frame = shell.in<QFrame>(shell.login, "effPassword");
    QVERIFY(shell.password()->hasFocus());
    QVERIFY(frame->isVisible());
    // The highlight frame shows around the focused password box and hides when the focus moves to
    // the exit button.
    QVERIFY(frame->geometry().contains(shell.password()->geometry()));
    shell.in<QPushButton>(shell.login, "cmdEsci")->setFocus();
    QVERIFY(!frame->isVisible());

    shell.openChange();
    const char *boxes[] = {"txtPasswordOld", "txtPasswordNew", "txtConferma"};
    const char *frames[] = {"effPasswordOld", "effPasswordNew", "effConferma"};
    // In the change window exactly one of the three frames shows: the one that belongs to the
    // focused box.
    for (int focused = 0; focused < 3; ++focused) {
        shell.in(shell.change, boxes[focused])->setFocus();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(shell.in<QFrame>(shell.change, frames[i])->isVisible(), i == focused);
    }
}

void TestPasswordWindows::changeCheck_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QStringList>("typed"); // old, new, confirmation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");  // the three boxes afterwards
    QTest::addColumn<int>("focused");       // box with the focus afterwards

    // The right old password with matching new ones, used by the unreadable-store row.
    const QStringList same{"portaledigiano", "nuova", "nuova"};
    // A wrong old password clears only the old box and puts the focus there (index 0).
    QTest::newRow("wrong old password")
        << Installed << QStringList{"portale", "nuova", "nuova"} << OldWrong
        << QStringList{"", "nuova", "nuova"} << 0;
    QTest::newRow("missing store") << NoStore << same << OldWrong
                                   << QStringList{"", "nuova", "nuova"} << 0;
    // The two new boxes are compared as typed, so a case difference is refused; both are cleared
    // and the focus goes to the new box (index 1).
    QTest::newRow("confirmation differs only in case")
        << Installed << QStringList{"portaledigiano", "nuova", "NUOVA"} << NotConfirmed
        << QStringList{"portaledigiano", "", ""} << 1;
    QTest::newRow("confirmation differs")
        << Installed << QStringList{"portaledigiano", "nuova", "nuovo"} << NotConfirmed
        << QStringList{"portaledigiano", "", ""} << 1;
    // A new password that the cipher cannot keep is refused with the window's own text and handled
    // like a mismatch.
    QTest::newRow("euro sign cannot be stored")
        << Installed << QStringList{"portaledigiano", "paga5€", "paga5€"}
        << TfrmCambiaPassword::unstorableText() << QStringList{"portaledigiano", "", ""} << 1;
    // An unreadable store leaves all three boxes as typed; a focus of -1 means this row does not
    // check the focus.
    QTest::newRow("store not hexadecimal")
        << QByteArray("[Accesso]\r\nValore=zz\r\n") << same << ChangeFailure << same << -1;
}

// Every refusal keeps the window open and the store as it was.
void TestPasswordWindows::changeCheck()
{
    QFETCH(QByteArray, store);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    QFETCH(int, focused);

    TempProgramFolder folder;
    putStore(store);
    Messages::Recorder messages;
    Shell shell;
    shell.openChange();
    shell.fillChange(typed[0], typed[1], typed[2]);
    QTest::mouseClick(shell.in<QPushButton>(shell.change, "cmdOK"), Qt::LeftButton);

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(messages.last().text, message);
    QVERIFY(shell.change.isVisible());
    QVERIFY(!shell.login.isVisible());
    QCOMPARE(shell.changeBoxes(), left);
    // Like the login window, the change window's scratch label holds nothing after the check.
    QCOMPARE(shell.in<QLabel>(shell.change, "lblMemory")->text(), QString());
    if (focused >= 0) {
        const char *boxes[] = {"txtPasswordOld", "txtPasswordNew", "txtConferma"};
        QVERIFY(shell.in(shell.change, boxes[focused])->hasFocus());
    }
    // No refusal changes the store: its bytes, or its absence, stay the same.
    QCOMPARE(storeBytes(), store);
}

void TestPasswordWindows::failedWriteKeepsTheOldPassword()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    Shell shell;
    shell.openChange();
    shell.fillChange("portaledigiano", "nuova", "nuova");
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        // 8 bytes is smaller than the new store, so the write fails; the braces end the limit
        // before the checks run.
        FileSizeLimit full(8);
        QTest::mouseClick(shell.in<QPushButton>(shell.change, "cmdOK"), Qt::LeftButton);
    }
    QCOMPARE(messages.last().text, ChangeFailure);
    QVERIFY(shell.change.isVisible());
    // The boxes keep what was typed, so the user can try again.
    QCOMPARE(shell.changeBoxes(), (QStringList{"portaledigiano", "nuova", "nuova"}));
    QCOMPARE(storeBytes(), Installed);
}

void TestPasswordWindows::changedPasswordReplacesTheOldOne()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    {
        Shell shell;
        shell.openChange();
        // Outer blanks and case in the old password are ignored; the new and confirmation boxes
        // differ only in outer blanks, which the comparison accepts, unlike the case difference
        // refused in changeCheck.
        shell.fillChange(" PortaleDiGiano ", "  Città 2026 ", "Città 2026");
        QTest::mouseClick(shell.in<QPushButton>(shell.change, "cmdOK"), Qt::LeftButton);
        QCOMPARE(messages.last().text, Changed);
        // Success closes the change window and returns to an empty login.
        QVERIFY(!shell.change.isVisible());
        QVERIFY(shell.login.isVisible());
        QCOMPARE(shell.password()->text(), QString());
        QCOMPARE(shell.in<QLabel>(shell.login, "lblMemory")->text(), QString());
    }
    // The stored value is the enciphered normalised form: outer blanks dropped, ASCII letters in
    // upper case, à kept.
    QCOMPARE(PasswordStore::readValue(), PasswordStore::enciphered("CITTà 2026"));

    // As after a restart: new windows, the store read again.
    messages.clear();
    // After a restart the old password fails and the new one, typed in lower case, logs in; after
    // the clear, the wrong-password message is the only one shown.
    Shell restarted;
    restarted.logIn("portaledigiano");
    QCOMPARE(messages.last().text, WrongPassword);
    restarted.logIn("città 2026");
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(restarted.home.isVisible());
}

void TestPasswordWindows::longPasswordSurvivesAChange()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    QString longPassword;
    // The letters a to z repeat over 300 characters; each character enciphers to two hex digits,
    // so the stored value has 600.
    for (int i = 0; i < 300; ++i)
        longPassword += QChar(char16_t(u'a' + i % 26));
    Shell shell;
    shell.openChange();
    shell.in(shell.change, "txtPasswordOld")->setText("portaledigiano");
    shell.in(shell.change, "txtPasswordNew")->setText(longPassword);
    shell.in(shell.change, "txtConferma")->setText(longPassword);
    QTest::mouseClick(shell.in<QPushButton>(shell.change, "cmdOK"), Qt::LeftButton);
    QCOMPARE(messages.last().text, Changed);
    QCOMPARE(PasswordStore::readValue().size(), 600);

    // The upper-case form logs in because letters are normalised to upper case before the
    // comparison.
    shell.password()->setText(longPassword.toUpper());
    QTest::keyClick(shell.password(), Qt::Key_Return);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(shell.home.isVisible());
}

void TestPasswordWindows::changeOKNeedsAllThreeBoxes()
{
    TempProgramFolder folder;
    Shell shell;
    shell.openChange();
    auto *ok = shell.in<QPushButton>(shell.change, "cmdOK");
    QVERIFY(!ok->isEnabled());
    // A confirmation of blanks only counts as empty, so OK stays disabled until it holds real
    // text.
    shell.fillChange("a", "b", "  ");
    QVERIFY(!ok->isEnabled());
    typeText(shell.in(shell.change, "txtConferma"), "c");
    QVERIFY(ok->isEnabled());
    shell.in(shell.change, "txtPasswordOld")->clear();
    QVERIFY(!ok->isEnabled());
}

// Enter walks the boxes; in the last one it presses OK once all three are filled, and
// before that goes round to the first.
void TestPasswordWindows::enterWalksTheBoxesThenPressesOK()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    Shell shell;
    shell.openChange();
    // The confirmation is left empty, so the first Return in it goes round to the first box
    // instead of pressing OK.
    shell.fillChange("portaledigiano", "nuova", "");
    auto *old = shell.in(shell.change, "txtPasswordOld");
    auto *next = shell.in(shell.change, "txtPasswordNew");
    auto *confirm = shell.in(shell.change, "txtConferma");
    old->setFocus();
    QTest::keyClick(old, Qt::Key_Return);
    QVERIFY(next->hasFocus());
    // Enter on the keypad behaves like Return.
    QTest::keyClick(next, Qt::Key_Enter);
    QVERIFY(confirm->hasFocus());
    QTest::keyClick(confirm, Qt::Key_Return); // not all filled: round to the first
    QVERIFY(old->hasFocus());
    QVERIFY(messages.isEmpty());
    QCOMPARE(storeBytes(), Installed);

    // With all three boxes filled, Return in the last one presses OK once and the change goes
    // through.
    confirm->setFocus();
    QTest::keyClicks(confirm, QStringLiteral("nuova"));
    QTest::keyClick(confirm, Qt::Key_Return);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, Changed);
    QVERIFY(storeBytes() != Installed);
}

void TestPasswordWindows::closingTheChangeWindowReturnsToAnEmptyLogin()
{
    TempProgramFolder folder;
    putStore(Installed);
    Messages::Recorder messages;
    Shell shell;
    // Text typed in the login box before the change window opens is cleared when the user comes
    // back.
    typeText(shell.password(), "qualcosa");
    shell.openChange();
    QVERIFY(!shell.login.isVisible());
    QVERIFY(shell.in(shell.change, "txtPasswordOld")->hasFocus());
    shell.fillChange("a", "b", "c");

    QTest::mouseClick(shell.in<QPushButton>(shell.change, "cmdEsci"), Qt::LeftButton);
    QVERIFY(!shell.change.isVisible());
    QVERIFY(shell.login.isVisible());
    QCOMPARE(shell.password()->text(), QString());
    // The test waits for the login window to be active before checking focus, since the focus
    // follows the active window.
    QVERIFY(QTest::qWaitForWindowActive(&shell.login));
    QVERIFY(shell.password()->hasFocus());

    // Shown again, the change window starts empty.
    shell.openChange();
    // Boxes filled before closing are empty when the window is opened again.
    QCOMPARE(shell.changeBoxes(), (QStringList{"", "", ""}));
    QVERIFY(messages.isEmpty());
}

void TestPasswordWindows::longPasswordsShowWhole()
{
    // The program's own style masks with a slimmer bullet; the boxes are sized for it.
    DesktopStyle::install();
    TempProgramFolder folder;
    Shell shell;
    shell.openChange();
    const QString twenty(20, u'W');
    for (QLineEdit *box : {shell.password(), shell.in(shell.change, "txtPasswordOld"),
                           shell.in(shell.change, "txtPasswordNew"),
                           shell.in(shell.change, "txtConferma")}) {
        // Shown, so that the box has a real width and real cursor geometry.
        box->window()->show();
        box->setText(twenty);
        QTest::keyClick(box, Qt::Key_Home);
        // The cursor's x at Home and at End gives the width the text takes up on screen.
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        QTest::keyClick(box, Qt::Key_End);
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // A box too narrow scrolls the text, and the end comes closer than the bullets' width.
        const int bullets = box->fontMetrics().horizontalAdvance(
            QString(twenty.size(), DesktopStyle::PasswordCharacter));
        // A box that scrolled would put start and end less than the full width of twenty bullets
        // apart (one pixel of slack), and the end must also stay more than 4 pixels inside the
        // right edge.
        QVERIFY2(end - start >= bullets - 1, qPrintable(box->objectName()));
        QVERIFY2(end < box->width() - 4, qPrintable(box->objectName()));
    }
}

QTEST_MAIN(TestPasswordWindows)
#include "tst_passwordwindows.moc"
