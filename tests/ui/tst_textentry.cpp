/*
 * Drives real QLineEdit boxes in a shown window through the TextEntry helpers that shape them,
 * using synthetic key clicks, clipboard pastes and direct insert calls, then checks the resulting
 * text, cursor and focus. A Form builds a window of named boxes plus a default OK button, shows it
 * and makes it active so that key clicks reach the focused box. Each case installs one or more
 * TextEntry behaviours on a box before giving it focus and typing, and several stack behaviours to
 * check that they combine. Table-driven cases feed TextEntry's plain functions directly, such as
 * the upper-casing and the digit key policy. The last case hands raw X event bytes to TypeAhead's
 * native filter and checks which window each key event ends up addressed to.
 */
#include "TestSupport.h"

#include "ui/TextEntry.h"
#include "ui/TypeAhead.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>

class TestTextEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterWalksTheOrderAndWraps();
    void enterSkipsDisabledBoxes();
    void upperCaseCode_data();
    void upperCaseCode();
    void upperCaseWhileTyping();
    void trimWhileTyping();
    void digitsOnlyKeys();
    void typingLimitCutsTypingOnly();
    void digitKeyPolicy_data();
    void digitKeyPolicy();
    void pastedTextIsOneLine_data();
    void pastedTextIsOneLine();
    void altLettersNeverType();
    void keysTypedAheadGoToTheNewWindow();
};

namespace {

// The window owns every box and the button through Qt parenting, so all of them go when the Form
// leaves scope; boxes keeps them in layout order.
struct Form
{
    QWidget window;
    QList<QLineEdit *> boxes;
    QPushButton *button = nullptr;

    explicit Form(int count)
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < count; ++i) {
            auto *box = new QLineEdit(&window);
            box->setObjectName(QStringLiteral("txt%1").arg(i));
            layout->addWidget(box);
            boxes.append(box);
        }
        button = new QPushButton(QStringLiteral("OK"), &window);
        // A default button gives Enter something to click, which lets enterWalksTheOrderAndWraps
        // show that the installed order consumes the key.
        button->setDefault(true);
        layout->addWidget(button);
        window.show();
        // Focus only becomes real in the active window, which the QTRY_VERIFY calls after setFocus
        // wait for.
        QApplication::setActiveWindow(&window);
    }

    // The boxes as QWidget pointers in layout order, the form installEnterOrder takes.
    QList<QWidget *> order() const { return {boxes.cbegin(), boxes.cend()}; }
};

} // namespace

void TestTextEntry::enterWalksTheOrderAndWraps()
{
    Form form(4);
    // An order that is not the layout order.
    QList<QWidget *> order {form.boxes[2], form.boxes[0], form.boxes[3], form.boxes[1]};
    // Enter moves focus to the next widget in this list and from the last one back to the first.
    TextEntry::installEnterOrder(order);
    int clicks = 0;
    connect(form.button, &QPushButton::clicked, [&] { ++clicks; });

    order.first()->setFocus();
    QTRY_VERIFY(order.first()->hasFocus());
    for (int step = 1; step <= order.size(); ++step) {
        // Return and Enter alternate so both keys are covered; step runs 1 to 4, so the fourth
        // press wraps focus to order[4 % 4], the first box.
        QTest::keyClick(QApplication::focusWidget(), step % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
    }
    QCOMPARE(clicks, 0); // Enter never reaches the default button
}

void TestTextEntry::enterSkipsDisabledBoxes()
{
    Form form(3);
    TextEntry::installEnterOrder(form.order());
    // Disabling box 1 after the order is installed shows the skip is decided when Enter is
    // pressed, not when the order is set.
    form.boxes[1]->setEnabled(false);
    form.boxes[0]->setFocus();
    QTRY_VERIFY(form.boxes[0]->hasFocus());
    QTest::keyClick(form.boxes[0], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.boxes[2]);
}

void TestTextEntry::upperCaseCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Only a-z are raised and blanks at both ends are trimmed, while the blank inside, "à", "è",
    // "ß", "ø" and "-" are left as they are.
    QTest::newRow("letters") << "rssmra80a01h501u"
                             << "RSSMRA80A01H501U";
    QTest::newRow("blanks around") << "  ab 12 "
                                   << "AB 12";
    QTest::newRow("accents stay") << "àbè"
                                  << "àBè";
    QTest::newRow("other letters stay") << "ßø-x"
                                        << "ßø-X";
}

void TestTextEntry::upperCaseCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(TextEntry::upperCaseCode(typed), shown);
}

