// The storage's failures written to Velmora.log in the program folder: what failed and why,
// never a password, kept small, and never a reason for a command to fail.

#include "TestSupport.h"

#include "storage/open/Archives.h"
#include "storage/records/RecordStore.h"
#include "storage/records/StorageLog.h"

#include <QFile>
#include <QTest>

class TestStorageLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedReadIsLoggedWithItsCause();
    void serverFailureIsLoggedWithoutThePassword_data();
    void serverFailureIsLoggedWithoutThePassword();
    void logIsRotatedUnderOneMegabyte();
    void logThatCannotBeWrittenIsLeftOut();
};

namespace {

QByteArray logText(const TempProgramFolder &folder, const QString &name = StorageLog::FileName)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestStorageLog::failedReadIsLoggedWithItsCause()
{
    TempProgramFolder folder;
    QVERIFY(makeArchiveUnreadable(TRecFoglio::FileName));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive().count());
    const QByteArray log = logText(folder);
    if (TestServer::inUse()) {
        // The statement, the server's code of the failure and its words.
        QVERIFY2(log.contains(" FROM fogli: SQLSTATE 42P01: "), log.constData());
        QVERIFY2(log.contains("fogli"), log.constData());
        return;
    }
    // One line: the time, what was done to which file, and the system's reason.
    QCOMPARE(log.count('\n'), 1);
    QVERIFY2(QDateTime::fromString(QString::fromUtf8(log.left(log.indexOf(' '))), Qt::ISODateWithMs)
                 .isValid(),
        log.constData());
    QVERIFY2(
        log.contains(" open " + folder.filePath(QStringLiteral("Velmora.pro")).toUtf8() + ": "),
        log.constData());
}

void TestStorageLog::serverFailureIsLoggedWithoutThePassword_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("key and value") << "host=127.0.0.1 port=1 dbname=velmora password=segreta";
    QTest::newRow("URI libpq cannot read") << "postgresql://velmora:segreta%zz@127.0.0.1:1/velmora";
    QTest::newRow("URI with an unclosed [") << "postgresql://velmora:segreta@[::1/velmora";
}

void TestStorageLog::serverFailureIsLoggedWithoutThePassword()
{
#ifndef VELMORA_SERVER_STORE
    QSKIP("a build without the server store");
#else
    QFETCH(QString, line);
    TempProgramFolder folder;
    // Written by hand: the program itself never keeps such a line.
    IniFile::writeText(folder.filePath(QStringLiteral("Velmora.ini")),
        QStringLiteral("Archivio su server"), QStringLiteral("Connessione"), line);
    QVERIFY_THROWS_EXCEPTION(ArchiveNoticeError, SheetArchive().count());
    const QByteArray log = logText(folder);
    QVERIFY2(log.contains(" connect "), log.constData());
    QVERIFY2(!log.contains("segreta"), log.constData());
#endif
}

void TestStorageLog::logIsRotatedUnderOneMegabyte()
{
    TempProgramFolder folder;
    const QString cause(1000, u'x');
    for (int i = 0; i < 2500; ++i)
        StorageLog::failure(QStringLiteral("write %1").arg(i), cause);
    const QByteArray current = logText(folder);
    const QByteArray older = logText(folder, StorageLog::OlderFileName);
    QVERIFY(current.size() < StorageLog::MaxBytes);
    QVERIFY(older.size() < StorageLog::MaxBytes);
    QVERIFY(older.size() > StorageLog::MaxBytes - 2000);
    // The newest failure is in the current log, the ones just before it in the older one,
    // each line whole.
    QVERIFY(current.endsWith("write 2499: " + cause.toUtf8() + '\n'));
    QVERIFY(older.endsWith('\n'));
    const int first = current.split('\n').first().split(' ').at(3).chopped(1).toInt();
    QVERIFY(older.contains(QStringLiteral(" write %1: ").arg(first - 1).toUtf8()));
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("Velmora.log*")}).size(), 2);
}

void TestStorageLog::logThatCannotBeWrittenIsLeftOut()
{
    SKIP_ON_SERVER();
    TempProgramFolder folder;
    // A folder where the log should be, then a link to a file elsewhere: nothing is written,
    // nothing is thrown, and the link's target is left alone.
    QVERIFY(QDir(folder.path()).mkdir(StorageLog::FileName));
    StorageLog::failure(QStringLiteral("read Velmora.pro"), QStringLiteral("causa"));
    QVERIFY(QFileInfo(folder.filePath(StorageLog::FileName)).isDir());
    QVERIFY(QDir(folder.path()).rmdir(StorageLog::FileName));

    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("altro.txt"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("di un altro");
    }
    if (!QFile::link(target, folder.filePath(StorageLog::FileName)))
        QSKIP("links cannot be made here");
    QVERIFY(makeArchiveUnreadable(TRecFoglio::FileName));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive().count());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("di un altro"));
}

QTEST_MAIN(TestStorageLog)
#include "tst_storagelog.moc"
