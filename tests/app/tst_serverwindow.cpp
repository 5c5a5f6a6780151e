// The "Archivio su server" window and the start-up check of the server: what a firm types,
// what is kept in the settings file, what is said.

#include "TestSupport.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmServer.h"
#include "storage/Archives.h"
#include "storage/IniFile.h"
#include "storage/RecordStore.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QTimer>

#include <QLineEdit>
#include <QPushButton>

class TestServerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesThatMayNotBeKept_data();
    void linesThatMayNotBeKept();
    void savedLineChoosesTheStore();
    void testingTheLine();
    void startUpSaysAnUnreachableServerOnce();
    void openedFromTheHomeWindowByKeyboard();
    void movingTheProgramFolderToTheServer();
};

namespace {

const QString Unreachable = QStringLiteral("host=127.0.0.1 port=1 dbname=velmora connect_timeout=5");

QString savedLine()
{
    return IniFile::readText(ProgramFolder::filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"));
}

void type(TfrmServer &window, const QString &line)
{
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("txtConnessione"));
    edit->clear();
    QTest::keyClicks(edit, line);
}

void click(TfrmServer &window, const char *button)
{
    QTest::mouseClick(
        window.findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

} // namespace

void TestServerWindow::linesThatMayNotBeKept_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("opening");
    const QString password = RecordStores::passwordInConnectionText();
    QTest::newRow("password") << "host=server.ufficio dbname=velmora password=segreta" << password;
    QTest::newRow("password in a URI")
        << "postgresql://velmora:segreta@server.ufficio/velmora" << password;
#ifdef VELMORA_SERVER_STORE
    QTest::newRow("unknown word") << "host=server.ufficio banca=velmora"
                                  << "La riga di connessione non è valida: ";
    QTest::newRow("quote left open") << "host='server.ufficio dbname=velmora"
                                     << "La riga di connessione non è valida: ";
#endif
}

void TestServerWindow::linesThatMayNotBeKept()
{
    QFETCH(QString, line);
    QFETCH(QString, opening);
    TempProgramFolder folder;
    const QString before = savedLine();
    Messages::Recorder messages;
    TfrmServer window;
    for (const char *button : {"btnSalva", "btnProva"}) {
        messages.clear();
        type(window, line);
        click(window, button);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().text.startsWith(opening), qPrintable(messages.last().text));
        QVERIFY(!messages.last().text.contains(QStringLiteral("segreta")));
        QCOMPARE(savedLine(), before);
    }
}

void TestServerWindow::savedLineChoosesTheStore()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    TfrmServer window;
    // What the settings name is what the window starts from.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtConnessione"))->text(),
        RecordStores::serverConnection());

    type(window, QStringLiteral("  host=archivio.ufficio dbname=velmora sslmode=verify-full "));
    click(window, "btnSalva");
    QCOMPARE(savedLine(), QStringLiteral("host=archivio.ufficio dbname=velmora sslmode=verify-full"));
    QCOMPARE(RecordStores::serverConnection(), savedLine());
    QCOMPARE(messages.last().text,
        QStringLiteral("Da ora gli archivi sono quelli del server archivio.ufficio."));

    type(window, QString());
    click(window, "btnSalva");
    QVERIFY(RecordStores::serverConnection().isEmpty());
    QCOMPARE(messages.last().text,
        QStringLiteral("Da ora gli archivi sono quelli nella cartella del programma."));
}

