// The server store's own behaviour: its schema, its messages, a lost connection, several PCs
// appending at once. Runs only against the test server (scripts/test-server.sh).
#include "TestSupport.h"

#include "storage/open/Archives.h"
#include "storage/records/RecordFilter.h"
#include "storage/records/RecordStore.h"
#include "storage/server/ServerConnection.h"
#include "storage/server/ServerStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTest>

#include <libpq-fe.h>

#include <thread>

namespace {

// A connection of the test's own, kept open across statements (a lock held, a backend
// ended), beside the program's.
class Session final
{
public:
    explicit Session(const QString &connection)
        : m_connection(TestServer::libpq().PQconnectdb(connection.toUtf8().constData()))
    {
    }
    ~Session() { TestServer::libpq().PQfinish(m_connection); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The first value of the last statement's result; empty when it has none.
    QByteArray run(const char *sql)
    {
        PGresult *result = TestServer::libpq().PQexec(m_connection, sql);
        const ExecStatusType status = TestServer::libpq().PQresultStatus(result);
        const QByteArray value
            = status == PGRES_TUPLES_OK && TestServer::libpq().PQntuples(result) > 0
            ? QByteArray(TestServer::libpq().PQgetvalue(result, 0, 0))
            : QByteArray();
        TestServer::libpq().PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            qWarning("%s: %s", sql, TestServer::libpq().PQerrorMessage(m_connection));
        return value;
    }

private:
    PGconn *m_connection;
};

TRecFoglio sheet(const QString &number)
{
    TRecFoglio record;
    record.Numero = number;
    return record;
}

void appendSheets(int count)
{
    SheetArchive archive;
    for (int n = 1; n <= count; ++n)
        archive.append(sheet(QString::number(n)));
    archive.close();
}

// The text of the ArchiveNoticeError that opening the sheets gives; empty when none.
QString noticeOnOpening()
{
    try {
        SheetArchive archive;
        archive.count();
    } catch (const ArchiveNoticeError &notice) {
        return notice.text();
    } catch (const ArchiveError &error) {
        return QStringLiteral("ArchiveError: ") + QString::fromStdString(error.what());
    }
    return {};
}

} // namespace

class TestServerStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void schemaIsMadeOnceInAnEmptyDatabase();
    void newerSchemaIsReadButNeverWritten();
    void searchesAskTheMirroredFieldsOfEveryWrite();
    void matchedRecordsComeWithTheFieldsAskedFor();
    void monthScanAfterTheUpgradeFromVersion4();
    void unreachableServerSaysWhereAndWhy_data();
    void unreachableServerSaysWhereAndWhy();
    void verifiedTlsReachesTheArchives();
    void unverifiedServerIsRefused_data();
    void unverifiedServerIsRefused();
    void archiveHeldTooLongByAnotherCopy();
    void connectionDroppedInTheMiddleOfASave();
    void sharedConnectionThatDiedIsReplaced();
    void scansCutShortLeaveTheNextCommandWorking_data();
    void scansCutShortLeaveTheNextCommandWorking();
    void copyKilledWhileSavingLeavesNoHalfRecord();
    void fourCopiesAppendingAtOnce();
};

void TestServerStore::initTestCase()
{
    if (!TestServer::inUse())
        QSKIP("needs the test server: scripts/test-server.sh exec");
}

