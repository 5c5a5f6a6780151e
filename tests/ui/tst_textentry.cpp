#include "TestSupport.h"

#include "ui/TextEntry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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
};

namespace {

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
        button->setDefault(true);
        layout->addWidget(button);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QList<QWidget *> order() const { return {boxes.cbegin(), boxes.cend()}; }
};

} // namespace

void TestTextEntry::enterWalksTheOrderAndWraps()
{
    Form form(4);
    // An order that is not the layout order.
    QList<QWidget *> order {form.boxes[2], form.boxes[0], form.boxes[3], form.boxes[1]};
    TextEntry::installEnterOrder(order);
    int clicks = 0;
    connect(form.button, &QPushButton::clicked, [&] { ++clicks; });

    order.first()->setFocus();
    QTRY_VERIFY(order.first()->hasFocus());
    for (int step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), step % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
    }
    QCOMPARE(clicks, 0); // Enter never reaches the default button
}

void TestTextEntry::enterSkipsDisabledBoxes()
{
    Form form(3);
    TextEntry::installEnterOrder(form.order());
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
    typeText(box, QStringLiteral(" ab1è"));
    QCOMPARE(box->text(), QStringLiteral("AB1è"));
    // Typing in the middle keeps the cursor in its place.
    box->setCursorPosition(1);
    typeText(box, QStringLiteral("x"));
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
    QCOMPARE(box->text(), QStringLiteral("mario@esempio.it"));
}

void TestTextEntry::digitsOnlyKeys()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::digitsOnlyKeys(box, TextEntry::DigitKeys::NonTypingKeysPass);
    box->setFocus();
    typeText(box, QStringLiteral("12a-3 è4"));
    QCOMPARE(box->text(), QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("12"));
    // Pasting is not a key: only its digits get in.
    box->insert(QStringLiteral("x9-8"));
    QCOMPARE(box->text(), QStringLiteral("1298"));

    QVERIFY(TextEntry::isAllDigits(QStringLiteral("0123")));
    QVERIFY(!TextEntry::isAllDigits(QString()));
    QVERIFY(!TextEntry::isAllDigits(QStringLiteral("12 3")));
    QVERIFY(!TextEntry::isAllDigits(QStringLiteral("١٢"))); // other scripts' digits
}

void TestTextEntry::typingLimitCutsTypingOnly()
{
    Form form(1);
    QLineEdit *box = form.boxes[0];
    TextEntry::limitTyping(box, 5);
    TextEntry::upperCaseWhileTyping(box);
    QCOMPARE(TextEntry::typingLimit(box), 5);
    QCOMPARE(box->maxLength(), 32767); // no cutting limit on the box itself
    box->setFocus();

    // Keys: what does not fit is dropped, the rewrite still applies.
    typeText(box, QStringLiteral("abcdefg"));
    QCOMPARE(box->text(), QStringLiteral("ABCDE"));

    // Paste in the middle: only what fits goes in, at the cursor.
    box->setText(QStringLiteral("AB"));
    box->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("xyzw"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("AXYZB"));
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
    QCOMPARE(box->text(), handed);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), handed.left(15));
}

void TestTextEntry::digitKeyPolicy_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("nonTypingPass"); // the driver editor's exception
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << "7" << none << true << true;
    QTest::newRow("keypad digit") << int(Qt::Key_3) << "3" << int(Qt::KeypadModifier) << true
                                  << true;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << none << false << false;
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << none << false << false;
    QTest::newRow("accented") << int(Qt::Key_unknown) << "è" << none << false << false;
    QTest::newRow("other script digit") << int(Qt::Key_unknown) << "٣" << none << false << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << none << true << true;
    QTest::newRow("delete") << int(Qt::Key_Delete) << "" << none << true << true;
    QTest::newRow("left") << int(Qt::Key_Left) << "" << none << true << true;
    QTest::newRow("right") << int(Qt::Key_Right) << "" << none << true << true;
    QTest::newRow("enter, left to the window")
        << int(Qt::Key_Return) << "\r" << none << true << true;
    QTest::newRow("home") << int(Qt::Key_Home) << "" << none << false << true;
    QTest::newRow("up") << int(Qt::Key_Up) << "" << none << false << true;
    // Keys of the window, not of the box.
    QTest::newRow("tab") << int(Qt::Key_Tab) << "\t" << none << true << true;
    QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << "" << int(Qt::ShiftModifier) << true
                               << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << none << true << true;
    QTest::newRow("paste") << int(Qt::Key_V) << "\x16" << ctrl << true << true;
    QTest::newRow("cut") << int(Qt::Key_X) << "\x18" << ctrl << false << true;
    QTest::newRow("ctrl+digit") << int(Qt::Key_1) << "1" << ctrl << false << true;
}

