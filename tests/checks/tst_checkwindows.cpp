// The four check windows as the user meets them, and the editors' way of opening them.
#include "TestSupport.h"
#include "checks/CheckWindows.h"
#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "ui/MessageBox.h"
#include "ui/TextEntry.h"

#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using Kind = Messages::Kind;

// Registers the message kind with Qt's meta-type system, so that QTest::addColumn<Kind> and QFETCH
// can carry it in data rows as they do with QString and int.
Q_DECLARE_METATYPE(Messages::Kind)

namespace {

// Chooses which of the four check windows a data row builds. Rows carry this value instead of a
// window, so each row can make its own fresh window through make().
enum class Window { CodFisc, PartitaIva, Carta, Iban };

// Builds a new, unshown window of the chosen kind, owned by the caller. Each test row gets its own
// instance, which is destroyed when the row's unique_ptr goes out of scope, so no focus, text or
// result carries from one row to the next.
std::unique_ptr<TfrmCheck> make(Window which)
{
    switch (which) {
    case Window::CodFisc:
        return std::make_unique<TfrmCodFisc>();
    case Window::PartitaIva:
        return std::make_unique<TfrmPartitaIva>();
    case Window::Carta:
        return std::make_unique<TfrmCarta>();
    case Window::Iban:
        // The IBAN case leaves the switch and falls to the return below, so every path through the
        // function returns a window. Any value outside the four listed also yields a TfrmIban.
        break;
    }
    // Shared exit for the IBAN case; it keeps the compiler from seeing a path that ends without a
    // return.
    return std::make_unique<TfrmIban>();
}

// Finds a push button by its object name among all descendants of the window. The result is null
// when no child has that name, and callers use it at once, so the tests depend on the names
// btnControlla and btnChiudi.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// Shows the window and waits until it can take the keyboard.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // qWaitForWindowActive returns false if the window does not become active in time. Callers
    // wrap the call in QVERIFY, so a row stops before any check of QApplication::focusWidget(),
    // which only reports the box once the window holds the keyboard.
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Declared after the anonymous namespace closes so the enum is complete; this lets Window be used
// as a QTest column type and fetched with QFETCH.
Q_DECLARE_METATYPE(Window)

class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void controlla_data();
    void controlla();
    void enterPressesControlla_data();
    void enterPressesControlla();
    void digitsOnlyBoxes_data();
    void digitsOnlyBoxes();
    void codeBoxesTurnCapitalWhileTyping_data();
    void codeBoxesTurnCapitalWhileTyping();
    void chiudiClosesWithoutMessage();
    void escClosesAndTabMoves_data();
    void escClosesAndTabMoves();
    void pastedNumbersArriveWhole_data();
    void pastedNumbersArriveWhole();
    void editorsOpenTheRightWindow_data();
    void editorsOpenTheRightWindow();
    void handedOverCodeIsUpperCasedOnlyByControlla();
};

// One row per window: the expected title-bar caption (which starts with a blank), the text of the
// title label, the object name of the entry box and the typing limit that box must enforce.
void TestCheckWindows::controls_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("codice fiscale")
        << Window::CodFisc << " Controllo codice fiscale"
        << "Immettere il codice fiscale e premere il pulsante di controllo."
        << "txtCodFisc" << 16;
    QTest::newRow("partita IVA")
        << Window::PartitaIva << " Controllo partita IVA"
        << "Immettere il numero di partita IVA e premere il pulsante di controllo."
        << "txtPartitaIva" << 11;
    QTest::newRow("carta")
        << Window::Carta << " Controllo carta di credito"
        << "Immettere il numero di carta di credito e premere il pulsante di controllo."
        << "txtNumero" << 30;
    QTest::newRow("IBAN") << Window::Iban << " Controllo IBAN"
                          << "Immettere l'IBAN e premere il pulsante di controllo."
                          << "txtIban" << 27;
}

