/*
 * Drives the driver editor through EditorFixture, with real key, paste and mouse events. It covers
 * the per-box typing and paste filters, the shortcuts that must act exactly as clicks on their
 * command pictures, and Alt and AltGr handling. It also covers the province list, the box limits
 * measured against the record's field sizes, Enter and Tab order, and the focus highlight frames.
 * The last areas are the mailto link, the captions and hints, and the check buttons that open
 * their own windows. Most tests build a fresh fixture, make it the active window, put the focus in
 * a box and compare what the box then shows.
 */
#include "DriverTestSupport.h"

#include "CommandOutcome.h"

#include "desktop/TMisc.h"
#include "drivers/DriverCard.h"
#include "drivers/DriverCommands.h"
#include "drivers/ProvinceBox.h"
#include "ui/CommandPicture.h"
#include "ui/TextEntry.h"

#include <QClipboard>
#include <QDialog>
#include <QEnterEvent>
#include <QFrame>
#include <QPlainTextEdit>

namespace {

// The 26 boxes in the order Enter walks them. capacitiesMatchTheRecord checks that the card
// mapping's box list is this same list, and each box's highlight frame is named by swapping "txt"
// for "eff".
const QStringList EnterOrder = {
    "txtConducente",
    "txtPatenti",
    "txtRecapito",
    "txtVia",
    "txtCap",
    "txtCitta",
    "txtProv",
    "txtCompensi",
    "txtTelCasa",
    "txtTelUff",
    "txtTelCel",
    "txtFax",
    "txtEmail",
    "txtCodFisc",
    "txtCarta",
    "txtScadeCarta",
    "txtPartitaIva",
    "txtIban",
    "txtVeicolo",
    "txtMarca",
    "txtModello",
    "txtColore",
    "txtAlimentazione",
    "txtTarga",
    "txtProgramma",
    "txtNote",
};

// The province box is a combo, so its current text is read. Any other name is read as the
// fixture's line edit.
QString textOf(const EditorFixture &f, const QString &name)
{
    if (auto *combo = f.editor.findChild<QComboBox *>(name))
        return combo->currentText();
    return f.box(name)->text();
}

} // namespace

class TestDriverFields : public QObject
{
    Q_OBJECT

private slots:
    void typingRules_data();
    void typingRules();
    void digitBoxesStillEdit_data();
    void digitBoxesStillEdit();
    void shortcutsDoWhatAClickDoes_data();
    void shortcutsDoWhatAClickDoes();
    void altLettersTypeNothing();
    void foreignLettersAreStoredPlain();
    void vatBoxClearsNonDigitsOnLeaving_data();
    void vatBoxClearsNonDigitsOnLeaving();
    void pastedNumbersArriveWhole_data();
    void pastedNumbersArriveWhole();
    void provinceBoxListAndRules();
    void capacitiesMatchTheRecord();
    void enterAndTabOrder();
    void highlightShowsOnlyBehindFocusedBox();
    void emailButtonOpensMailto_data();
    void emailButtonOpensMailto();
    void commandsCaptionsAndHints();
    void checkButtonsOpenTheirWindow_data();
    void checkButtonsOpenTheirWindow();
    void guidaShowsDriverTopic();
};

// Plate and province are typed into capitals. Blanks typed into the plate and the IBAN are
// dropped. The fiscal code is capitalised, but the accented letter stays lower case. Of "4111
// abc-1111" the card box keeps only the eight digits. The VAT box stops at 11 digits, and a free
// box such as the town keeps blanks and case.
void TestDriverFields::typingRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plate in capitals") << "txtTarga"
                                       << "ab123cd"
                                       << "AB123CD";
    QTest::newRow("province in capitals") << "txtProv"
                                          << "rm"
                                          << "RM";
    QTest::newRow("plate loses a blank typed at its end") << "txtTarga"
                                                          << "ab 12"
                                                          << "AB12";
    QTest::newRow("fiscal code keeps accents") << "txtCodFisc"
                                               << "rssmrà"
                                               << "RSSMRà";
    QTest::newRow("IBAN loses typed group blanks") << "txtIban"
                                                   << "it60 x054 2811"
                                                   << "IT60X0542811";
    QTest::newRow("e-mail keeps case, loses end blank") << "txtEmail"
                                                        << "Mario.Rossi@Example.it "
                                                        << "Mario.Rossi@Example.it";
    QTest::newRow("PEC loses leading blank") << "txtFax"
                                             << " pec@ncc.it"
                                             << "pec@ncc.it";
    QTest::newRow("card refuses letters") << "txtCarta"
                                          << "4111 abc-1111"
                                          << "41111111";
    QTest::newRow("VAT refuses twelfth digit") << "txtPartitaIva"
                                               << "0123456789012"
                                               << "01234567890";
    QTest::newRow("free box keeps everything") << "txtCitta"
                                               << " forlì "
                                               << " forlì ";
}