void TestServerStore::schemaIsMadeOnceInAnEmptyDatabase()
{
    TempProgramFolder folder;
    const QString connection = RecordStores::serverConnection();
    QVERIFY(!connection.isEmpty());
    Session session(connection);
    QCOMPARE(session.run("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");

    appendSheets(1);
    QCOMPARE(session.run("SELECT version FROM velmora_schema"),
        QByteArray::number(ServerSchema::Version));
    QCOMPARE(session.run("SELECT string_agg(tablename, ' ' ORDER BY tablename) FROM pg_tables"
                         " WHERE schemaname = 'public'"),
        "annullati conducenti conducenti_campi fogli fogli_campi velmora_archives velmora_files "
        "velmora_schema");
    const QByteArray generation = session.run("SELECT generation FROM velmora_schema");
    appendSheets(1);
    QCOMPARE(session.run("SELECT generation FROM velmora_schema"), generation);
    QCOMPARE(session.run("SELECT count(*) FROM fogli"), "2");
    // The table refuses by itself what no record of the archive can be.
    session.run("INSERT INTO fogli VALUES (3, 'short')");
    QCOMPARE(session.run("SELECT count(*) FROM fogli"), "2");
}

namespace {

// The positions a scan for sheets whose number holds `key` visits, and those it keeps.
std::pair<QList<qint64>, QList<qint64>> numbersHolding(const QString &key)
{
    RecordFilter filter;
    filter.add(TRecFoglio::slot(&TRecFoglio::Numero), key);
    ScanNeeds needs;
    filter.describe(needs);
    QList<qint64> visited;
    QList<qint64> kept;
    const auto store = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    store->scanFor(needs, [&](qint64 position, const char *record) {
        visited.append(position);
        if (filter.matches(record))
            kept.append(position);
        return true;
    });
    store->close();
    return {visited, kept};
}

} // namespace

void TestServerStore::searchesAskTheMirroredFieldsOfEveryWrite()
{
    TempProgramFolder folder;
    appendSheets(3);
    // A database of the version before the mirrored fields, holding records already.
    {
        Session session(RecordStores::serverConnection());
        session.run("DROP TABLE fogli_campi, conducenti_campi, annullati");
        session.run("DELETE FROM velmora_archives WHERE name = 'annullati'");
        session.run("UPDATE velmora_schema SET version = 2");
    }
    // The upgrade keeps the fields of the records there; the server leaves the others out.
    using Positions = QList<qint64>;
    QCOMPARE(numbersHolding(QStringLiteral("2")), std::make_pair(Positions {2}, Positions {2}));
    Session session(RecordStores::serverConnection());
    QCOMPARE(session.run("SELECT version FROM velmora_schema"),
        QByteArray::number(ServerSchema::Version));
    QCOMPARE(session.run("SELECT count(*) FROM fogli_campi"), "3");

    // A record written over keeps its new fields, an appended one its own.
    {
        SheetArchive archive;
        archive.writeAt(2, sheet(QStringLiteral("Nr. 7")));
        archive.append(sheet(QStringLiteral("27")));
        archive.close();
    }
    QCOMPARE(numbersHolding(QStringLiteral("2")), std::make_pair(Positions {4}, Positions {4}));
    QCOMPARE(numbersHolding(QStringLiteral("NR. 7")), std::make_pair(Positions {2}, Positions {2}));
    QCOMPARE(
        numbersHolding(QStringLiteral("7")), std::make_pair(Positions {2, 4}, Positions {2, 4}));
}

// A database of version 4 (before the index of the departure months and the copied km and
// times) holding sheets: the upgrade fills them in, and a month's scan gets exactly that
// month's sheets, with their km and times, however their dates are written.
void TestServerStore::monthScanAfterTheUpgradeFromVersion4()
{
    using R = TRecFoglio;
    TempProgramFolder folder;
    {
        SheetArchive archive;
        for (const char *departure : {"05/03/2024", "5-3-2024", "15/04/2024", "05032024", "ieri"}) {
            R record = sheet(QString::fromLatin1(departure));
            record.DataPartenza = QString::fromLatin1(departure);
            record.KmArrivo = QStringLiteral("45.120");
            record.OrarioFine = QStringLiteral("09:30");
            archive.append(record);
        }
        archive.close();
    }
    {
        Session session(RecordStores::serverConnection());
        session.run("DROP INDEX fogli_campi_data_partenza_mese");
        session.run("DROP FUNCTION velmora_mese(text)");
        session.run("ALTER TABLE fogli_campi DROP COLUMN km_partenza, DROP COLUMN km_arrivo,"
                    " DROP COLUMN orario_inizio, DROP COLUMN orario_fine");
        session.run("UPDATE velmora_schema SET version = 4");
    }
    ScanNeeds needs;
    needs.fields = {R::slot(&R::Numero), R::slot(&R::KmArrivo), R::slot(&R::OrarioFine)};
    needs.months.append({R::slot(&R::DataPartenza), 2024, 3});
    QStringList found;
    const auto archive = RecordStores::open(R::FileName, R::Size);
    archive->scanFor(needs, [&](qint64 position, const char *bytes) {
        const R record = R::decode(QByteArrayView(bytes, R::Size));
        found << QStringLiteral("%1 %2 %3 %4")
                     .arg(position)
                     .arg(record.Numero, record.KmArrivo, record.OrarioFine);
        return true;
    });
    archive->close();
    QCOMPARE(found,
        (QStringList {"1 05/03/2024 45.120 09:30", "2 5-3-2024 45.120 09:30",
            "4 05032024 45.120 09:30"}));
    QCOMPARE(Session(RecordStores::serverConnection()).run("SELECT version FROM velmora_schema"),
        QByteArray::number(ServerSchema::Version));
}

// A pattern leaves out the records it does not match, and the fields the server keeps no copy
// of arrive beside the mirrored ones.
void TestServerStore::matchedRecordsComeWithTheFieldsAskedFor()
{
    TempProgramFolder folder;
    const QStringList numbers {
        "05/03/2024", "5-3-2024", "05032024", "05/13/2024", "15/03/2023", "05.3/2024", "3/2024"};
    {
        SheetArchive archive;
        for (const QString &number : numbers) {
            TRecFoglio record = sheet(number);
            record.KmPartenza = QStringLiteral("km ") + number;
            record.OrarioFine = QStringLiteral("fine ") + number;
            archive.append(record);
        }
        archive.close();
    }
    const TextField::Slot numero = TRecFoglio::slot(&TRecFoglio::Numero);
    const TextField::Slot km = TRecFoglio::slot(&TRecFoglio::KmPartenza);
    const TextField::Slot fine = TRecFoglio::slot(&TRecFoglio::OrarioFine);
    ScanNeeds needs;
    needs.fields = {numero, km, fine};
    needs.matches.append({numero, "[-/.](03|3)[-/.]2024|032024"});
    QStringList seen;
    const auto store = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    store->scanFor(needs, [&](qint64, const char *record) {
        const QString number = TextField::take(record, numero);
        seen.append(number);
        if (TextField::take(record, km) != QStringLiteral("km ") + number
            || TextField::take(record, fine) != QStringLiteral("fine ") + number)
            seen.append(QStringLiteral("wrong fields"));
        return true;
    });
    store->close();
    QCOMPARE(seen, (QStringList {"05/03/2024", "5-3-2024", "05032024", "05.3/2024"}));
}

void TestServerStore::newerSchemaIsReadButNeverWritten()
{
    TempProgramFolder folder;
    appendSheets(2);
    Session(RecordStores::serverConnection()).run("UPDATE velmora_schema SET version = 99");

    SheetArchive archive;
    QCOMPARE(archive.count(), 2);
    QCOMPARE(archive.readAt(2).Numero, QStringLiteral("2"));
    for (const qint64 position : {qint64(1), qint64(3)}) {
        try {
            archive.writeAt(position, sheet(QStringLiteral("x")));
            QFAIL("a newer schema was written");
        } catch (const ArchiveNoticeError &notice) {
            QCOMPARE(notice.text(), ServerStore::newerSchemaText());
        }
    }
    QVERIFY_THROWS_EXCEPTION(ArchiveNoticeError, archive.append(sheet(QStringLiteral("x"))));
    QCOMPARE(archive.count(), 2);
    QCOMPARE(archive.readAt(1).Numero, QStringLiteral("1"));
    // Not upgraded "down" either.
    QCOMPARE(
        Session(RecordStores::serverConnection()).run("SELECT version FROM velmora_schema"), "99");
}

void TestServerStore::unreachableServerSaysWhereAndWhy_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("reason");
    const QString base = TestServer::maintenance();
    QTest::newRow("nothing listening")
        // Port 1 is reserved and nothing of the test machine serves on it.
        << QStringLiteral("host=127.0.0.1 port=1 user=velmora_test connect_timeout=5")
        << "127.0.0.1"
        << "Connection refused";
    QTest::newRow("wrong password")
        << base + QStringLiteral(" user=velmora_locked password=Sbagliata-123") << "127.0.0.1"
        << "password authentication failed";
    QTest::newRow("no such database") << base + QStringLiteral(" dbname=nessuna") << "127.0.0.1"
                                      << "database \"nessuna\" does not exist";
    QTest::newRow("unknown host") << QStringLiteral("host=archivio.invalid connect_timeout=5")
                                  << "archivio.invalid"
                                  << "archivio.invalid";
}