// Checks each window's fixed look without showing it: caption, no close button, logo, title label,
// the two buttons' texts, and the entry box's font and limit.
void TestCheckWindows::controls()
{
    QFETCH(Window, which);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, boxName);
    QFETCH(int, maxLength);
    const auto window = make(which);
    QCOMPARE(window->windowTitle(), caption);
    // With no close button in the title bar, the window can only be left through Chiudi, Esc or a
    // verdict from Controlla, which the later tests cover.
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("imgLogo")));
    const auto *label = window->findChild<QLabel *>(QStringLiteral("lblTitolo"));
    QVERIFY(label);
    QCOMPARE(label->text(), title);
    QCOMPARE(button(window.get(), "btnControlla")->text(), QStringLiteral("Controlla"));
    QCOMPARE(button(window.get(), "btnChiudi")->text(), QStringLiteral("Chiudi"));
    auto *box = window->findChild<QLineEdit *>(boxName);
    QVERIFY(box);
    // TextEntry::typingLimit reports the limit the box enforces while typing; for example the IBAN
    // box must report 27 and the codice fiscale box 16.
    QCOMPARE(TextEntry::typingLimit(box), maxLength);
    QCOMPARE(box->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(box->font().pointSize(), 20);
    QVERIFY(box->font().bold());
    // The whole code is in sight: the box is wide enough for its longest entry.
    box->setText(QString(maxLength, QLatin1Char('W')));
    // adjustSize lets the layout settle the box's final width before it is measured; without it
    // the width could still be the one from before the text was set.
    window->adjustSize();
    // Passes only when the pixel advance of the whole text is smaller than the box's width, so no
    // part of the longest code scrolls out of sight.
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) < box->width());
}

// Each row gives the text put in the box, the kind of message expected, the start of that message,
// and whether the window stays open. Entries of the wrong length, or an empty card number, keep it
// open. A VALID or WRONG verdict closes it.
void TestCheckWindows::controlla_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("startOfMessage");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("cf valid") << Window::CodFisc << "RSSMRA85T10A562S" << Kind::Information
                              << "Il codice fiscale digitato è VALIDO." << false;
    QTest::newRow("cf wrong") << Window::CodFisc << "RSSMRA85T10A562T" << Kind::Warning
                              << "Attenzione: il codice fiscale digitato è ERRATO." << false;
    QTest::newRow("cf 15") << Window::CodFisc << "RSSMRA85T10A562" << Kind::Warning
                           << "Attenzione: il codice fiscale deve essere composto" << true;
    QTest::newRow("iva valid") << Window::PartitaIva << "12345670587" << Kind::Information
                               << "Il numero di partita IVA digitato risulta VALIDO." << false;
    QTest::newRow("iva wrong") << Window::PartitaIva << "12345670588" << Kind::Warning
                               << "Attenzione: il numero di partita IVA digitato risulta ERRATO!"
                               << false;
    QTest::newRow("iva 10") << Window::PartitaIva << "1234567058" << Kind::Warning
                            << "Attenzione: la partita IVA deve essere composta" << true;
    QTest::newRow("carta valid") << Window::Carta << "4111111111111111" << Kind::Information
                                 << "Il numero di carta di credito 4111111111111111 risulta"
                                 << false;
    QTest::newRow("carta wrong") << Window::Carta << "4111111111111112" << Kind::Warning
                                 << "Attenzione: il numero digitato risulta ERRATO!" << false;
    // A card number of the same length but with a different first digit is also judged wrong, and
    // it closes the window like any other verdict.
    QTest::newRow("carta 2") << Window::Carta << "2111111111111115" << Kind::Warning
                             << "Attenzione: il numero digitato risulta ERRATO!" << false;
    QTest::newRow("carta empty") << Window::Carta << "" << Kind::Warning
                                 << "Attenzione: immettere il numero di carta di credito" << true;
    QTest::newRow("iban valid") << Window::Iban << "IT60X0542811101000000123456"
                                << Kind::Information << "L'IBAN digitato è VALIDO." << false;
    QTest::newRow("iban wrong") << Window::Iban << "IT60X0542811101000000123465" << Kind::Warning
                                << "Attenzione: l'IBAN digitato è ERRATO!" << false;
    // A 22-character IBAN (2 letters plus 20 digits) gets the length message instead of a verdict,
    // so the window stays open for a correction.
    QTest::newRow("iban German") << Window::Iban << "DE89370400440532013000" << Kind::Warning
                                 << "Attenzione: l'IBAN deve essere composto" << true;
}