void TestDriverFields::typingRules()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    EditorFixture f;
    QVERIFY(f.showActive());
    QWidget *target = f.child<QWidget>(box);
    target->setFocus();
    // typeText sends one key event per character, so the per-keystroke filters apply, unlike
    // setText.
    typeText(target, typed);
    QCOMPARE(textOf(f, box), shown);
}

void TestDriverFields::digitBoxesStillEdit_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("card") << "txtCarta";
    QTest::newRow("VAT") << "txtPartitaIva";
}

// Editing keys still work in the digit boxes. Typing "1234" then Backspace leaves "123". Home and
// Delete leave "23". Right puts the cursor after the 2. The "x" is refused and the "9" is
// inserted, which gives "293".
void TestDriverFields::digitBoxesStillEdit()
{
    QFETCH(QString, box);
    EditorFixture f;
    QVERIFY(f.showActive());
    QLineEdit *digits = f.box(box);
    digits->setFocus();
    typeText(digits, QStringLiteral("1234"));
    pressKey(digits, Qt::Key_Backspace);
    pressKey(digits, Qt::Key_Home);
    pressKey(digits, Qt::Key_Delete);
    pressKey(digits, Qt::Key_Right);
    typeText(digits, QStringLiteral("x9"));
    QCOMPARE(digits->text(), QStringLiteral("293"));

    // AltGr as Windows sends it (Ctrl+Alt with the character) and Alt with a letter type
    // nothing: the card was once saved as "4111@".
    pressKey(digits, Qt::Key_End);
    // Every Italian AltGr key, and then Alt+S, must leave "293" unchanged.
    for (const AltGrKey &key : italianAltGrKeys())
        pressAltGr(digits, key.key, key.character);
    QTest::sendKeyEvent(QTest::Click, digits, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    QCOMPARE(digits->text(), QStringLiteral("293"));

    // Select all, then a digit, replaces a prefilled number.
    QTest::keyClick(digits, Qt::Key_A, Qt::ControlModifier);
    typeText(digits, QStringLiteral("7"));
    QCOMPARE(digits->text(), QStringLiteral("7"));
}

namespace {

// What a command did: the position it left, the messages it showed, the window it opened.
// Runs `trigger` on three stored cards with the second on screen and the focus in `box`;
// any window the command opens is closed at once.
CommandOutcome runOn(
    const QString &box, const QString &command, const std::function<void(EditorFixture &)> &trigger)
{
    // Three drivers are stored after the fixture exists. Clicking first and then next puts the
    // second card on screen, so both the back and the forward commands have somewhere to go.
    EditorFixture f;
    storeDrivers(3);
    // A window that is not active only logs a warning here, and the command is still observed.
    if (!f.showActive())
        qWarning("editor window not active");
    f.click(QStringLiteral("cmdPrimo"));
    f.click(QStringLiteral("cmdAvanti"));
    // Messages from the navigation are cleared, so the outcome holds only what the command itself
    // showed.
    f.messages.clear();
    f.child<QWidget>(box)->setFocus();
    return observeCommand(&f.editor, command, f.messages, [&] { trigger(f); });
}

} // namespace

void TestDriverFields::shortcutsDoWhatAClickDoes_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("keyText"); // as the tooltip ends
    QTest::addColumn<QString>("box"); // where the focus is

    QTest::newRow("Ctrl+N Nuovo") << (Qt::CTRL | Qt::Key_N) << "cmdNuovo"
                                  << "Ctrl+N"
                                  << "txtConducente";
    QTest::newRow("Ctrl+D Duplica") << (Qt::CTRL | Qt::Key_D) << "cmdDuplica"
                                    << "Ctrl+D"
                                    << "txtNote";
    QTest::newRow("Ctrl+S Salva") << (Qt::CTRL | Qt::Key_S) << "cmdSalva"
                                  << "Ctrl+S"
                                  << "txtCarta"; // a digit box
    QTest::newRow("Ctrl+F Trova") << (Qt::CTRL | Qt::Key_F) << "cmdTrova"
                                  << "Ctrl+F"
                                  << "txtPartitaIva";
    QTest::newRow("Ctrl+P Stampa") << (Qt::CTRL | Qt::Key_P) << "cmdStampa"
                                   << "Ctrl+P"
                                   << "txtEmail";
    QTest::newRow("Ctrl+E Esporta") << (Qt::CTRL | Qt::Key_E) << "cmdEsporta"
                                    << "Ctrl+E"
                                    << "txtIban";
    QTest::newRow("Page Up") << QKeyCombination(Qt::Key_PageUp) << "cmdIndietro"
                             << "Pag Su"
                             << "txtProv"; // the province list does not take it
    QTest::newRow("Page Down") << QKeyCombination(Qt::Key_PageDown) << "cmdAvanti"
                               << "Pag Giù"
                               << "txtTarga";
    QTest::newRow("Ctrl+Page Up") << (Qt::CTRL | Qt::Key_PageUp) << "cmdPrimo"
                                  << "Ctrl+Pag Su"
                                  << "txtCitta";
    QTest::newRow("Ctrl+Page Down") << (Qt::CTRL | Qt::Key_PageDown) << "cmdUltimo"
                                    << "Ctrl+Pag Giù"
                                    << "txtModello";
    QTest::newRow("F1 Guida") << QKeyCombination(Qt::Key_F1) << "cmdGuida"
                              << "F1"
                              << "txtProgramma";
    QTest::newRow("Ctrl+G Allega file") << (Qt::CTRL | Qt::Key_G) << "cmdFile"
                                        << "Ctrl+G"
                                        << "txtCodFisc";
}