void TestServerWindow::testingTheLine()
{
    TempProgramFolder folder;
    const QString before = savedLine();
    Messages::Recorder messages;
    TfrmServer window;

    type(window, QString());
    click(window, "btnProva");
    QCOMPARE(messages.last().text,
        QStringLiteral("Scrivere prima la riga di connessione al server."));

    type(window, Unreachable);
    click(window, "btnProva");
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
#ifdef VELMORA_SERVER_STORE
    QVERIFY2(messages.last().text.startsWith(
                 QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: ")),
        qPrintable(messages.last().text));
#else
    QCOMPARE(messages.last().text, RecordStores::noServerText());
#endif
    // A test keeps nothing.
    QCOMPARE(savedLine(), before);

    if (!TestServer::inUse())
        return;
    type(window, RecordStores::serverConnection());
    click(window, "btnProva");
    QCOMPARE(messages.last().kind, Messages::Kind::Information);
    QCOMPARE(messages.last().text,
        QStringLiteral("Connessione riuscita: l'archivio sul server 127.0.0.1 è raggiungibile."));
}

void TestServerWindow::startUpSaysAnUnreachableServerOnce()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    {
        // The files, or a server that answers: nothing to say.
        TfrmAvvio home;
        home.show();
        QTest::qWait(50);
        QVERIFY(messages.isEmpty());
    }
    RecordStores::setServerConnection(Unreachable);
    TfrmAvvio home;
    home.show();
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
#ifdef VELMORA_SERVER_STORE
    QVERIFY(messages.last().text.startsWith(
        QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: ")));
#endif
    // Coming back from an editor shows the window again, without a second message.
    home.hide();
    home.show();
    QTest::qWait(50);
    QCOMPARE(messages.shown().size(), 1);
}

void TestServerWindow::openedFromTheHomeWindowByKeyboard()
{
    TempProgramFolder folder;
    TfrmAvvio home;
    auto *command = home.findChild<CommandPicture *>(QStringLiteral("imgServer"));
    QCOMPARE(command->toolTip(), QStringLiteral("Archivio su server"));
    QVERIFY(command->focusPolicy() & Qt::TabFocus);
    QString opened;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            opened = modal->objectName() + modal->windowTitle();
            modal->close();
        }
    });
    QTest::keyClick(command, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("TfrmServer Archivio su server"));
}

void TestServerWindow::movingTheProgramFolderToTheServer()
{
    if (!TestServer::inUse())
        QSKIP("needs the test server: scripts/test-server.sh exec");
    TempProgramFolder folder;
    const QString server = RecordStores::serverConnection();
    // A PC working on its files, with three sheets.
    RecordStores::setServerConnection(QString());
    {
        SheetArchive sheets;
        for (const char *number : {"1", "2", "3"}) {
            TRecFoglio sheet;
            sheet.Numero = QString::fromLatin1(number);
            sheets.append(sheet);
        }
        sheets.close();
    }
    Messages::Recorder messages;
    TfrmServer window;

    // The question answered No, then a server that cannot be reached: the files stay the
    // archives.
    type(window, server);
    messages.setNextAnswer(Messages::Answer::No);
    click(window, "btnSposta");
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Question);
    QVERIFY(messages.last().text.startsWith(
        QStringLiteral("I dati della cartella del programma (Fogli di Servizio, conducenti, "
                       "impostazioni, logo e documenti allegati) saranno portati "
                       "sull'archivio del server 127.0.0.1, al posto di quelli che vi si "
                       "trovano.")));
    type(window, Unreachable);
    click(window, "btnSposta");
    QCOMPARE(messages.last().kind, Messages::Kind::Error);
    QVERIFY2(messages.last().text.startsWith(
                 QStringLiteral("Non è stato possibile portare i dati sul server 127.0.0.1: ")),
        qPrintable(messages.last().text));
    QVERIFY(RecordStores::serverConnection().isEmpty());

    type(window, server);
    click(window, "btnSposta");
    QCOMPARE(messages.last().kind, Messages::Kind::Information);
    QVERIFY2(messages.last().text.startsWith(
                 QStringLiteral("I dati sono stati portati sul server 127.0.0.1: ")),
        qPrintable(messages.last().text));
    QCOMPARE(RecordStores::serverConnection(), server);
    // The archives are now the server's, with the three sheets.
    SheetArchive sheets;
    QCOMPARE(sheets.count(), 3);
    QCOMPARE(sheets.readAt(3).Numero, QStringLiteral("3"));
}

QTEST_MAIN(TestServerWindow)
#include "tst_serverwindow.moc"
