// The editors' check buttons open the right check window with the value of their box.
#include "TestSupport.h"
#include "drivers/TfrmAnagrafica.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <memory>

namespace {

// Builds the sheet editor or the driver editor as a child of home and shows it. Both tests declare
// home before the editor, so the editor is destroyed first and leaves home's children before home
// itself goes.
std::unique_ptr<QMainWindow> shownEditor(bool sheetEditor, QWidget *home)
{
    // Both editor classes are held through QMainWindow, so each test can look up boxes and buttons
    // by object name without knowing which editor it has.
    std::unique_ptr<QMainWindow> editor;
    if (sheetEditor)
        editor = std::make_unique<TfrmFogli_Servizio>(home);
    else
        editor = std::make_unique<TfrmAnagrafica>(home);
    editor->show();
    return editor;
}

} // namespace

// Checks that each editor's check buttons open the matching check window with the editor box's
// text in it, and that the VAT window receives over-long digit strings whole.
class TestCheckButtons : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void handOverIsNeverCut_data();
    void handOverIsNeverCut();
};

// Each row names the editor, the box and button in it, the text put in the box, the class of the
// window expected to open, the box in that window, and the text expected there.
void TestCheckButtons::buttons_data()
{
    QTest::addColumn<bool>("sheetEditor");
    QTest::addColumn<QString>("editorBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("windowBox");
    QTest::addColumn<QString>("handedOver");
    // Both editors share the fiscal code box and button, so these three rows are added once per
    // editor.
    for (const bool sheet : {true, false}) {
        const char *editor = sheet ? "sheet" : "driver";
        QTest::addRow("%s: fiscal code", editor) << sheet << "txtCodFisc"
                                                 << "btnCodFisc"
                                                 << "RSSMRA85T10A562S"
                                                 << "TfrmCodFisc"
                                                 << "txtCodFisc"
                                                 << "RSSMRA85T10A562S";
        QTest::addRow("%s: empty fiscal code", editor) << sheet << "txtCodFisc"
                                                       << "btnCodFisc"
                                                       << ""
                                                       << "TfrmCodFisc"
                                                       << "txtCodFisc"
                                                       << "";
        // The fiscal code button picks its window from the text: eleven digits such as
        // "12345670587" open TfrmPartitaIva, while the empty text still opens TfrmCodFisc.
        QTest::addRow("%s: digits in the fiscal code box", editor) << sheet << "txtCodFisc"
                                                                   << "btnCodFisc"
                                                                   << "12345670587"
                                                                   << "TfrmPartitaIva"
                                                                   << "txtPartitaIva"
                                                                   << "12345670587";
    }
    // The VAT, card and IBAN rows run only on the driver editor.
    QTest::newRow("driver: VAT") << false << "txtPartitaIva"
                                 << "btnPartitaIva"
                                 << "00743110967"
                                 << "TfrmPartitaIva"
                                 << "txtPartitaIva"
                                 << "00743110967";
    // The card window's box is txtNumero, not the editor's txtCarta name, and the blanks between
    // groups are expected to arrive unchanged.
    QTest::newRow("driver: card") << false << "txtCarta"
                                  << "btnCarta"
                                  << "4111 1111 1111 1111"
                                  << "TfrmCarta"
                                  << "txtNumero"
                                  << "4111 1111 1111 1111";
    QTest::newRow("driver: IBAN") << false << "txtIban"
                                  << "btnIban"
                                  << "IT60X0542811101000000123456"
                                  << "TfrmIban"
                                  << "txtIban"
                                  << "IT60X0542811101000000123456";
}

void TestCheckButtons::buttons()
{
    QFETCH(bool, sheetEditor);
    QFETCH(QString, editorBox);
    QFETCH(QString, button);
    QFETCH(QString, value);
    QFETCH(QString, windowClass);
    QFETCH(QString, windowBox);
    QFETCH(QString, handedOver);

    // Both objects live for the whole test; the recorder must still be empty at the end, so no
    // path here may show a message box.
    TempProgramFolder folder;
    Messages::Recorder recorder;
    QWidget home;
    const auto editor = shownEditor(sheetEditor, &home);
    // Lookups go by object name; a missing box or button fails the row here instead of crashing on
    // a null pointer later.
    auto *box = editor->findChild<QLineEdit *>(editorBox);
    QVERIFY(box);
    box->setText(value);
    auto *command = editor->findChild<QAbstractButton *>(button);
    QVERIFY(command);

    QString seenClass;
    QString seenText;
    // The callback is registered before the click that opens the window, and captures by reference
    // so the comparisons after the click can read what it stored.
    whenModalOpens([&](QWidget *modal) {
        QVERIFY(modal);
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        // When the window has no box of that name, seenText stays empty, which only the empty
        // fiscal code row expects.
        if (auto *windowEdit = modal->findChild<QLineEdit *>(windowBox))
            seenText = windowEdit->text();
        // The window is left through btnChiudi, not through any check, so no verdict or message is
        // produced on this path.
        modal->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
    });
    command->click();

    QCOMPARE(seenClass, windowClass);
    QCOMPARE(seenText, handedOver);
    // Nothing comes back into the editor.
    QCOMPARE(box->text(), value);
    QVERIFY(recorder.isEmpty());
}

// Lengths 12 to 16 take the first digits of "1234567890123456", e.g. 12 gives "123456789012";
// every one of them is longer than the eleven a VAT number needs.
void TestCheckButtons::handOverIsNeverCut_data()
{
    QTest::addColumn<bool>("sheetEditor");
    QTest::addColumn<QString>("digits");
    for (const bool sheet : {true, false}) {
        const char *editor = sheet ? "sheet" : "driver";
        for (int length = 12; length <= 16; ++length)
            QTest::addRow("%s: %d digits", editor, length)
                << sheet << QString::fromLatin1("1234567890123456").left(length);
        // Longer than the editor's own box takes from the keyboard: a stored or imported
        // value, or text the program put there.
        QTest::addRow("%s: 30 digits", editor) << sheet << QString(30, u'7');
    }
}

void TestCheckButtons::handOverIsNeverCut()
{
    // The VAT window's box takes 11 digits from the keyboard, but a value handed over is
    // shown whole, so the user gets the length message instead of a verdict on a cut one.
    QFETCH(bool, sheetEditor);
    QFETCH(QString, digits);

    TempProgramFolder folder;
    Messages::Recorder recorder;
    // The length warning raised by btnControlla is answered with Ok, so the window can go on to
    // btnChiudi.
    recorder.setNextAnswer(Messages::Answer::Ok);
    QWidget home;
    const auto editor = shownEditor(sheetEditor, &home);
    auto *box = editor->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"));
    QVERIFY(box);
    box->setText(digits);
    // The editor box must keep all the digits itself, or the test would measure the editor's limit
    // and not the window's.
    QCOMPARE(box->text(), digits);

    QString seenClass;
    QString seenText;
    bool stayedOpen = false;
    whenModalOpens([&](QWidget *modal) {
        QVERIFY(modal);
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        // Read before btnControlla is clicked, so this is the text exactly as handed over.
        seenText = modal->findChild<QLineEdit *>(QStringLiteral("txtPartitaIva"))->text();
        modal->findChild<QPushButton *>(QStringLiteral("btnControlla"))->click();
        // Sampled between the check and btnChiudi: a refused length must leave the window open,
        // matching closesWindow() being false for a refused verdict.
        stayedOpen = modal->isVisible();
        modal->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
    });
    editor->findChild<QAbstractButton *>(QStringLiteral("btnCodFisc"))->click();

    QCOMPARE(seenClass, QStringLiteral("TfrmPartitaIva"));
    QCOMPARE(seenText, digits);
    // Exactly one message, the length warning, shows that no VALIDO or ERRATO verdict was given on
    // a shortened number.
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().kind, Messages::Kind::Warning);
    QCOMPARE(recorder.last().text,
        QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri "
                       "numerici."));
    QVERIFY(stayedOpen);
}

QTEST_MAIN(TestCheckButtons)
#include "tst_checkbuttons.moc"