// Each shortcut clicks its picture: the same handler, guards, messages and windows.
void TestDriverFields::shortcutsDoWhatAClickDoes()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, command);
    QFETCH(QString, keyText);
    QFETCH(QString, box);

    // The same command runs twice on fresh fixtures with the focus in the same box, once by a
    // click and once by its key combination, and the two outcomes must match.
    const CommandOutcome clicked = runOn(box, command, [&](EditorFixture &f) { f.click(command); });
    // The box claims Ctrl keys, as boxes do on X11: the command still wins.
    const CommandOutcome pressed = runOn(box, command, [&](EditorFixture &f) {
        new ClaimsCtrlKeys(f.child<QWidget>(box));
        QTest::keyClick(f.child<QWidget>(box), keys.key(), keys.keyboardModifiers());
    });
    // The key combination must trigger exactly one click on the picture.
    QCOMPARE(pressed.clicks, 1);
    QCOMPARE(pressed.position, clicked.position);
    QCOMPARE(pressed.messages, clicked.messages);
    QCOMPARE(pressed.window, clicked.window);
    // Each command shows for itself that it ran.
    QVERIFY(!clicked.messages.isEmpty() || !clicked.window.isEmpty()
        || clicked.position != QStringLiteral("2"));

    EditorFixture f;
    // The tooltip must end with the key text in brackets, for example " (Ctrl+N)".
    QVERIFY(f.child<CommandPicture>(command)->toolTip().endsWith(
        QStringLiteral(" (") + keyText + u')'));
}

void TestDriverFields::altLettersTypeNothing()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    // After "a", Alt+S must add nothing. The comparison is lower case because the province box
    // turns the "a" into "A".
    for (const QString &name : {QStringLiteral("txtConducente"), QStringLiteral("txtProv")}) {
        QWidget *box = f.child<QWidget>(name);
        box->setFocus();
        typeText(box, QStringLiteral("a"));
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
        QCOMPARE(textOf(f, name).toLower(), QStringLiteral("a"));
    }
    // AltGr still types: an e-mail address needs its "@".
    QLineEdit *email = f.box(QStringLiteral("txtEmail"));
    email->setFocus();
    typeText(email, QStringLiteral("mario"));
    pressAltGr(email, Qt::Key_At, QStringLiteral("@"));
    QCOMPARE(email->text(), QStringLiteral("mario@"));
}