void TestTextEntry::upperCaseWhileTyping()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::upperCaseWhileTyping(box);
    box->setFocus();
    // The leading blank is trimmed, "ab" is raised and "è" is kept.
    typeText(box, QStringLiteral(" ab1è"));
    QCOMPARE(box->text(), QStringLiteral("AB1è"));
    // Typing in the middle keeps the cursor in its place.
    box->setCursorPosition(1);
    typeText(box, QStringLiteral("x"));
    // Inserting "x" at position 1 gives "AXB1è", and the cursor lands after the new letter at 2
    // rather than at the end of the rewritten text.
    QCOMPARE(box->text(), QStringLiteral("AXB1è"));
    QCOMPARE(box->cursorPosition(), 2);
    // Text set by the program is not rewritten.
    box->setText(QStringLiteral("abc"));
    QCOMPARE(box->text(), QStringLiteral("abc"));
}

void TestTextEntry::trimWhileTyping()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::trimWhileTyping(box);
    box->setFocus();
    typeText(box, QStringLiteral(" mario@esempio.it "));
    // Blanks at both ends are removed as they are typed.
    QCOMPARE(box->text(), QStringLiteral("mario@esempio.it"));
}

void TestTextEntry::digitsOnlyKeys()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::digitsOnlyKeys(box);
    box->setFocus();
    typeText(box, QStringLiteral("12a-3 è4"));
    // Of "12a-3 è4" only the digits 1, 2, 3 and 4 get through.
    QCOMPARE(box->text(), QStringLiteral("1234"));
    // AltGr as Windows sends it, and Alt with a letter, type nothing.
    for (const AltGrKey &key : italianAltGrKeys())
        pressAltGr(box, key.key, key.character);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    QCOMPARE(box->text(), QStringLiteral("1234"));
    // Home, End, Shift with the arrows and select all move and select.
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(box->cursorPosition(), 0);
    // From position 0, Shift+Right selects just the first digit.
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->cursorPosition(), 4);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("1234"));
    // Right collapses the selection to the end (4), Backspace removes "4", Left moves to 2 and
    // Delete removes "3", leaving "12".
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("12"));
    // Pasting is not a key: only its digits get in.
    box->insert(QStringLiteral("x9-8"));
    // The insert lands at the cursor, the end of "12", with "x" and "-" dropped.
    QCOMPARE(box->text(), QStringLiteral("1298"));

    QVERIFY(TextEntry::isAllDigits(QStringLiteral("0123")));
    QVERIFY(!TextEntry::isAllDigits(QString()));
    QVERIFY(!TextEntry::isAllDigits(QStringLiteral("12 3")));
    // Only ASCII 0-9 count; an empty string is not all digits.
    QVERIFY(!TextEntry::isAllDigits(QStringLiteral("١٢"))); // other scripts' digits
}

void TestTextEntry::typingLimitCutsTypingOnly()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    // The typing limit is kept apart from maxLength, which stays at QLineEdit's default of 32767,
    // so text set by the program is never cut.
    TextEntry::limitTyping(box, 5);
    TextEntry::upperCaseWhileTyping(box);
    QCOMPARE(TextEntry::typingLimit(box), 5);
    QCOMPARE(box->maxLength(), 32767); // no cutting limit on the box itself
    box->setFocus();

    // Keys: what does not fit is dropped, the rewrite still applies.
    typeText(box, QStringLiteral("abcdefg"));
    // Of seven keys five fit; "fg" is dropped and the upper-casing still applies to what fits.
    QCOMPARE(box->text(), QStringLiteral("ABCDE"));

    // Paste in the middle: only what fits goes in, at the cursor.
    box->setText(QStringLiteral("AB"));
    box->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("xyzw"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("AXYZB"));
    // "AB" under a limit of 5 leaves room for 3, so "xyzw" is cut to "xyz", raised and placed at
    // the cursor, which ends after it at 4.
    QCOMPARE(box->cursorPosition(), 4);

    // A selection replaced by a longer paste keeps the room the selection freed.
    box->setSelection(1, 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("A12ZB"));

    // Text the program sets is shown whole, and the user may shorten it, never lengthen it.
    const QString handed = QStringLiteral("1234567890123456");
    TextEntry::setWholeText(box, handed);
    QCOMPARE(box->text(), handed);
    box->setCursorPosition(int(handed.size()));
    typeText(box, QStringLiteral("9"));
    // The 16 characters already exceed the limit of 5, so the typed "9" is dropped while Backspace
    // still shortens the text to 15.
    QCOMPARE(box->text(), handed);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), handed.left(15));
}

