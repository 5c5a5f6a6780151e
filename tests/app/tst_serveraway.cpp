// The firm's settings, logo and documents when they cannot be had (the server stopped, a
// file the program may not read): nothing is printed with the euro or empty carrier lines in
// their place, and every window says why in the server's own words.

#include "FakeDialogs.h"
#include "TestSupport.h"

#include "drivers/TfrmAllegaCartella.h"
#include "drivers/TfrmAnagrafica.h"
#include "sheets/CarrierLogo.h"
#include "sheets/SheetOutputWindow.h"
#include "sheets/SheetSettings.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "storage/files/DataFiles.h"
#include "storage/files/IniFile.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

using Kind = Messages::Kind;

namespace {

// Nothing listens on port 1 of this PC: a server that is stopped.
const QString Stopped = QStringLiteral("host=127.0.0.1 port=1 dbname=velmora");
const QString StoppedSays
    = QStringLiteral("Impossibile raggiungere l'archivio sul server 127.0.0.1: il server non "
                     "risponde.\n");

const QString Unreadable
    = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                     "Il file %1 non può essere letto (");

// Puts at `name` of the program folder a file that opens but whose reading fails: a link to
// this process's own memory, read from its unmapped first page. Permissions would not do: the
// tests may run as root.
bool makeUnreadable(const TempProgramFolder &folder, const QString &name)
{
#ifdef Q_OS_LINUX
    QFile::remove(folder.filePath(name));
    return QFile::link(QStringLiteral("/proc/self/mem"), folder.filePath(name));
#else
    Q_UNUSED(folder);
    Q_UNUSED(name);
    return false;
#endif
}

#define SKIP_WITHOUT_UNREADABLE_FILES()                                                            \
    do {                                                                                           \
        SKIP_ON_SERVER();                                                                          \
        if (QSysInfo::kernelType() != QStringLiteral("linux"))                                     \
            QSKIP("needs Linux's /proc to make a file that cannot be read");                       \
    } while (false)

// Closes any modal window the call opens (a preview), so that a fault cannot hang the test.
template<typename Call> void closingModals(Call call)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    call();
}

void stopServer()
{
    RecordStores::setServerConnection(Stopped);
}

} // namespace

class TestServerAway : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void printAndPreviewStop_data();
    void printAndPreviewStop();
    void noLogoFileStillPrintsTheEuro();
    void editorOpenedSaysOnceAndKeepsTheFirmsLines_data();
    void editorOpenedSaysOnceAndKeepsTheFirmsLines();
    void numberingWindowSaysTheServerIsAway();
    void leavingTheEditorSaysTheServerIsAway();
    void attachingSaysTheServerIsAway();
};

void TestServerAway::init()
{
    // A reading that succeeds forgets an earlier failure, as a new opening of the editor does.
    TempProgramFolder folder;
    SheetSettings::readCarrierLines();
}

void TestServerAway::printAndPreviewStop_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("preview");
    for (const bool preview : {false, true}) {
        const char *output = preview ? "preview, " : "print, ";
        QTest::newRow(QByteArray(output + QByteArray("server stopped")).constData())
            << "server" << preview;
        QTest::newRow(QByteArray(output + QByteArray("Logo.bmp unreadable")).constData())
            << "logo" << preview;
        QTest::newRow(QByteArray(output + QByteArray("carrier lines unreadable")).constData())
            << "settings" << preview;
    }
}

void TestServerAway::printAndPreviewStop()
{
    QFETCH(QString, cause);
    QFETCH(bool, preview);
    TempProgramFolder folder;
    if (cause == u"server") {
#ifndef VELMORA_SERVER_STORE
        QSKIP("a build without the server store");
#endif
        stopServer();
    } else {
        SKIP_WITHOUT_UNREADABLE_FILES();
        QVERIFY(makeUnreadable(
            folder, cause == u"logo" ? QStringLiteral("Logo.bmp") : QStringLiteral("Velmora.ini")));
    }
    // The editor read its carrier lines when it was shown.
    SheetSettings::readCarrierLines();
    Messages::Recorder messages;
    FakePrintDialog printer {QString()};
    SheetTexts texts;
    texts[SheetBoxes::txtNumero] = QStringLiteral("12");
    std::unique_ptr<SheetOutputWindow> window;
    if (preview)
        window = std::make_unique<TfrmAnteprimaFoglio>(texts, nullptr);
    else
        window = std::make_unique<TfrmStampaFoglio>(texts, nullptr);
    window->show();
    closingModals([&] { window->btnStampaClick(); });

    // Nothing went to the printer nor to the preview, and the one message names the cause.
    QCOMPARE(printer.shown(), 0);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Error);
    const QString expected = cause == u"server" ? StoppedSays
        : cause == u"logo"                      ? Unreadable.arg(QStringLiteral("Logo.bmp"))
                                                : Unreadable.arg(QStringLiteral("Velmora.ini"));
    QVERIFY2(messages.last().text.startsWith(expected), qPrintable(messages.last().text));
    QVERIFY(!window->isVisible());
}