// A name typed with letters the archive cannot hold is stored with their plain letters,
// never with "?" (which would also sort it first in every list).
void TestDriverFields::foreignLettersAreStoredPlain()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    QLineEdit *name = f.box(QStringLiteral("txtConducente"));
    name->setFocus();
    // "Ș" loses its mark and the name is kept as "Stefan Popescu".
    typeText(name, QString::fromUtf16(u"Ștefan Popescu"));
    QCOMPARE(name->text(), QStringLiteral("Stefan Popescu"));
    QLineEdit *notes = f.box(QStringLiteral("txtNote"));
    notes->setFocus();
    // In the pasted note, "ó" and "€" survive, "Ł", "ź" and "ő" lose their marks, and the arrow is
    // dropped, which leaves the two blanks around it.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"Łódź → Győr, 5 €"));
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(notes->text(), QString::fromUtf16(u"Lódz  Gyor, 5 €"));

    // The other boxes are set directly, and then the card is saved. The single stored record shows
    // the same plain letters as the boxes.
    f.editor.setBoxText(DriverBoxes::txtTelCel, QStringLiteral("333 1234567"));
    f.editor.setBoxText(DriverBoxes::txtMarca, QStringLiteral("Fiat"));
    f.editor.setBoxText(DriverBoxes::txtModello, QStringLiteral("Ulysse"));
    f.editor.setBoxText(DriverBoxes::txtTarga, QStringLiteral("AB123CD"));
    f.click(QStringLiteral("cmdSalva"));
    QCOMPARE(storedCount(), 1);
    QCOMPARE(storedDriver(1).Conducente, QStringLiteral("Stefan Popescu"));
    QCOMPARE(storedDriver(1).Note, QString::fromUtf16(u"Lódz  Gyor, 5 €"));
}

void TestDriverFields::vatBoxClearsNonDigitsOnLeaving_data()
{
    QTest::addColumn<QString>("pasted");
    // Every row expects the same text while typing and after leaving, since only digits ever get
    // in.
    QTest::addColumn<QString>("shown"); // blanks and the country prefix never get in
    QTest::addColumn<QString>("kept");
    // Only the digits of a paste get in.
    QTest::newRow("letter inside") << "123a45"
                                   << "12345"
                                   << "12345";
    QTest::newRow("dash inside") << "123-45"
                                 << "12345"
                                 << "12345";
    QTest::newRow("line break inside") << "123\r\n45"
                                       << "12345"
                                       << "12345";
    QTest::newRow("blank inside") << "123 45"
                                  << "12345"
                                  << "12345";
    QTest::newRow("country prefix") << "IT0123"
                                    << "0123"
                                    << "0123";
    QTest::newRow("digits") << "01234567890"
                            << "01234567890"
                            << "01234567890";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestDriverFields::vatBoxClearsNonDigitsOnLeaving()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, kept);

    EditorFixture f;
    QVERIFY(f.showActive());
    QLineEdit *vat = f.box(QStringLiteral("txtPartitaIva"));
    vat->setFocus();
    // insert is used as a paste. Return then moves the focus on to the IBAN box and must leave the
    // digits unchanged.
    vat->insert(pasted); // what a paste does
    QCOMPARE(vat->text(), shown);
    pressKey(vat, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.box(QStringLiteral("txtIban")));
    QCOMPARE(vat->text(), kept);
}