// Recorder captures each message instead of showing a box, so a row can inspect how many messages
// appeared, their kind and their text without any user input.
void TestCheckWindows::controlla()
{
    QFETCH(Window, which);
    QFETCH(QString, entry);
    QFETCH(Kind, kind);
    QFETCH(QString, startOfMessage);
    QFETCH(bool, staysOpen);
    Messages::Recorder recorder;
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    window->box()->setText(entry);
    // Focus is moved to the button first, so that when the window stays open, focus back in the
    // box (checked below) can only have been put there by the check itself.
    button(window.get(), "btnControlla")->setFocus();
    QTest::mouseClick(button(window.get(), "btnControlla"), Qt::LeftButton);

    // Exactly one message per press of Controlla, whatever the verdict.
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, kind);
    QVERIFY2(recorder.last().text.startsWith(startOfMessage), qPrintable(recorder.last().text));
    QCOMPARE(window->isVisible(), staysOpen);
    // An open window returns focus to the box and leaves the entry as typed, ready for a
    // correction. A closed one must have ended with Accepted, not Rejected.
    if (staysOpen) {
        QCOMPARE(QApplication::focusWidget(), window->box());
        QCOMPARE(window->box()->text(), entry);
    } else {
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }
}

// Only valid entries, so every row expects an Information message and a closed window.
void TestCheckWindows::enterPressesControlla_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("entry");
    QTest::newRow("codice fiscale") << Window::CodFisc << "RSSMRA85T10A562S";
    QTest::newRow("partita IVA") << Window::PartitaIva << "12345670587";
    QTest::newRow("carta") << Window::Carta << "4111111111111111";
    QTest::newRow("IBAN") << Window::Iban << "IT60X0542811101000000123456";
}

// Enter in the box is a press of "Controlla": the verdict, then the window closes.
void TestCheckWindows::enterPressesControlla()
{
    QFETCH(Window, which);
    QFETCH(QString, entry);
    Messages::Recorder recorder;
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    // Showing the window puts focus in the entry box; the Return below is sent to the box, and
    // this line checks that the box is where the user would be typing.
    QCOMPARE(QApplication::focusWidget(), window->box()); // where showing puts it
    window->box()->setText(entry);
    // Return in the box acts as a press of Controlla, so the verdict message appears and the
    // window closes.
    QTest::keyClick(window->box(), Qt::Key_Return);
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Kind::Information);
    QVERIFY(!window->isVisible());
    // The entry is still readable after the close, because the window is only hidden and the
    // unique_ptr still owns it.
    QCOMPARE(window->box()->text(), entry);
}

void TestCheckWindows::digitsOnlyBoxes_data()
{
    QTest::addColumn<Window>("which");
    QTest::newRow("partita IVA") << Window::PartitaIva;
    QTest::newRow("carta") << Window::Carta;
}

