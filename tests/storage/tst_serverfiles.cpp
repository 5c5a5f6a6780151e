// The firm's files and the safety copies with the archives on the server: the settings, the
// logo and the attached documents kept there, a folder of program files moved to the server
// and back, a restore into the server refused or cut short.

#include "TestSupport.h"

#include "CopyFolders.h"

#include "app/DataCopies.h"
#include "drivers/AttachedDocuments.h"
#include "sheets/CarrierLogo.h"
#include "sheets/SheetSearch.h"
#include "sheets/SheetSettings.h"
#include "storage/copies/SafetyCopy.h"
#include "storage/files/DataFiles.h"
#include "storage/open/RecordStores.h"
#include "storage/records/TRecConducente.h"
#include "storage/records/TRecFoglio.h"
#include "storage/server/ServerConnection.h"
#include "storage/server/ServerStore.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

using namespace SafetyCopy;

class TestServerFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void settingsLogoAndDocumentsLiveOnTheServer();
    void schemaUpgradesFromVersion1();
    void commandLineRoundTripIsByteIdentical();
    void programFolderMovesToTheServer();
    void documentNamesFoldLetterCaseOnTheMove();
    void restoreIntoTheServerRefusesABadCopy_data();
    void restoreIntoTheServerRefusesABadCopy();
    void killedRestoreIntoTheServerLeavesOldOrNewWhole();
    void connectionLostAtTheSnapshotsEndLeavesNoCopy();
};

using namespace CopyFolders;

namespace {

const QString Store = QStringLiteral("unins000.dll");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the server holds for the firm, as a copy out of it gives it (without this PC's
// password store, which is no data of the server).
Snapshot serverData()
{
    QTemporaryDir copies;
    const QString target = in(copies.path(), QStringLiteral("copia"));
    copyOut(ProgramFolder::path(), target);
    Snapshot files = snapshot(target);
    files.remove(Store);
    return files;
}

Snapshot withoutStore(Snapshot files)
{
    files.remove(Store);
    return files;
}

// A folder of its own inside `undoParent` for each restore: the undo copies are named by the
// second, and restores into a server can follow each other within one.
RestoreSetup setupFor(const QString &undoParent)
{
    static int made = 0;
    RestoreSetup setup;
    setup.undoParent = in(undoParent, QStringLiteral("annullamento %1").arg(++made));
    QDir().mkpath(setup.undoParent);
    return setup;
}

} // namespace

void TestServerFiles::initTestCase()
{
    if (!TestServer::inUse())
        QSKIP("needs the test server: scripts/test-server.sh exec");
}

void TestServerFiles::settingsLogoAndDocumentsLiveOnTheServer()
{
    TempProgramFolder program;
    const QString localIni = program.filePath(QStringLiteral("Velmora.ini"));
    const QByteArray pcSettings = readAll(localIni);

    // Settings: the firm's keys go to the server's settings file, one change keeping the
    // other; the PC's own file is left as it was.
    SheetSettings::writeCarrierLines(
        {QStringLiteral(" Autonoleggi Forlì "), QStringLiteral("Via Roma 1")});
    SheetSettings::writeNumberingBase(QStringLiteral("100"));
    QCOMPARE(SheetSettings::readCarrierLines().rigo1, QStringLiteral("Autonoleggi Forlì"));
    QCOMPARE(SheetSettings::readCarrierLines().rigo2, QStringLiteral("Via Roma 1"));
    QCOMPARE(SheetSettings::readNumberingBase(), QStringLiteral("100"));
    QCOMPARE(readAll(localIni), pcSettings);
    const QByteArray onServer = firmFile(DataFiles::SettingsName).value_or(QByteArray());
    QCOMPARE(onServer,
        QByteArray("[Dati Vettore NCC]\r\nRigo 1=Autonoleggi Forl\xEC\r\nRigo 2=Via Roma 1\r\n"
                   "[Numerazione Fogli]\r\nInizio=100\r\n"));

    // Logo: stored there as the same bitmap, read back as the same picture.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(CarrierLogo::save(picture));
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Logo.bmp"))));
    QVERIFY(firmFile(DataFiles::LogoName).value_or(QByteArray()).startsWith("BM"));
    QCOMPARE(CarrierLogo::load().convertToFormat(QImage::Format_RGB32), picture);

    // Attached documents: letter case tells no two names apart, as on a folder of Windows.
    QTemporaryDir elsewhere;
    const QString first = in(elsewhere.path(), QStringLiteral("Contratto.pdf"));
    const QString second = in(elsewhere.path(), QStringLiteral("CONTRATTO.pdf"));
    writeFile(first, "primo");
    writeFile(second, "secondo");
    using AttachedDocuments::Existing;
    using AttachedDocuments::Outcome;
    QCOMPARE(AttachedDocuments::copyIn(first, Existing::Keep), Outcome::Copied);
    QCOMPARE(AttachedDocuments::copyIn(second, Existing::Keep), Outcome::NameTaken);
    QCOMPARE(AttachedDocuments::freeName(QStringLiteral("contratto.pdf")),
        QStringLiteral("contratto (2).pdf"));
    QCOMPARE(AttachedDocuments::copyIn(second, Existing::Replace), Outcome::Copied);
    QCOMPARE(RecordStores::openFiles()->attachments(), QStringList {"CONTRATTO.pdf"});
    QCOMPARE(AttachedDocuments::copyIn(in(elsewhere.path(), "manca.pdf"), Existing::Keep),
        Outcome::Failed);
    QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("Documenti_Allegati"))));

    // Opening fetches the document into a folder of this PC, by its own name and nowhere
    // else; one the server lacks is a path where nothing is.
    const QString opened = AttachedDocuments::openablePath(QStringLiteral(" CONTRATTO.pdf "));
    QCOMPARE(QFileInfo(opened).fileName(), QStringLiteral("CONTRATTO.pdf"));
    QCOMPARE(readAll(opened), QByteArray("secondo"));
    QVERIFY(!QFileInfo(opened).absolutePath().startsWith(program.path()));
    QVERIFY(!QFileInfo::exists(AttachedDocuments::openablePath(QStringLiteral("altro.pdf"))));
    QVERIFY(AttachedDocuments::openablePath(QStringLiteral("../Velmora.ini")).isEmpty());
}