void TestDriverFields::pastedNumbersArriveWhole_data()
{
    QTest::addColumn<QString>("box");
    // The text before '|' goes into the box. A trailing '*' selects it all; otherwise the cursor
    // goes to its end. For example, "IT|*" fills the box with a selected "IT", which the paste
    // replaces.
    QTest::addColumn<QString>("before"); // the text and, after a '|', the selection or cursor
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // The IBAN and card boxes drop pasted blanks and dashes. The VAT box also drops the "IT" and
    // the blank, keeping "01234560405".
    QTest::newRow("IBAN as banks print it")
        << "txtIban" << "|" << "IT60 X054 2811 1010 0000 0123 456"
        << "IT60X0542811101000000123456";
    QTest::newRow("IBAN over a selected old one")
        << "txtIban" << "IT02L1234512345123456789012|*" << "IT60 X054 2811 1010 0000 0123 456"
        << "IT60X0542811101000000123456";
    QTest::newRow("VAT number after IT") << "txtPartitaIva" << "|" << "IT 01234560405"
                                         << "01234560405";
    // The prefix of the old text is no prefix of the pasted one.
    QTest::newRow("VAT number over a selected IT")
        << "txtPartitaIva" << "IT|*" << "IT 01234560405" << "01234560405";
    QTest::newRow("card in groups") << "txtCarta" << "|" << "4111 1111 1111 1111"
                                    << "4111111111111111";
    QTest::newRow("card groups at the cursor")
        << "txtCarta" << "4111|" << " 1111 1111 1111" << "4111111111111111";
    // The card box keeps only the digits of what is pasted.
    QTest::newRow("card with dashes") << "txtCarta"
                                      << "|"
                                      << "4111-1111-1111-1111"
                                      << "4111111111111111";
    QTest::newRow("card with letters") << "txtCarta"
                                       << "|"
                                       << "Carta n. 4111 1111 1111 1111."
                                       << "4111111111111111";
    // Other boxes take pasted blanks as they are.
    QTest::newRow("address keeps its blanks")
        << "txtVia" << "|" << "Via Roma 12" << "Via Roma 12";
    // Every box is one line: a line break becomes a blank, control characters go.
    QTest::newRow("name over two lines")
        << "txtConducente"
        << "|" << QStringLiteral("Rossi\r\nMario\0X") << "Rossi MarioX";
    QTest::newRow("code over two lines") << "txtTarga"
                                         << "|" << QStringLiteral("ab\n123\tcd\r") << "AB 123CD";
}

// Pasted with the keyboard's paste shortcut, the way a clerk copies from a bank's letter.
void TestDriverFields::pastedNumbersArriveWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    EditorFixture f;
    QVERIFY(f.showActive());
    QLineEdit *target = f.box(box);
    target->setFocus();
    const QString text = before.section(u'|', 0, 0);
    // The starting text is set directly, and then the selection or the cursor is placed as the
    // data row asks.
    target->setText(text);
    if (before.endsWith(u'*'))
        target->selectAll();
    else
        target->setCursorPosition(int(text.size()));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), shown);
    // Leaving with Return must keep the pasted text exactly as it was shown.
    pressKey(target, Qt::Key_Return);
    QCOMPARE(target->text(), shown);
}

void TestDriverFields::provinceBoxListAndRules()
{
    // The 112 province codes, in alphabetical order.
    const QString expected = QStringLiteral(
        "AG, AL, AN, AO, AP, AQ, AR, AT, AV, BA, BG, BI, BL, BN, BO, BR, BS, BT, BZ, CA, CB, "
        "CE, CH, CI, CL, CN, CO, CR, CS, CT, CZ, EE, EN, FC, FE, FG, FI, FM, FO, FR, GE, GO, "
        "GR, IM, IS, KR, LC, LE, LI, LO, LT, LU, MB, MC, MD, ME, MI, MN, MO, MS, MT, NA, NO, "
        "NU, OG, OR, OT, PA, PC, PD, PE, PG, PI, PN, PO, PR, PT, PU, PV, PZ, RA, RC, RE, RG, "
        "RI, RM, RN, RO, SA, SI, SO, SP, SR, SS, SV, TA, TE, TN, TO, TP, TR, TS, TV, UD, VA, "
        "VB, VC, VE, VI, VR, VT, VV");

    EditorFixture f;
    QVERIFY(f.showActive());
    auto *prov = f.child<QComboBox>(QStringLiteral("txtProv"));
    QStringList items;
    for (int i = 0; i < prov->count(); ++i)
        items.append(prov->itemText(i));
    QCOMPARE(items.size(), 112);
    QCOMPARE(items.join(QStringLiteral(", ")), expected);
    // The box opens with no entry chosen.
    QCOMPARE(prov->currentIndex(), -1);

    // A code outside the list is taken as typed, and Enter never adds it to the list.
    prov->setFocus();
    // "zzz" is shown as "ZZ": it is capitalised and limited to two characters.
    typeText(prov, QStringLiteral("zzz"));
    QCOMPARE(prov->currentText(), QStringLiteral("ZZ"));
    // Enter moves the focus to txtCompensi. The list keeps its 112 entries, and the typed code
    // stays.
    pressKey(prov, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.box(QStringLiteral("txtCompensi")));
    QCOMPARE(prov->count(), 112);
    QCOMPARE(prov->currentText(), QStringLiteral("ZZ"));

    // Picked from the list: coming back drops the selection, the text stays.
    prov->setCurrentIndex(items.indexOf(QStringLiteral("MI")));
    prov->setFocus();
    QCOMPARE(prov->currentIndex(), -1);
    QCOMPARE(prov->currentText(), QStringLiteral("MI"));

    // Text that arrives otherwise is put in capitals when the box is left.
    prov->setEditText(QStringLiteral("bo"));
    f.box(QStringLiteral("txtCompensi"))->setFocus();
    QCOMPARE(prov->currentText(), QStringLiteral("BO"));
}