void TestServerStore::unreachableServerSaysWhereAndWhy()
{
    QFETCH(QString, connection);
    QFETCH(QString, server);
    QFETCH(QString, reason);
    TempProgramFolder folder;
    IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), connection);

    const QString text = noticeOnOpening();
    const QString opening
        = QStringLiteral("Impossibile raggiungere l'archivio sul server %1: ").arg(server);
    QVERIFY2(text.startsWith(opening), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Sbagliata-123")), qPrintable(text));
    // Never the files instead.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Velmora.pro"))));
}

// The test authority's certificate (or the other one's): the folder the test server names.
QString authority(const char *file)
{
    const QString folder = qEnvironmentVariable("VELMORA_TEST_SERVER_TLS");
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(file));
}

void TestServerStore::verifiedTlsReachesTheArchives()
{
    const QString certificate = authority("authority.crt");
    if (certificate.isEmpty())
        QSKIP("the test server names no TLS folder");
    TempProgramFolder folder;
    const QString verified = RecordStores::serverConnection()
        + QStringLiteral(" sslmode=verify-full sslrootcert='%1'").arg(certificate);
    IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), verified);

    appendSheets(3);
    SheetArchive archive;
    QCOMPARE(archive.count(), 3);
    QCOMPARE(archive.readAt(3).Numero, QStringLiteral("3"));
    // The program's own connections were encrypted, not merely allowed to be.
    Session session(verified);
    QCOMPARE(session.run("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "t");
}

void TestServerStore::unverifiedServerIsRefused_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("reason");
    QTest::newRow("signed by another authority") << authority("other-authority.crt") << "127.0.0.1"
                                                 << "certificate verify failed";
    // The address is right, the name the firm wrote is not the certificate's.
    QTest::newRow("made for another name")
        << authority("authority.crt") << "archivio.ufficio.invalid"
        << "does not match host name";
}