void TestServerAway::noLogoFileStillPrintsTheEuro()
{
    TempProgramFolder folder;
    SheetSettings::readCarrierLines();
    Messages::Recorder messages;
    FakePrintDialog printer {QString()};
    TfrmStampaFoglio window(SheetTexts(), nullptr);
    window.show();
    QCOMPARE(window.logo(), CarrierLogo::euro());
    window.btnStampaClick();
    QCOMPARE(printer.shown(), 1);
    QVERIFY(messages.isEmpty());
}

void TestServerAway::editorOpenedSaysOnceAndKeepsTheFirmsLines_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("server stopped") << "server";
    QTest::newRow("settings file unreadable") << "file";
}

void TestServerAway::editorOpenedSaysOnceAndKeepsTheFirmsLines()
{
    QFETCH(QString, cause);
    TempProgramFolder folder;
    if (cause == u"server") {
#ifndef VELMORA_SERVER_STORE
        QSKIP("a build without the server store");
#endif
        writeFirmSetting(QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1"),
            QStringLiteral("Autonoleggi Rossi"));
        stopServer();
    } else {
        SKIP_WITHOUT_UNREADABLE_FILES();
        QVERIFY(makeUnreadable(folder, QStringLiteral("Velmora.ini")));
    }
    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Error);
    const QString said = messages.last().text;
    QVERIFY2(said.startsWith(
                 cause == u"server" ? StoppedSays : Unreadable.arg(QStringLiteral("Velmora.ini"))),
        qPrintable(said));
    QTest::qWait(50);
    QCOMPARE(messages.shown().size(), 1);

    // Leaving does not store the empty lines as the firm's: it says why, once more, and lets
    // the user out.
    editor.findChild<CommandPicture *>(QStringLiteral("cmdEsci"))->click();
    QCOMPARE(messages.shown().size(), 2);
    QCOMPARE(messages.last().kind, Kind::Error);
    QCOMPARE(messages.last().text, said);
    QVERIFY(!editor.isVisible());
    if (cause == u"server") {
#ifdef VELMORA_SERVER_STORE
        RecordStores::setServerConnection(
            TestServer::inUse() ? TestServer::programDatabase().connection() : QString());
#endif
        QCOMPARE(firmSetting(QStringLiteral("Dati Vettore NCC"), QStringLiteral("Rigo 1")),
            QStringLiteral("Autonoleggi Rossi"));
    } else {
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Velmora.ini"))).isSymLink());
    }
}

void TestServerAway::numberingWindowSaysTheServerIsAway()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store");
#endif
    TempProgramFolder folder;
    stopServer();
    Messages::Recorder messages;
    TfrmFogliAperti window(nullptr);
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("txtInizio"))->setText(QStringLiteral("40"));
    window.btnApplicaClick();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Error);
    QVERIFY2(messages.last().text.startsWith(StoppedSays), qPrintable(messages.last().text));
    // The window stays open, as after any failed write.
    QVERIFY(window.isVisible());
}

void TestServerAway::leavingTheEditorSaysTheServerIsAway()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store");
#endif
    // The server stops while the editor is open: its lines were read, the write fails.
    TempProgramFolder folder;
    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    QTest::qWait(20);
    QVERIFY(messages.isEmpty());
    stopServer();
    editor.box(SheetBoxes::txtTipo)->setText(QStringLiteral("Autonoleggi Rossi"));
    editor.findChild<CommandPicture *>(QStringLiteral("cmdEsci"))->click();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Error);
    QVERIFY2(messages.last().text.startsWith(StoppedSays), qPrintable(messages.last().text));
    QVERIFY(!editor.isVisible());
}

void TestServerAway::attachingSaysTheServerIsAway()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store");
#endif
    TempProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("contratto.pdf"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 contratto");
    file.close();
    stopServer();
    Messages::Recorder messages;
    QWidget home;
    TfrmAnagrafica editor(&home);
    FakeOpenFileDialog dialog(chosen);
    TfrmAllegaCartella window(&editor);
    window.btnSfogliaClick(0);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Kind::Error);
    QVERIFY2(messages.last().text.startsWith(StoppedSays), qPrintable(messages.last().text));
    QVERIFY(window.txtFile(0)->text().isEmpty());
}

QTEST_MAIN(TestServerAway)
#include "tst_serveraway.moc"