void TestDriverFields::capacitiesMatchTheRecord()
{
    // Every box takes as much as its record field keeps: measured through the record itself.
    EditorFixture f;
    // With the mapping's box list equal to EnterOrder, index i names the same box in both.
    QCOMPARE(DriverCardMapping::boxNames(), EnterOrder);
    DriverCard card;
    // Each box gets 300 characters. Encoding and decoding the record cuts each to what its field
    // stores, so the length that comes back is the field's size, and the box's typing limit must
    // equal it. For example, the province limit of 2 seen above must match a two-character field.
    card.boxes.fill(QString(300, u'x'));
    const TRecConducente stored
        = TRecConducente::decode(DriverCardMapping::recordFromCard(card).encode());
    DriverCard back;
    DriverCardMapping::showOnCard(stored, back);
    for (int i = 0; i < DriverBoxes::Count; ++i) {
        const QString name = EnterOrder[i];
        const auto *line = f.editor.findChild<QLineEdit *>(name);
        // The province combo is checked through its line edit; the other boxes are line edits
        // themselves.
        const int maxLength
            = TextEntry::typingLimit(line ? line : f.child<QComboBox>(name)->lineEdit());
        QVERIFY2(maxLength == back.boxes[i].size(), qPrintable(name));
    }
}

void TestDriverFields::enterAndTabOrder()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    // The focus starts on the first box.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtConducente"));
    QStringList visited;
    // Pressing Return 26 times must visit the boxes in EnterOrder and wrap back to the first.
    for (qsizetype i = 0; i < EnterOrder.size(); ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, EnterOrder.mid(1) + QStringList {"txtConducente"});
    QVERIFY(f.messages.isEmpty());

    // Tab from txtProgramma goes to the holiday checkbox, then the note, then the travel checkbox,
    // an order that differs from Enter's.
    f.box(QStringLiteral("txtProgramma"))->setFocus();
    QStringList tabbed;
    for (int i = 0; i < 3; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(tabbed, (QStringList {"chkFerie", "txtNote", "chkTrasferte"}));
}

void TestDriverFields::highlightShowsOnlyBehindFocusedBox()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    for (const QString &name : EnterOrder) {
        QWidget *box = f.child<QWidget>(name);
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        // For example, "txtConducente" gives the frame "effConducente".
        const QString frameName = QStringLiteral("eff") + name.mid(3);
        auto *frame = f.child<QFrame>(frameName);
        QVERIFY2(frame->isVisible(), qPrintable(frameName));
        // The frame is 4 px larger than its box on every side, so a height of 30 means a 22 px
        // box.
        QCOMPARE(frame->geometry(), box->geometry().adjusted(-4, -4, 4, 4));
        QCOMPARE(frame->height(), 30);
        const QList<QFrame *> frames
            = f.editor.findChildren<QFrame *>(QRegularExpression(QStringLiteral("^eff")));
        // There are 26 frames, one per box, and only the focused box's frame is visible.
        QCOMPARE(frames.size(), 26);
        for (QFrame *other : frames)
            QCOMPARE(other->isVisible(), other == frame);
    }
    // Focus on a checkbox hides every frame.
    f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->setFocus();
    for (QFrame *frame : f.editor.findChildren<QFrame *>(QRegularExpression("^eff")))
        QVERIFY(!frame->isVisible());
}