// Checks that the partita IVA and card boxes take digits only and still handle the usual editing
// keys. typeText sends the characters one at a time, so "1a2 3.4-è" leaves only "1234".
void TestCheckWindows::digitsOnlyBoxes()
{
    QFETCH(Window, which);
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    QLineEdit *box = window->box();
    typeText(box, QStringLiteral("1a2 3.4-è"));
    QCOMPARE(box->text(), QStringLiteral("1234"));

    // AltGr as Windows sends it (Ctrl+Alt with the character), Alt with a letter and blanks
    // type nothing.
    for (const AltGrKey &key : italianAltGrKeys())
        pressAltGr(box, key.key, key.character);
    // Alt with a letter sends the text "s" with the Alt modifier; the box must not take it as a
    // typed character.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->text(), QStringLiteral("1234"));
    // None of the keys above moved the focus, so the editing keys that follow still go to the box.
    QCOMPARE(QApplication::focusWidget(), box);

    // Home and End move, Shift with an arrow and Ctrl+A select.
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("4"));
    QTest::keyClick(box, Qt::Key_End);

    // The arrows, Backspace and Delete edit as usual.
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace); // 1234 -> 124, cursor after 2
    QTest::keyClick(box, Qt::Key_Delete); // -> 12
    QTest::keyClick(box, Qt::Key_Left);
    // After Backspace and Delete the text is "12" with the cursor at the end; Left puts it between
    // 1 and 2, so typing 9 gives "192".
    typeText(box, QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("192"));
    // Right moves the cursor past the last digit, so the 0 is appended to give "1920".
    QTest::keyClick(box, Qt::Key_Right);
    typeText(box, QStringLiteral("0"));
    QCOMPARE(box->text(), QStringLiteral("1920"));

    // The box never takes more than its limit.
    typeText(box, QString(40, QLatin1Char('5')));
    // 40 fives go in after "1920", so the text length equals the limit: 11 for partita IVA, which
    // means seven fives are taken, and 30 for the card.
    QCOMPARE(box->text().size(), TextEntry::typingLimit(box));
}

// Rows for the letter-code boxes: a 17th character is dropped at the 16 limit, a leading blank is
// not kept, lower-case letters turn capital as they are typed, and an accented letter is kept as
// typed, so the IBAN check then gives a Warning.
void TestCheckWindows::codeBoxesTurnCapitalWhileTyping_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("codice fiscale, 17 typed") << Window::CodFisc << "rssmra85t10a562sx"
                                              << "RSSMRA85T10A562S" << Kind::Information;
    QTest::newRow("codice fiscale, blank first") << Window::CodFisc << " rssmra85t10a562s"
                                                 << "RSSMRA85T10A562S" << Kind::Information;
    QTest::newRow("IBAN") << Window::Iban << "it60x0542811101000000123456"
                          << "IT60X0542811101000000123456" << Kind::Information;
    QTest::newRow("IBAN, accent kept") << Window::Iban << "it60x05428111010000001234è6"
                                       << "IT60X05428111010000001234è6" << Kind::Warning;
}

void TestCheckWindows::codeBoxesTurnCapitalWhileTyping()
{
    QFETCH(Window, which);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(Kind, kind);
    Messages::Recorder recorder;
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    typeText(window->box(), typed);
    QCOMPARE(window->box()->text(), shown);
    // Calls the button's handler directly, with no mouse click, to get the verdict on the text
    // exactly as the box now shows it.
    window->btnControllaClick();
    QCOMPARE(recorder.last().kind, kind);
}