void TestServerStore::unverifiedServerIsRefused()
{
    QFETCH(QString, certificate);
    QFETCH(QString, host);
    QFETCH(QString, reason);
    if (certificate.isEmpty())
        QSKIP("the test server names no TLS folder");
    TempProgramFolder folder;
    const QString connection = RecordStores::serverConnection()
        + QStringLiteral(" host=%1 hostaddr=127.0.0.1 sslmode=verify-full sslrootcert='%2'")
              .arg(host, certificate);
    IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), connection);

    const QString text = noticeOnOpening();
    const QString opening
        = QStringLiteral("Impossibile raggiungere l'archivio sul server %1: ").arg(host);
    QVERIFY2(text.startsWith(opening), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Velmora.pro"))));
}

void TestServerStore::archiveHeldTooLongByAnotherCopy()
{
    TempProgramFolder folder;
    appendSheets(1);
    // Another PC's save that does not end (its link hangs): this one gives up after the
    // same wait as on the files, and writes nothing.
    Session other(RecordStores::serverConnection());
    other.run("BEGIN; UPDATE velmora_archives SET changes = changes + 1 WHERE name = 'fogli'");
    QElapsedTimer waited;
    waited.start();
    {
        SheetArchive archive;
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.append(sheet(QStringLiteral("late"))));
    }
    QVERIFY(waited.elapsed() >= RecordArchive::LockTimeout.count() - 100);
    QVERIFY(waited.elapsed() < 3 * RecordArchive::LockTimeout.count());
    other.run("ROLLBACK");

    SheetArchive archive;
    QCOMPARE(archive.count(), 1);
    QCOMPARE(archive.append(sheet(QStringLiteral("later"))), 2);
}