void TestServerFiles::schemaUpgradesFromVersion1()
{
    // A database made by the program that kept only the archives there.
    TempProgramFolder program;
    storeRawRecords(TRecFoglio::FileName, TRecFoglio::Size, {TRecFoglio().encode()});
    const QString server = RecordStores::serverConnection();
    TestServer::execute(server,
        "DROP TABLE velmora_files, fogli_campi, conducenti_campi, annullati;"
        " DELETE FROM velmora_archives WHERE name IN ('velmora_files', 'annullati');"
        " UPDATE velmora_schema SET version = 1");
    ServerConnection::dropShared();

    writeFirmFile(DataFiles::LogoName, "BM logo");
    QCOMPARE(TestServer::execute(server, "SELECT version FROM velmora_schema"),
        QByteArray::number(ServerSchema::Version));
    QCOMPARE(firmFile(DataFiles::LogoName), std::optional<QByteArray>("BM logo"));
    QCOMPARE(archiveBytes(TRecFoglio::FileName, TRecFoglio::Size), TRecFoglio::Size);
}

void TestServerFiles::commandLineRoundTripIsByteIdentical()
{
#ifdef Q_OS_WIN
    QSKIP("The program is copied with its libraries only on Linux");
#else
    // The real program in a folder of its own whose settings name the server, and a folder
    // of program files from another PC with the same password store.
    TempProgramFolder program;
    QTemporaryDir work;
    const QString source = in(work.path(), QStringLiteral("vecchio PC"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QVERIFY(QDir().mkpath(copies));
    makeData(source, QStringLiteral("A"), 1200, 5, 70'000);
    writeFile(program.filePath(Store), readAll(in(source, Store)));
    const QString exe = program.filePath(QStringLiteral("Velmora"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXE), exe));
    const QByteArray pcSettings = readAll(program.filePath(QStringLiteral("Velmora.ini")));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(exe, {QStringLiteral("--ripristina-da"), source});
    QVERIFY(process.waitForFinished(120'000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(process.readAllStandardOutput().startsWith("Dati ripristinati da "));
    // Into the server, not into the program folder, whose settings stay the PC's.
    QVERIFY(!QFile::exists(program.filePath(Sheets)));
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Documenti_Allegati"))));
    QCOMPARE(readAll(program.filePath(QStringLiteral("Velmora.ini"))), pcSettings);
    QCOMPARE(archiveBytes(TRecFoglio::FileName, TRecFoglio::Size), 1200 * TRecFoglio::Size);

    process.start(exe, {QStringLiteral("--copia-in"), copies});
    QVERIFY(process.waitForFinished(120'000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    const QStringList made = QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(made.size(), 1);
    const Snapshot back = snapshot(in(copies, made.first()));
    const Snapshot original = snapshot(source);
    QVERIFY2(back == original, qPrintable(describe(back) + " / " + describe(original)));
#endif
}

void TestServerFiles::programFolderMovesToTheServer()
{
    // A PC working on its files; the server already holds something, which is kept as a
    // copy. The files stay as they were, and once the settings name the server the program
    // finds the same data there.
    QTemporaryDir folder;
    const ProgramFolderAt at(folder.path());
    makeData(folder.path(), QStringLiteral("P"), 25, 2);
    const Snapshot files = snapshot(folder.path());
    const QString server = TestServer::emptyDatabase();
    {
        QTemporaryDir other;
        makeData(other.path(), QStringLiteral("S"), 3, 1);
        RestoreSetup setup = setupFor(other.path());
        restoreToServer(other.path(), server, folder.path(), setup);
    }

    const RestoreResult moved = DataCopies::moveProgramFolderToServer(server);
    QCOMPARE(moved.contents.sheets, 25);
    QCOMPARE(moved.contents.attachments, 2);
    QCOMPARE(snapshot(folder.path()), files);
    const Snapshot before = withoutStore(snapshot(moved.undoFolder));
    QCOMPARE(before.value(Sheets).size(), 3 * TRecFoglio::Size);
    QCOMPARE(before.value(Marks), voidMarks(QStringLiteral("S")));
    QVERIFY(QFileInfo(moved.undoFolder).absolutePath().startsWith(folder.path()));

    IniFile::writeText(in(folder.path(), QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), server);
    QCOMPARE(archiveBytes(TRecFoglio::FileName, TRecFoglio::Size), 25 * TRecFoglio::Size);
    QCOMPARE(SheetSettings::readCarrierLines().rigo1, QStringLiteral("P Viaggi dè lusso"));
    QCOMPARE(RecordStores::openFiles()->attachments().size(), 2);
    // The voided sheets came along, and come back out as the same file.
    QVERIFY(VoidMarks::Marks::read().isVoided(2, QStringLiteral("2")));
    QVERIFY(!VoidMarks::Marks::read().isVoided(3, QStringLiteral("3")));
    QCOMPARE(serverData().value(Marks), files.value(Marks));
    // The searches find the moved records: the fields they keep came along.
    QStringList criteria;
    for (const SheetSearch::CriteriaBox &box : SheetSearch::criteriaBoxes())
        criteria << (qstrcmp(box.name, "txtConducente") == 0 ? QStringLiteral("p ross")
                                                             : QString());
    const QStringList found = SheetSearch::search(criteria);
    QCOMPARE(found.size(), 25);
    QVERIFY(found.first().startsWith(QStringLiteral("Foglio n. 1 ")));
    QCOMPARE(SheetSearch::search({}).size(), 25);
}

void TestServerFiles::documentNamesFoldLetterCaseOnTheMove()
{
    // "A.pdf" and "a.pdf" side by side on a folder of Linux: on the server, as on a folder of
    // Windows and as when a card is saved, they are one document, the later one.
    QTemporaryDir folder;
    const ProgramFolderAt at(folder.path());
    makeData(folder.path(), QStringLiteral("P"), 2, 0);
    const QString documents = in(folder.path(), QStringLiteral("Documenti_Allegati"));
    QVERIFY(QDir().mkpath(documents));
    for (const char *name : {"A.pdf", "a.pdf", "b.pdf"}) {
        QFile file(in(documents, QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    if (QDir(documents).entryList(QDir::Files).size() != 3)
        QSKIP("this folder does not tell letter case apart");
    const QString server = TestServer::emptyDatabase();
    const RestoreResult moved = DataCopies::moveProgramFolderToServer(server);
    QCOMPARE(moved.contents.attachments, 2);

    IniFile::writeText(in(folder.path(), QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), server);
    const QStringList kept = RecordStores::openFiles()->attachments();
    QCOMPARE(kept.size(), 2);
    const QString folded = kept.first();
    QCOMPARE(folded.toLower(), QStringLiteral("a.pdf"));
    QCOMPARE(firmFile(DataFiles::attachmentName(folded)), folded.toLatin1());
}

void TestServerFiles::restoreIntoTheServerRefusesABadCopy_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    TRecFoglio sheet;
    QByteArray torn = sheet.encode().repeated(3);
    torn.chop(100);
    QByteArray foreign = TRecConducente().encode().repeated(2);
    foreign[TRecConducente::Size] = char(0xFF); // a length byte past every capacity
    QTest::newRow("torn sheet archive")
        << Sheets << torn
        << "l'archivio Velmora.pro della copia è danneggiato: non contiene "
           "un numero intero di schede";
    // Found while the records go in: the server's records must still be the old ones.
    QTest::newRow("driver card that no program wrote")
        << Drivers << foreign
        << "l'archivio Conducenti.pro della copia è danneggiato: la scheda 2 non è leggibile";
    QTest::newRow("settings file too large to be one")
        << "Velmora.ini" << QByteArray(1024 * 1024 + 1, 'x')
        << "il file Velmora.ini della copia non è leggibile";
#ifndef Q_OS_WIN
    // A copy out would not give it back as a file: it is never taken in.
    QTest::newRow("document named with a back-slash")
        << "Documenti_Allegati/back\\slash.pdf" << QByteArray("x")
        << "il documento allegato back\\slash.pdf non può essere ripristinato";
#endif
}

void TestServerFiles::restoreIntoTheServerRefusesABadCopy()
{
    QFETCH(QString, damaged);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempProgramFolder program;
    QTemporaryDir work;
    const QString older = in(work.path(), QStringLiteral("vecchi"));
    const QString source = in(work.path(), QStringLiteral("copia"));
    makeData(older, QStringLiteral("V"));
    restore(older, program.path(), setupFor(work.path()));
    const Snapshot before = serverData();
    QCOMPARE(before, withoutStore(snapshot(older)));

    makeData(source, QStringLiteral("N"));
    writeFile(in(source, damaged), bytes);
    try {
        restore(source, program.path(), setupFor(work.path()));
        QFAIL("restored");
    } catch (const CopyError &failure) {
        QCOMPARE(failure.reason(), reason);
    }
    QCOMPARE(serverData(), before);
}

void TestServerFiles::killedRestoreIntoTheServerLeavesOldOrNewWhole()
{
    TempProgramFolder program;
    QTemporaryDir work;
    const QString older = in(work.path(), QStringLiteral("vecchi"));
    const QString newer = in(work.path(), QStringLiteral("nuovi"));
    const QString undo = in(work.path(), QStringLiteral("annulla"));
    QVERIFY(QDir().mkpath(undo));
    makeData(older, QStringLiteral("V"), 1500, 10, 50'000);
    makeData(newer, QStringLiteral("N"), 2500, 20, 80'000);
    const Snapshot oldData = withoutStore(snapshot(older));
    const Snapshot newData = withoutStore(snapshot(newer));

    const auto startRestore = [&](QProcess &worker) {
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start(QStringLiteral(COPY_WORKER),
            {QStringLiteral("restore"), newer, program.path(), setupFor(undo).undoParent});
        return worker.waitForStarted();
    };
    // How long a whole restore by another process takes, so the kills fall all over it.
    restore(older, program.path(), setupFor(undo));
    QElapsedTimer timer;
    timer.start();
    {
        QProcess whole;
        QVERIFY(startRestore(whole));
        QVERIFY(whole.waitForFinished(60'000));
        QCOMPARE(whole.exitCode(), 0);
    }
    const int span = int(timer.elapsed()) + 20;
    QCOMPARE(serverData(), newData);

    int keptOld = 0;
    for (int round = 0; round < 6; ++round) {
        // The last round's killed client may hold its locks until the server notices it is
        // gone (under Wine that can take longer than a save's wait): the old data is put back
        // once it has.
        QElapsedTimer waiting;
        waiting.start();
        for (;;) {
            try {
                restore(older, program.path(), setupFor(undo));
                break;
            } catch (const CopyError &failure) {
                if (waiting.elapsed() > 30'000)
                    QFAIL(qPrintable(failure.reason()));
                // Under Wine a killed process's socket stays open in wineserver, so the
                // server never sees the client gone: it is told here, as a closed
                // connection tells it elsewhere. The killed client's session is the only
                // one at work (its transaction waiting for it, or its statement waiting to
                // send); this program's own is idle between commands.
                TestServer::execute(RecordStores::serverConnection(),
                    "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
                    " WHERE datname = current_database() AND pid <> pg_backend_pid()"
                    " AND state <> 'idle'");
            }
        }
        QProcess worker;
        QVERIFY(startRestore(worker));
        QTest::qWait(QRandomGenerator::global()->bounded(span));
        worker.kill();
        worker.waitForFinished(30'000);
        // The server ends a killed client's transaction as soon as it notices the lost
        // connection; a new one then sees one whole state or the other.
        QElapsedTimer settling;
        settling.start();
        Snapshot after = serverData();
        while (after != oldData && after != newData && settling.elapsed() < 10'000)
            after = serverData();
        QVERIFY2(after == oldData || after == newData, qPrintable(describe(after)));
        keptOld += after == oldData;
    }
    qInfo("a restore of %d ms killed 6 times: %d left the old data, %d the new", span, keptOld,
        6 - keptOld);
}

// The server's connection ends once every byte is written but before the snapshot's COMMIT:
// the copy is reported not made, and no folder under the copy's name says otherwise.
void TestServerFiles::connectionLostAtTheSnapshotsEndLeavesNoCopy()
{
    TempProgramFolder program;
    QTemporaryDir work;
    const QString source = in(work.path(), QStringLiteral("vecchio PC"));
    const QString copies = in(work.path(), QStringLiteral("copie"));
    QVERIFY(QDir().mkpath(copies));
    makeData(source, QStringLiteral("A"), 30, 2, 2000);
    writeFile(program.filePath(Store), readAll(in(source, Store)));
    restore(source, program.path(), setupFor(work.path()));

    const QString target = in(copies, QStringLiteral("Velmora 2026-01-01 10.00.00"));
    bool cut = false;
    try {
        copyOut(program.path(), target, [&](const Report &report) {
            if (report.done < report.total || cut)
                return true;
            cut = true;
            const QString server = RecordStores::serverConnection();
            TestServer::execute(server,
                "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
                " WHERE datname = current_database() AND pid <> pg_backend_pid()");
            // The session ends a moment after it is told to.
            QElapsedTimer waiting;
            waiting.start();
            while (TestServer::execute(server,
                       "SELECT count(*) FROM pg_stat_activity WHERE datname = "
                       "current_database() AND pid <> pg_backend_pid()")
                    != "0"
                && waiting.elapsed() < 10'000)
                QThread::msleep(20);
            return true;
        });
        QFAIL("copied");
    } catch (const CopyError &failure) {
        QVERIFY2(!failure.reason().isEmpty(), "a reason");
    }
    QVERIFY(cut);
    QCOMPARE(QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // The next copy, on a new connection, is whole.
    const CopyResult copy = copyOut(program.path(), target);
    QCOMPARE(withoutStore(snapshot(copy.folder)), withoutStore(snapshot(source)));
}

QTEST_GUILESS_MAIN(TestServerFiles)
#include "tst_serverfiles.moc"