// Chiudi hides the window without any message, even when the box holds a valid code that Controlla
// would accept.
void TestCheckWindows::chiudiClosesWithoutMessage()
{
    Messages::Recorder recorder;
    TfrmCodFisc window;
    QVERIFY(showActive(&window));
    window.txtCodFisc()->setText(QStringLiteral("RSSMRA85T10A562S"));
    QTest::mouseClick(button(&window, "btnChiudi"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(recorder.isEmpty());
}

using Opener = void (*)(QWidget *, const QString &);
// Registers the pointer type so that it can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Opener)

void TestCheckWindows::escClosesAndTabMoves_data()
{
    QTest::addColumn<Window>("which");
    QTest::newRow("codice fiscale") << Window::CodFisc;
    QTest::newRow("partita IVA") << Window::PartitaIva;
    QTest::newRow("carta") << Window::Carta;
    QTest::newRow("IBAN") << Window::Iban;
}

// The digit rule of the number boxes governs what is typed, not the window's own keys.
void TestCheckWindows::escClosesAndTabMoves()
{
    // Checks that the focus keys and Esc are handled in the same way in the digit-only boxes as in
    // the others.
    QFETCH(Window, which);
    Messages::Recorder messages;
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    QLineEdit *box = window->box();
    QCOMPARE(QApplication::focusWidget(), box);
    // Digits are accepted by every box, whether digit-only or letter code, so "12" is a valid
    // start in all four rows.
    typeText(box, QStringLiteral("12"));

    // Tab leaves the box and Backtab, sent to whichever widget took the focus, brings it back.
    // Neither key adds anything to the text.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->text(), QStringLiteral("12"));

    // Esc hides the window with the Rejected result and shows no message, the same as Chiudi.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
    QVERIFY(messages.isEmpty());
}

// Each row gives the text put on the clipboard and the text the box must show. Blanks and tabs are
// removed, IBAN letters turn capital, and an IT or it prefix before a VAT number is dropped.
void TestCheckWindows::pastedNumbersArriveWhole_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("IBAN as banks print it")
        << Window::Iban << "IT60 X054 2811 1010 0000 0123 456" << "IT60X0542811101000000123456";
    QTest::newRow("IBAN in lower case with a tab")
        << Window::Iban << "it60 x054\t2811 1010 0000 0123 456" << "IT60X0542811101000000123456";
    QTest::newRow("VAT number after IT") << Window::PartitaIva << "IT 01234560405"
                                         << "01234560405";
    QTest::newRow("VAT number after it") << Window::PartitaIva << "it01234560405"
                                         << "01234560405";
    QTest::newRow("VAT number in groups") << Window::PartitaIva << "012 345 604 05"
                                          << "01234560405";
    QTest::newRow("card in groups") << Window::Carta << "4111 1111 1111 1111"
                                    << "4111111111111111";
    // The limit still holds after the cleaning.
    QTest::newRow("VAT number too long") << Window::PartitaIva << "IT 0123456040599"
                                         << "01234560405";
}

// Pasted with the keyboard's paste shortcut, as a clerk does from a bank's letter.
void TestCheckWindows::pastedNumbersArriveWhole()
{
    QFETCH(Window, which);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    const auto window = make(which);
    QVERIFY(showActive(window.get()));
    QLineEdit *box = window->box();
    // Sets the system clipboard, so the Ctrl+V below pastes exactly this text into the box that
    // has focus.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), shown);

    // The same text dropped onto the box.
    box->clear();
    QMimeData data;
    data.setText(pasted);
    // The line edit accepts a drop only after it has accepted a drag-enter at the same point. The
    // mime data lives on the stack for as long as both events that point to it.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QCOMPARE(box->text(), shown);
}

// Each row gives an opener, the value the editor hands over, the window class that must appear,
// the name of its box and the box's starting text. Hand-over only trims the outer blanks; inner
// blanks and lower case stay as given.
void TestCheckWindows::editorsOpenTheRightWindow_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("boxText");
    const Opener codFisc = CheckWindows::openCodFiscOrPartitaIva;
    QTest::newRow("fiscal code") << codFisc << "RSSMRA85T10A562S"
                                 << "TfrmCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA85T10A562S";
    QTest::newRow("fiscal code, empty") << codFisc << ""
                                        << "TfrmCodFisc"
                                        << "txtCodFisc"
                                        << "";
    // After trimming, the value is 11 digits, so the codice fiscale opener shows the partita IVA
    // window instead.
    QTest::newRow("fiscal code, eleven digits") << codFisc << " 12345670587 "
                                                << "TfrmPartitaIva"
                                                << "txtPartitaIva"
                                                << "12345670587";
    // The dash stops the value from being all digits, so it stays with the codice fiscale window,
    // shown exactly as given.
    QTest::newRow("fiscal code, digits and a dash") << codFisc << "12345-670587"
                                                    << "TfrmCodFisc"
                                                    << "txtCodFisc"
                                                    << "12345-670587";
    QTest::newRow("VAT") << Opener(CheckWindows::openPartitaIva) << "  00743110967"
                         << "TfrmPartitaIva"
                         << "txtPartitaIva"
                         << "00743110967";
    // Only the trailing blank is removed; the blanks between the groups stay, which differs from
    // pasting, where all blanks are removed.
    QTest::newRow("card") << Opener(CheckWindows::openCarta) << "4111 1111 1111 1111 "
                          << "TfrmCarta"
                          << "txtNumero"
                          << "4111 1111 1111 1111";
    QTest::newRow("IBAN") << Opener(CheckWindows::openIban) << " it60x0542811101000000123456"
                          << "TfrmIban"
                          << "txtIban"
                          << "it60x0542811101000000123456";
}