void TestTextEntry::digitKeyPolicy_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("passes");
    // Modifiers are stored as int for the table column and turned back into Qt::KeyboardModifiers
    // in digitKeyPolicy.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int altGr = Qt::ControlModifier | Qt::AltModifier; // as Windows reports it
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << none << true;
    QTest::newRow("keypad digit") << int(Qt::Key_3) << "3" << int(Qt::KeypadModifier) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << none << false;
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << none << false;
    // With Key_unknown the key code says nothing, so the verdict rests on the event text.
    QTest::newRow("accented") << int(Qt::Key_unknown) << "è" << none << false;
    QTest::newRow("other script digit") << int(Qt::Key_unknown) << "٣" << none << false;
    // Held keys: the character decides, not the modifiers.
    QTest::newRow("AltGr+ò: @") << int(Qt::Key_At) << "@" << altGr << false;
    QTest::newRow("AltGr+E: euro") << 0x20AC << "€" << altGr << false;
    QTest::newRow("AltGr+è: [") << int(Qt::Key_BracketLeft) << "[" << altGr << false;
    QTest::newRow("Ctrl+Alt+letter") << int(Qt::Key_Q) << "q" << altGr << false;
    QTest::newRow("Alt+letter") << int(Qt::Key_S) << "s" << alt << false;
    QTest::newRow("Alt+digit") << int(Qt::Key_1) << "1" << alt << false;
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << "1" << ctrl << false;
    QTest::newRow("AltGr+digit") << int(Qt::Key_2) << "2" << altGr << false;
    // A modifier pressed alone carries no text and passes.
    QTest::newRow("lone Ctrl") << int(Qt::Key_Control) << "" << ctrl << true;
    QTest::newRow("lone AltGr") << int(Qt::Key_Alt) << "" << altGr << true;
    // Keys that type nothing.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << none << true;
    QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << none << true;
    QTest::newRow("left") << int(Qt::Key_Left) << "" << none << true;
    QTest::newRow("shift+right") << int(Qt::Key_Right) << "" << int(Qt::ShiftModifier) << true;
    QTest::newRow("home") << int(Qt::Key_Home) << "" << none << true;
    QTest::newRow("end") << int(Qt::Key_End) << "" << none << true;
    // Ctrl+A passes whether the event text is the control character or the plain letter.
    QTest::newRow("select all") << int(Qt::Key_A) << "\x01" << ctrl << true;
    QTest::newRow("select all with its letter") << int(Qt::Key_A) << "a" << ctrl << true;
    QTest::newRow("paste") << int(Qt::Key_V) << "\x16" << ctrl << true;
    QTest::newRow("cut") << int(Qt::Key_X) << "\x18" << ctrl << true;
    // Keys of the window, not of the box.
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << none << true;
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << none << true;
    QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << "" << int(Qt::ShiftModifier) << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << none << true;
}

void TestTextEntry::digitKeyPolicy()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(bool, passes);
    // The event is built on the stack and judged by digitKeyPasses with no widget involved.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(TextEntry::digitKeyPasses(event), passes);
}

void TestTextEntry::altLettersNeverType()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::noAltLetters(box);
    box->setFocus();
    typeText(box, QStringLiteral("a"));
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    // Alt with a letter key types nothing, whatever character the event carries.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_E, QString(QChar(0xE8)), Qt::AltModifier);
    QCOMPARE(box->text(), QStringLiteral("a"));
    // AltGr still types what the layout gives it: an e-mail address needs its "@".
    pressAltGr(box, Qt::Key_At, QStringLiteral("@"));
    QCOMPARE(box->text(), QStringLiteral("a@"));
}

void TestTextEntry::keysTypedAheadGoToTheNewWindow()
{
#ifdef Q_OS_WIN
    QSKIP("Windows hands typed-ahead keys to the new window itself");
#endif
    QWidget below;
    QWidget window;
    // window is the one TypeAhead steers keys to, while below stands for the window the system
    // addressed them to.
    TypeAhead ahead(&window);
    window.show();
    // X protocol events as they arrive: type, detail, sequence, time, root, event window.
    const auto event = [&](unsigned char type) {
        // An X event is 32 bytes; the type goes in byte 0 and the event window at offset 12, after
        // 1 + 1 + 2 + 4 + 4 bytes for type, detail, sequence, time and root.
        QByteArray bytes(32, '\0');
        bytes[0] = char(type);
        const quint32 to = quint32(below.winId());
        std::memcpy(bytes.data() + 12, &to, sizeof to);
        return bytes;
    };
    const auto windowOf = [](const QByteArray &bytes) {
        quint32 to = 0;
        std::memcpy(&to, bytes.constData() + 12, sizeof to);
        return to;
    };
    const QByteArray xcb("xcb_generic_event_t");
    // 0x80 is the X flag set on events sent by another client; the filter must rewrite those too.
    for (const unsigned char key : {2, 3, 2 | 0x80}) { // press, release, one sent by a client
        QByteArray bytes = event(key);
        // The filter returns false so Qt still handles the event, but it has rewritten the event
        // window in place to the new window.
        QVERIFY(!ahead.nativeEventFilter(xcb, bytes.data(), nullptr));
        QCOMPARE(windowOf(bytes), quint32(window.winId()));
    }
    QByteArray click = event(4); // a button press stays where it was
    ahead.nativeEventFilter(xcb, click.data(), nullptr);
    QCOMPARE(windowOf(click), quint32(below.winId()));
    // Once the window has gone, keys go where the system sends them.
    window.hide();
    QByteArray key = event(2);
    ahead.nativeEventFilter(xcb, key.data(), nullptr);
    QCOMPARE(windowOf(key), quint32(below.winId()));
}