void TestTextEntry::digitKeyPolicy()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(bool, strict);
    QFETCH(bool, nonTypingPass);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(TextEntry::digitKeyPasses(event, TextEntry::DigitKeys::Strict), strict);
    QCOMPARE(
        TextEntry::digitKeyPasses(event, TextEntry::DigitKeys::NonTypingKeysPass), nonTypingPass);
}

enum class BoxKind { Free, Code, CardDigits, VatDigits, CheckDigits };
Q_DECLARE_METATYPE(BoxKind)

void TestTextEntry::pastedTextIsOneLine_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const BoxKind free = BoxKind::Free;
    QTest::newRow("CR LF, NUL") << free << QStringLiteral("Rossi\r\nMario\0X") << "Rossi MarioX";
    QTest::newRow("LF, CR alone") << free << "Via Roma 1\n00100\rRoma"
                                  << "Via Roma 1 00100 Roma";
    QTest::newRow("two breaks, two blanks") << free << "a\n\nb"
                                            << "a  b";
    QTest::newRow("Unicode line breaks")
        << free << QString::fromUtf16(u"a\u2028b\u2029c\u0085d") << "a b c d";
    QTest::newRow("tab, escape, DEL, C1") << free
                                          << QString::fromUtf16(u"a\tb\x1B[0mc\x7F"
                                                                u"d\x90"
                                                                u"e")
                                          << "ab[0mcde";
    QTest::newRow("nothing to clean")
        << free << QString::fromUtf16(u"Città è €") << QString::fromUtf16(u"Città è €");
    QTest::newRow("code trimmed after")
        << BoxKind::Code << QStringLiteral("\r\nab12\0cd\n") << "AB12CD";
    // Digit boxes: the box's own cleaning first, then only the digits.
    QTest::newRow("card with letters") << BoxKind::CardDigits << "n. 4111 1111-1111 1111\r\n"
                                       << "4111111111111111";
    QTest::newRow("VAT after IT") << BoxKind::VatDigits << "IT 01234\n560405"
                                  << "01234560405";
    QTest::newRow("VAT, letters inside") << BoxKind::VatDigits << "0123a4560405"
                                         << "01234560405";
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
    TextEntry::storableOnly(box);
    switch (kind) {
    case BoxKind::Free:
        break;
    case BoxKind::Code:
        TextEntry::upperCaseWhileTyping(box);
        break;
    case BoxKind::CardDigits:
        TextEntry::cleanPasted(box, PastedText::Rule::WithoutBlanks);
        TextEntry::digitsOnlyKeys(box, TextEntry::DigitKeys::NonTypingKeysPass);
        break;
    case BoxKind::VatDigits:
        TextEntry::cleanPasted(box, PastedText::Rule::VatNumber);
        TextEntry::digitsOnlyKeys(box, TextEntry::DigitKeys::NonTypingKeysPass);
        break;
    case BoxKind::CheckDigits:
        TextEntry::limitTyping(box, 11);
        TextEntry::digitsOnlyKeys(box, TextEntry::DigitKeys::Strict);
        break;
    }
    box->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), shown);

    // Dropped or inserted by an input method, the same text is cleaned the same way.
    box->clear();
    box->insert(pasted);
    QCOMPARE(box->text(), shown);
}

QTEST_MAIN(TestTextEntry)
#include "tst_textentry.moc"