// whenModalOpens runs the lambda once the opener's modal window appears. The lambda records the
// class, the parent and the box text, then clicks Chiudi so the modal loop ends and the opener
// returns.
void TestCheckWindows::editorsOpenTheRightWindow()
{
    QFETCH(Opener, opener);
    QFETCH(QString, value);
    QFETCH(QString, windowClass);
    QFETCH(QString, boxName);
    QFETCH(QString, boxText);
    Messages::Recorder recorder;
    QWidget editor;
    editor.show();

    QString seenClass;
    QString seenText;
    QWidget *seenParent = nullptr;
    whenModalOpens([&](QWidget *modal) {
        QVERIFY(modal);
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        seenParent = modal->parentWidget();
        // If no box has the row's name, seenText stays empty, and the comparison below fails
        // unless the expected text is also empty.
        if (auto *box = modal->findChild<QLineEdit *>(boxName))
            seenText = box->text();
        button(modal, "btnChiudi")->click();
    });
    // Blocks until the modal window closes; the lambda above has already run inside this call.
    opener(&editor, value);

    QCOMPARE(seenClass, windowClass);
    QCOMPARE(seenParent, &editor);
    QCOMPARE(seenText, boxText);
    QVERIFY(recorder.isEmpty());
    // Each opening makes its own window and leaves nothing behind.
    QVERIFY(editor.findChildren<TfrmCheck *>().isEmpty());
}

// A lower-case code handed over by the editor appears as given. Controlla reports on the code in
// capitals, and a wrong-length first attempt keeps the window open for a correction.
void TestCheckWindows::handedOverCodeIsUpperCasedOnlyByControlla()
{
    Messages::Recorder recorder;
    QWidget editor;
    editor.show();
    QString shownBeforeCheck;
    bool openAfterLengthMessage = false;
    whenModalOpens([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmCodFisc *>(modal);
        QVERIFY(window);
        shownBeforeCheck = window->txtCodFisc()->text();
        // A wrong length first: the window stays for a correction.
        window->txtCodFisc()->setText(shownBeforeCheck.left(15));
        // The 15-character code gets the length warning, so the window must still be visible for
        // the second attempt.
        window->btnControllaClick();
        openAfterLengthMessage = window->isVisible();
        window->txtCodFisc()->setText(shownBeforeCheck);
        // The full 16 characters, still in lower case, now get the VALID message, and that verdict
        // closes the window, which ends the opener's modal loop.
        window->btnControllaClick();
    });
    CheckWindows::openCodFiscOrPartitaIva(&editor, QStringLiteral("rssmra85t10a562s"));

    QCOMPARE(shownBeforeCheck, QStringLiteral("rssmra85t10a562s"));
    QVERIFY(openAfterLengthMessage);
    // Two messages in order: the length Warning, then the Information verdict with its exact text.
    QCOMPARE(recorder.shown().size(), 2);
    QCOMPARE(recorder.shown()[0].kind, Kind::Warning);
    QCOMPARE(recorder.shown()[1].kind, Kind::Information);
    QCOMPARE(recorder.shown()[1].text, QStringLiteral("Il codice fiscale digitato è VALIDO."));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared. The .moc include supplies the meta-object for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestCheckWindows)
#include "tst_checkwindows.moc"
