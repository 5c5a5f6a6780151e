// The "Archivio su server" window and the start-up check of the server: what a firm types,
// what is kept in the settings file, what is said.

#include "TestSupport.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmServer.h"
#include "storage/files/IniFile.h"
#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"
#include "storage/server/ConnectionLine.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QTimer>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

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
    void passwordsAreBlanked_data();
    void passwordsAreBlanked();
    void windowHidesAWrittenPassword();
    void startUpMessageHidesThePassword();
    void unreachableServerSaysWhy_data();
    void unreachableServerSaysWhy();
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
    // libpq quotes the part it cannot read: here the password itself, or the whole line.
    QTest::newRow("bad escape in a URI's password")
        << "postgresql://velmora:segreta%zz@server.ufficio/velmora"
        << "La riga di connessione non è valida: ";
    QTest::newRow("bad escape in a URI's password setting")
        << "postgresql://velmora@server.ufficio/velmora?password=segreta%zz"
        << "La riga di connessione non è valida: ";
    QTest::newRow("URI with an unclosed [") << "postgresql://velmora:segreta@[::1/velmora"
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

void TestServerWindow::passwordsAreBlanked_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no password") << "host=server.ufficio dbname=velmora"
                                 << "host=server.ufficio dbname=velmora";
    QTest::newRow("key and value") << "host=server.ufficio password=segreta dbname=velmora"
                                   << "host=server.ufficio password=•••• dbname=velmora";
    QTest::newRow("quoted, blanks around =")
        << "host=server.ufficio password = 'seg reta' dbname=velmora"
        << "host=server.ufficio password = •••• dbname=velmora";
    QTest::newRow("quote left open") << "host=server.ufficio password='seg\\'reta dbname=v"
                                     << "host=server.ufficio password=••••";
    QTest::newRow("URI") << "postgresql://velmora:segreta@server.ufficio:5432/velmora"
                         << "postgresql://velmora:••••@server.ufficio:5432/velmora";
    QTest::newRow("URI, bad escape") << "postgres://velmora:seg%zzreta@server.ufficio/velmora"
                                     << "postgres://velmora:••••@server.ufficio/velmora";
    QTest::newRow("URI, unclosed [") << "postgresql://velmora:segreta@[::1/velmora"
                                     << "postgresql://velmora:••••@[::1/velmora";
    QTest::newRow("URI setting")
        << "postgresql://velmora@server.ufficio/velmora?sslmode=require&password=segreta&x=1"
        << "postgresql://velmora@server.ufficio/velmora?sslmode=require&password=••••&x=1";
    QTest::newRow("URI without a password") << "postgresql://velmora@server.ufficio/velmora"
                                            << "postgresql://velmora@server.ufficio/velmora";
}

void TestServerWindow::passwordsAreBlanked()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(ConnectionLine::masked(line), shown);
    // A message quoting the line, or only the password as written or as libpq decodes it.
    const QString secret = shown == line ? QString() : QStringLiteral("seg");
    for (const QString &password : ConnectionLine::passwords(line)) {
        const QString message
            = QStringLiteral("invalid token: \"%1\" in \"%2\"").arg(password, line);
        const QString blanked = ConnectionLine::withoutPasswords(message, line);
        QVERIFY2(!blanked.contains(QStringLiteral("seg")), qPrintable(blanked));
        QVERIFY(blanked.contains(ConnectionLine::Hidden));
    }
    QCOMPARE(ConnectionLine::passwords(line).isEmpty(), secret.isEmpty());
}

void TestServerWindow::windowHidesAWrittenPassword()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    {
        TfrmServer window;
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("lblPassword")));
    }
    // Written by hand into the settings file.
    IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"),
        QStringLiteral("host=127.0.0.1 dbname=velmora password=segreta"));
    TfrmServer window;
    window.show();
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("txtConnessione"))->text(),
        QStringLiteral("host=127.0.0.1 dbname=velmora password=••••"));
    auto *warning = window.findChild<QLabel *>(QStringLiteral("lblPassword"));
    QVERIFY(warning);
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(),
        QStringLiteral("La password non va scritta in Velmora.ini: usare il file delle password "
                       "di PostgreSQL."));
    // The line shown is refused as any line with a password.
    click(window, "btnSalva");
    QCOMPARE(messages.last().text, RecordStores::passwordInConnectionText());
}