// Chooses which TextEntry setup pastedTextIsOneLine adds on top of storableOnly.
enum class BoxKind { Free, Code, CardDigits, VatDigits, CheckDigits };
// Lets a QTest column hold BoxKind values.
Q_DECLARE_METATYPE(BoxKind)

void TestTextEntry::pastedTextIsOneLine_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const BoxKind free = BoxKind::Free;
    // QStringLiteral keeps the full literal length, so the string still holds the NUL and "X"; CR
    // LF becomes one blank and the NUL is dropped.
    QTest::newRow("CR LF, NUL") << free << QStringLiteral("Rossi\r\nMario\0X") << "Rossi MarioX";
    // LF and a lone CR each become one blank.
    QTest::newRow("LF, CR alone") << free << "Via Roma 1\n00100\rRoma"
                                  << "Via Roma 1 00100 Roma";
    // Breaks are not merged: each one becomes its own blank.
    QTest::newRow("two breaks, two blanks") << free << "a\n\nb"
                                            << "a  b";
    QTest::newRow("Unicode line breaks")
        << free << QString::fromUtf16(u"a\u2028b\u2029c\u0085d") << "a b c d";
    // The literal is split after "\x7F" and "\x90" so that "d" and "e" are not read as further hex
    // digits; tab, escape, DEL and the C1 character are dropped, not blanked, while the printable
    // "[0m" stays.
    QTest::newRow("tab, escape, DEL, C1") << free
                                          << QString::fromUtf16(u"a\tb\x1B[0mc\x7F"
                                                                u"d\x90"
                                                                u"e")
                                          << "ab[0mcde";
    QTest::newRow("nothing to clean")
        << free << QString::fromUtf16(u"Città è €") << QString::fromUtf16(u"Città è €");
    // The breaks at the ends become blanks that the trim removes, the NUL is dropped and the
    // letters raised.
    QTest::newRow("code trimmed after")
        << BoxKind::Code << QStringLiteral("\r\nab12\0cd\n") << "AB12CD";
    // Digit boxes: the box's own cleaning first, then only the digits.
    QTest::newRow("card with letters") << BoxKind::CardDigits << "n. 4111 1111-1111 1111\r\n"
                                       << "4111111111111111";
    // The break becomes a blank and then, with "IT", goes to the digit filter, leaving the eleven
    // digits.
    QTest::newRow("VAT after IT") << BoxKind::VatDigits << "IT 01234\n560405"
                                  << "01234560405";
    QTest::newRow("VAT, letters inside") << BoxKind::VatDigits << "0123a4560405"
                                         << "01234560405";
    // The eleven digits left exactly fill the typing limit of 11, so none is cut.
    QTest::newRow("check window digits") << BoxKind::CheckDigits << "P.IVA 0123-4560-405"
                                         << "01234560405";
    QTest::newRow("no digits at all") << BoxKind::CheckDigits << "Rossi\r\nMario"
                                      << "";
}

void TestTextEntry::pastedTextIsOneLine()
{
    QFETCH(BoxKind, kind);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    Form form(1);
    QLineEdit *box = form.boxes[0];
    // Every kind starts from the one-line cleaning; the switch only adds behaviours on top.
    TextEntry::storableOnly(box);
    switch (kind) {
    case BoxKind::Free:
        break;
    case BoxKind::Code:
        TextEntry::upperCaseWhileTyping(box);
        break;
    case BoxKind::CardDigits:
        TextEntry::cleanPasted(box, PastedText::Rule::WithoutBlanks);
        TextEntry::digitsOnlyKeys(box);
        break;
    case BoxKind::VatDigits:
        TextEntry::cleanPasted(box, PastedText::Rule::VatNumber);
        TextEntry::digitsOnlyKeys(box);
        break;
    case BoxKind::CheckDigits:
        TextEntry::limitTyping(box, 11);
        TextEntry::digitsOnlyKeys(box);
        break;
    }
    box->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V goes through the key path; the insert call below takes the direct path.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), shown);

    // Dropped or inserted by an input method, the same text is cleaned the same way.
    box->clear();
    box->insert(pasted);
    QCOMPARE(box->text(), shown);
}

// Creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestTextEntry)
#include "tst_textentry.moc"