void TestServerStore::connectionDroppedInTheMiddleOfASave()
{
    TempProgramFolder folder;
    appendSheets(1);
    const QString connection = RecordStores::serverConnection();
    const QByteArray stampBefore = RecordStores::stamp(TRecFoglio::FileName);

    // The table held by the test, so the save stops after it has taken the archive's lock and
    // counted its change, before its record is in: the middle of the command.
    Session holder(connection);
    holder.run("BEGIN; LOCK TABLE fogli IN ACCESS EXCLUSIVE MODE");
    QString firstFailure;
    qint64 nextPosition = 0;
    QString nextFailure;
    const QString path = folder.path();
    std::thread copy([&] {
        try {
            SheetArchive archive;
            archive.append(sheet(QStringLiteral("dropped")));
            archive.close();
        } catch (const ArchiveError &error) {
            firstFailure = QString::fromStdString(error.what());
        }
        // The next command connects again.
        try {
            SheetArchive archive;
            nextPosition = archive.append(sheet(QStringLiteral("next")));
            archive.close();
        } catch (const ArchiveError &error) {
            nextFailure = QString::fromStdString(error.what());
        }
    });
    // Watched from a third connection: a transaction sees the activity as of its start.
    Session watcher(connection);
    QByteArray waiting;
    QElapsedTimer timer;
    timer.start();
    while (waiting.isEmpty() && timer.elapsed() < 4000) {
        waiting = watcher.run("SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                              " AND application_name = 'Velmora' AND wait_event_type = 'Lock'");
        QTest::qWait(20);
    }
    const bool ended
        = !waiting.isEmpty() && watcher.run("SELECT pg_terminate_backend(" + waiting + ")") == "t";
    holder.run("ROLLBACK");
    copy.join();
    QVERIFY(ended);

    QVERIFY2(!firstFailure.isEmpty(), "the dropped save reported success");
    QVERIFY2(nextFailure.isEmpty(), qPrintable(nextFailure));
    QCOMPARE(nextPosition, 2);
    SheetArchive archive;
    QCOMPARE(archive.count(), 2);
    QCOMPARE(archive.readAt(2).Numero, QStringLiteral("next"));
    // Its change count went with it: exactly one write more than before.
    Session session(connection);
    QCOMPARE(session.run("SELECT changes FROM velmora_archives WHERE name = 'fogli'"), "2");
    QVERIFY(RecordStores::stamp(TRecFoglio::FileName) != stampBefore);
}

void TestServerStore::sharedConnectionThatDiedIsReplaced()
{
    TempProgramFolder folder;
    appendSheets(1);
    // The server ends every connection of the program while no command runs (a restart
    // overnight): the next command works all the same.
    Session(RecordStores::serverConnection())
        .run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
             " WHERE datname = current_database() AND application_name = 'Velmora'");
    QTest::qWait(50);
    SheetArchive archive;
    QCOMPARE(archive.append(sheet(QStringLiteral("after"))), 2);
    archive.close();

    // Every connection tells the server how long to wait for a lock and to probe for a PC
    // that vanished, so another PC's dead transaction does not hold the archives for hours.
    const auto connection = ServerConnection::shared(RecordStores::serverConnection());
    for (const auto &[setting, value] :
        {std::pair {"lock_timeout", "5s"}, {"tcp_keepalives_idle", "30"},
            {"tcp_keepalives_interval", "10"}, {"tcp_keepalives_count", "3"}})
        QCOMPARE(connection->run((QByteArray("SHOW ") + setting).constData()).bytes(0, 0),
            QByteArray(value));
}

void TestServerStore::scansCutShortLeaveTheNextCommandWorking_data()
{
    QTest::addColumn<bool>("listed");
    // Whole records (exports, summaries) and the listed fields of every record (a search
    // without criteria): both ask for all their pages at once.
    QTest::newRow("whole records") << false;
    QTest::newRow("listed fields") << true;
}