void TestServerWindow::startUpMessageHidesThePassword()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store says only that it has none");
#else
    for (const QString &line : {QStringLiteral("postgresql://velmora:segreta%zz@127.0.0.1:1/v"),
             QStringLiteral("postgresql://velmora:segreta@[::1/velmora"),
             QStringLiteral("host=127.0.0.1 port=1 password='segreta")}) {
        TempProgramFolder folder;
        IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
            QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), line);
        Messages::Recorder messages;
        TfrmAvvio home;
        home.show();
        QTRY_COMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().text.startsWith(
                     QStringLiteral("Impossibile raggiungere l'archivio sul server ")),
            qPrintable(messages.last().text));
        QVERIFY2(!messages.last().text.contains(QStringLiteral("segreta")),
            qPrintable(messages.last().text));
    }
#endif
}

namespace {

#ifdef Q_OS_UNIX
// A port of this PC that takes connections and never answers: a server that hangs.
class SilentPort
{
public:
    SilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(m_socket, 4) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
#endif

QString tlsFile(const char *file)
{
    const QString folder = qEnvironmentVariable("VELMORA_TEST_SERVER_TLS");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(file));
}

} // namespace

void TestServerWindow::unreachableServerSaysWhy_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("needsServer");
    const QString refused = QStringLiteral("il server non risponde");
    QTest::newRow("connection refused") << Unreachable << refused << false;
    QTest::newRow("host unknown") << "host=nessun-server.invalid dbname=velmora" << refused
                                  << false;
    QTest::newRow("timeout") << "host=127.0.0.1 port=%1 dbname=velmora connect_timeout=2"
                             << "il server non ha risposto in tempo" << false;
    QTest::newRow("user refused") << "%s user=nessun_utente_velmora"
                                  << "nome utente o password non accettati dal server" << true;
    QTest::newRow("certificate of another authority")
        << "%s sslmode=verify-full sslrootcert=%o"
        << "il certificato del server non è valido" << true;
}

void TestServerWindow::unreachableServerSaysWhy()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store says only that it has none");
#else
    QFETCH(QString, line);
    QFETCH(QString, sentence);
    QFETCH(bool, needsServer);
    if (needsServer && !TestServer::inUse())
        QSKIP("needs the test server: scripts/test-server.sh exec");
    TempProgramFolder folder;
    const QString server = RecordStores::serverConnection();
    line.replace(QStringLiteral("%s"), server);
    if (line.contains(QStringLiteral("%o"))) {
        const QString other = tlsFile("other-authority.crt");
        if (other.isEmpty())
            QSKIP("the test server names no TLS folder");
        line.replace(QStringLiteral("%o"), other);
    }
#ifdef Q_OS_UNIX
    SilentPort silent;
    line = line.contains(QStringLiteral("%1")) ? line.arg(silent.port()) : line;
#else
    if (line.contains(QStringLiteral("%1")))
        QSKIP("a port that never answers is made with POSIX sockets");
#endif
    QString said;
    try {
        RecordStores::tryServer(line);
    } catch (const ArchiveNoticeError &failure) {
        said = failure.text();
    }
    const QString opening
        = QStringLiteral("Impossibile raggiungere l'archivio sul server %1: %2.\n")
              .arg(RecordStores::serverName(line), sentence);
    QVERIFY2(said.startsWith(opening), qPrintable(said));
    // libpq's own words follow.
    QVERIFY(said.size() > opening.size());
#endif
}

QTEST_MAIN(TestServerWindow)
#include "tst_serverwindow.moc"