void TestDriverFields::emailButtonOpensMailto_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    // An empty box still opens a bare "mailto:". The characters "?", "&" and "#" are encoded as
    // %3F, %26 and %23, and a typed "%" becomes %25. This keeps everything inside the address
    // path.
    QTest::newRow("empty box") << ""
                               << "mailto:";
    QTest::newRow("address") << "mario.rossi@example.it"
                             << "mailto:mario.rossi@example.it";
    // Whatever follows the address stays in it: no header field reaches the mail program.
    QTest::newRow("attachment") << "mario@example.it?attach=/etc/passwd"
                                << "mailto:mario@example.it%3Fattach=/etc/passwd";
    QTest::newRow("attachment URL") << "mario@example.it?attachment=file:///etc/passwd"
                                    << "mailto:mario@example.it%3Fattachment=file:///etc/passwd";
    QTest::newRow("blind copy") << "mario@example.it?bcc=spia@example.it"
                                << "mailto:mario@example.it%3Fbcc=spia@example.it";
    QTest::newRow("subject and body") << "mario@example.it&subject=x&body=y"
                                      << "mailto:mario@example.it%26subject=x%26body=y";
    QTest::newRow("fragment") << "mario@example.it#x"
                              << "mailto:mario@example.it%23x";
    QTest::newRow("typed encoding") << "mario@example.it%3Fbcc=x"
                                    << "mailto:mario@example.it%253Fbcc=x";
}

void TestDriverFields::emailButtonOpensMailto()
{
    QFETCH(QString, address);
    QFETCH(QString, url);

    EditorFixture f;
    QList<QUrl> opened;
    {
        // The opener is replaced within this block: it records each URL instead of opening it and
        // reports success.
        const ReplacedSeam<&TMisc::setOpener> desktop([&](const QUrl &target) {
            opened.append(target);
            return true;
        });
        f.box(QStringLiteral("txtEmail"))->setText(address);
        f.click(QStringLiteral("btnEmail"));
    }

    QCOMPARE(opened.size(), 1);
    // The encoded form, the display form and the path must all agree. The path is the address
    // exactly as typed, with no query and no fragment.
    QCOMPARE(QString::fromLatin1(opened.first().toEncoded()), url);
    QVERIFY(!opened.first().hasQuery());
    QVERIFY(!opened.first().hasFragment());
    // What the Linux opener hands to xdg-open.
    QCOMPARE(opened.first().toString(), url);
    QCOMPARE(opened.first().path(), address);
    QVERIFY(f.messages.isEmpty());
}

void TestDriverFields::commandsCaptionsAndHints()
{
    EditorFixture f;
    // The title and the strip's idle text are checked before the window is shown.
    QCOMPARE(f.editor.windowTitle(), QStringLiteral(" Velmora - Archivio Conducenti"));
    auto *strip = f.child<QLabel>(QStringLiteral("panInfo"));
    QCOMPARE(strip->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QVERIFY(f.showActive());

    const QList<CommandRow<DriverCommands>> commands = DriverCommands::table();
    // The command table has 22 rows. Each picture must be visible, captioned, show a hand cursor
    // and put its hint in the strip on hover.
    QCOMPARE(commands.size(), 22);
    for (const CommandRow<DriverCommands> &command : commands) {
        auto *picture = f.child<CommandPicture>(command.name);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->caption(), command.caption);
        QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
        hover(picture, {2, 2});
        QCOMPARE(strip->text(), command.hint);
    }
    auto *ferie = f.child<QCheckBox>(QStringLiteral("chkFerie"));
    QCOMPARE(ferie->text(), QStringLiteral("In ferie"));
    QCOMPARE(
        f.child<QCheckBox>(QStringLiteral("chkTrasferte"))->text(), QStringLiteral("Sì trasferte"));
    // Hovering the holiday checkbox puts its own hint in the strip.
    hover(ferie, {2, 2});
    QCOMPARE(strip->text(),
        QStringLiteral("Spunta questa casella per annotare che il conducente è attualmente "
                       "in ferie."));

    // Boxes and labels leave the strip alone; the bare sections empty it.
    hover(f.box(QStringLiteral("txtNote")), {2, 2});
    QVERIFY(!strip->text().isEmpty());
    QWidget *section = f.box(QStringLiteral("txtNote"))->parentWidget();
    hover(section, f.child<QLabel>(QStringLiteral("lblNote"))->geometry().center());
    QVERIFY(!strip->text().isEmpty());
    // A point near the section's bottom-right corner is bare section, and hovering it empties the
    // strip.
    hover(section, {section->width() - 2, section->height() - 2});
    QCOMPARE(strip->text(), QString());

    QVERIFY(f.messages.isEmpty());
    // None of this may open a modal window or hide the editor.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(f.editor.isVisible());
}