void TestServerStore::scansCutShortLeaveTheNextCommandWorking()
{
    QFETCH(bool, listed);
    TempProgramFolder folder;
    const int total = 2100; // a few pages of either kind
    appendSheets(total);
    ScanNeeds needs;
    if (listed)
        needs.fields = {TRecFoglio::slot(&TRecFoglio::Numero)};
    const auto store = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    const auto numbersUpTo = [&](qint64 stop) {
        QStringList wrong;
        qint64 seen = 0;
        store->scanFor(needs, [&](qint64 position, const char *record) {
            const TRecFoglio sheet = TRecFoglio::decode(QByteArrayView(record, TRecFoglio::Size));
            if (position != ++seen || sheet.Numero != QString::number(seen))
                wrong << QString::number(position);
            return seen < stop;
        });
        return wrong.isEmpty() ? seen : -1;
    };

    // A visitor that has had enough in the first page: the pages still coming are read and
    // dropped, and the same connection serves the next scans, whole.
    QCOMPARE(numbersUpTo(10), 10);
    QCOMPARE(numbersUpTo(total), total);
    QCOMPARE(store->count(), total);

    // The server ends the connection in the middle of a scan: the command fails as an
    // archive access does, and the next one connects again.
    bool failed = false;
    qint64 visited = 0;
    try {
        store->scanFor(needs, [&](qint64 position, const char *) {
            visited = position;
            if (position == 5)
                Session(RecordStores::serverConnection())
                    .run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE"
                         " datname = current_database() AND application_name = 'Velmora'");
            return true;
        });
    } catch (const ArchiveError &) {
        failed = true;
    }
    store->close();
    // The rows already on their way may have held every record: a scan that got them all
    // is whole. What must never be is a scan that ends early without a word.
    QVERIFY2(failed || visited == total, qPrintable(QString::number(visited)));
    const auto again = RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
    QCOMPARE(again->count(), total);
    qint64 seen = 0;
    again->scanFor(needs, [&](qint64 position, const char *) { return position == ++seen; });
    QCOMPARE(seen, total);
    again->close();
}

void TestServerStore::copyKilledWhileSavingLeavesNoHalfRecord()
{
    TempProgramFolder folder;
    appendSheets(1);
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QStringLiteral(ARCHIVE_WRITER),
        {QStringLiteral("append"), folder.path(), QStringLiteral("K"), QStringLiteral("100000")});
    QVERIFY(copy.waitForStarted());
    // Killed while it saves one sheet after another: most likely in the middle of one.
    QTRY_VERIFY_WITH_TIMEOUT(SheetArchive().count() >= 20, 20'000);
    copy.kill();
    QVERIFY(copy.waitForFinished());

    SheetArchive archive;
    const qint64 count = archive.count();
    QStringList wrong;
    archive.scan([&](qint64 position, const TRecFoglio &sheet) {
        const QString expected
            = position == 1 ? QStringLiteral("1") : QStringLiteral("K-%1").arg(position - 1);
        if (sheet.Numero != expected)
            wrong << QString::number(position);
        return true;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u' ')));
    // Every save that counted its change also stored its sheet, and no other did.
    QCOMPARE(Session(RecordStores::serverConnection())
                 .run("SELECT changes FROM velmora_archives WHERE name = 'fogli'"),
        QByteArray::number(count));
    QCOMPARE(archive.append(sheet(QStringLiteral("after"))), count + 1);
}

void TestServerStore::fourCopiesAppendingAtOnce()
{
    constexpr int Copies = 4;
    constexpr int SheetsEach = 1500;
    TempProgramFolder folder;
    // Each copy starts on the empty database: they also race to make the tables.
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int copy = 0; copy < Copies; ++copy) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(ARCHIVE_WRITER),
            {QStringLiteral("append"), folder.path(), QString(QChar(u'A' + copy)),
                QString::number(SheetsEach)});
        copies.push_back(std::move(process));
    }
    for (const auto &process : copies) {
        QVERIFY(process->waitForFinished(240'000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    SheetArchive archive;
    QCOMPARE(archive.count(), Copies * SheetsEach);
    QHash<QString, int> seen;
    QHash<QChar, int> lastOfCopy;
    QStringList wrong;
    qint64 expected = 1;
    archive.scan([&](qint64 position, const TRecFoglio &sheet) {
        if (position != expected++)
            wrong << QStringLiteral("position %1").arg(position);
        ++seen[sheet.Numero];
        // Each copy's sheets in the order it saved them.
        const QChar copy = sheet.Numero.front();
        const int n = sheet.Numero.mid(2).toInt();
        if (n != lastOfCopy.value(copy) + 1)
            wrong << sheet.Numero;
        lastOfCopy[copy] = n;
        return true;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u' ')));
    QCOMPARE(seen.size(), Copies * SheetsEach);
    QCOMPARE(expected, Copies * SheetsEach + 1);
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
