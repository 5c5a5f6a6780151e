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

class TestCheckButtons : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
};

void TestCheckButtons::buttons_data()
{
    QTest::addColumn<bool>("sheetEditor");
    QTest::addColumn<QString>("editorBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("windowBox");
    QTest::addColumn<QString>("handedOver");
    for (const bool sheet : {true, false}) {
        const char *editor = sheet ? "sheet" : "driver";
        QTest::addRow("%s: fiscal code", editor)
            << sheet << "txtCodFisc" << "btnCodFisc" << "RSSMRA85T10A562S" << "TfrmCodFisc"
            << "txtCodFisc" << "RSSMRA85T10A562S";
        QTest::addRow("%s: empty fiscal code", editor)
            << sheet << "txtCodFisc" << "btnCodFisc" << "" << "TfrmCodFisc" << "txtCodFisc"
            << "";
        QTest::addRow("%s: digits in the fiscal code box", editor)
            << sheet << "txtCodFisc" << "btnCodFisc" << "12345670587" << "TfrmPartitaIva"
            << "txtPartitaIva" << "12345670587";
    }
    QTest::newRow("driver: VAT") << false << "txtPartitaIva" << "btnPartitaIva"
                                 << "00743110967" << "TfrmPartitaIva" << "txtPartitaIva"
                                 << "00743110967";
    QTest::newRow("driver: card") << false << "txtCarta" << "btnCarta"
                                  << "4111 1111 1111 1111" << "TfrmCarta" << "txtNumero"
                                  << "4111 1111 1111 1111";
    QTest::newRow("driver: IBAN") << false << "txtIban" << "btnIban"
                                  << "IT60X0542811101000000123456" << "TfrmIban" << "txtIban"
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

    TempProgramFolder folder;
    Messages::Recorder recorder;
    QWidget home;
    std::unique_ptr<QMainWindow> editor;
    if (sheetEditor)
        editor = std::make_unique<TfrmFogli_Servizio>(&home);
    else
        editor = std::make_unique<TfrmAnagrafica>(&home);
    editor->show();
    auto *box = editor->findChild<QLineEdit *>(editorBox);
    QVERIFY(box);
    box->setText(value);
    auto *command = editor->findChild<QAbstractButton *>(button);
    QVERIFY(command);

    QString seenClass;
    QString seenText;
    whenModalOpens([&](QWidget *modal) {
        QVERIFY(modal);
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto *windowEdit = modal->findChild<QLineEdit *>(windowBox))
            seenText = windowEdit->text();
        modal->findChild<QPushButton *>(QStringLiteral("btnChiudi"))->click();
    });
    command->click();

    QCOMPARE(seenClass, windowClass);
    QCOMPARE(seenText, handedOver);
    // Nothing comes back into the editor.
    QCOMPARE(box->text(), value);
    QVERIFY(recorder.isEmpty());
}

QTEST_MAIN(TestCheckButtons)
#include "tst_checkbuttons.moc"