void TestDriverFields::checkButtonsOpenTheirWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("value");
    QTest::newRow("fiscal code") << "btnCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA80A01H501U"
                                 << "TfrmCodFisc"
                                 << "txtCodFisc"
                                 << "RSSMRA80A01H501U";
    // Eleven digits typed as a fiscal code open the VAT window instead, trimmed. Blanks alone open
    // the fiscal code window with an empty box, and the card number also arrives trimmed.
    QTest::newRow("eleven digits as fiscal code") << "btnCodFisc"
                                                  << "txtCodFisc"
                                                  << " 01234567890  "
                                                  << "TfrmPartitaIva"
                                                  << "txtPartitaIva"
                                                  << "01234567890";
    QTest::newRow("empty fiscal code") << "btnCodFisc"
                                       << "txtCodFisc"
                                       << "   "
                                       << "TfrmCodFisc"
                                       << "txtCodFisc"
                                       << "";
    QTest::newRow("VAT number") << "btnPartitaIva"
                                << "txtPartitaIva"
                                << "01234567890"
                                << "TfrmPartitaIva"
                                << "txtPartitaIva"
                                << "01234567890";
    QTest::newRow("card") << "btnCarta"
                          << "txtCarta"
                          << "  4111111111111111 "
                          << "TfrmCarta"
                          << "txtNumero"
                          << "4111111111111111";
    QTest::newRow("IBAN") << "btnIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456"
                          << "TfrmIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456";
}

void TestDriverFields::checkButtonsOpenTheirWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, window);
    QFETCH(QString, input);
    QFETCH(QString, value);

    EditorFixture f;
    f.box(box)->setText(typed);
    QString opened;
    QString received;
    // Records the class of the window that opened and the text its input box received, then
    // rejects the window.
    whenModalOpens([&](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto *line = modal->findChild<QLineEdit *>(input))
            received = line->text();
        qobject_cast<QDialog *>(modal)->reject();
    });
    f.click(button);
    QCOMPARE(opened, window);
    QCOMPARE(received, value);
    // Nothing comes back into the editor.
    QCOMPARE(f.box(box)->text(), typed);
}

// The guide window must show the driver archive's topic. The handler reads its title and text and
// then closes it.
void TestDriverFields::guidaShowsDriverTopic()
{
    EditorFixture f;
    QString title;
    QString body;
    whenModalOpens([&](QWidget *modal) {
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblTitolo")))
            title = label->text();
        if (auto *text = modal->findChild<QPlainTextEdit *>(QStringLiteral("txtGuida")))
            body = text->toPlainText();
        qobject_cast<QDialog *>(modal)->reject();
    });
    f.click(QStringLiteral("cmdGuida"));
    QCOMPARE(title, QStringLiteral("App Archivio Conducenti"));
    QVERIFY(body.startsWith(QStringLiteral("L'app Archivio Conducenti è una rubrica")));
    QVERIFY(body.endsWith(QStringLiteral("in un file di Excel.")));
}

QTEST_MAIN(TestDriverFields)
#include "tst_driverfields.moc"
