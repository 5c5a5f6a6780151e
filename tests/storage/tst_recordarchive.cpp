#include "ArchiveShrinker.h"
#include "TestSupport.h"

#include "storage/open/Archives.h"

#include <QFile>
#include <QTest>

namespace {

TRecFoglio sheet(const QString &number)
{
    TRecFoglio record;
    record.Numero = number;
    record.Conducente = QStringLiteral("Conducente ") + number;
    return record;
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

class TestRecordArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileIsCreatedEmpty();
    void appendUpdateAndPositions();
    void partialTailIsIgnoredAndOverwritten();
    void scanVisitsEveryWholeRecord_data();
    void scanVisitsEveryWholeRecord();
    void unreachableFolderFailsAndCreatesNothing();
    void existingFileThatCannotBeOpenedIsKept();
    void readBeyondTheEndFails();
    void writeLeavesNoGap();
    void offsetsPastFourGigabytes();
    void fileShrinkingDuringAScanFailsTheScan();
};

void TestRecordArchive::missingFileIsCreatedEmpty()
{
    TempProgramFolder folder;
    {
        SheetArchive archive;
        QCOMPARE(archive.count(), 0);
    }
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("Velmora.pro"))));
    QCOMPARE(fileSize(folder.filePath(QStringLiteral("Velmora.pro"))), 0);
}

void TestRecordArchive::appendUpdateAndPositions()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Velmora.pro"));
    {
        SheetArchive archive;
        QCOMPARE(archive.append(sheet(QStringLiteral("1"))), 1);
        QCOMPARE(archive.append(sheet(QStringLiteral("2"))), 2);
        QCOMPARE(archive.append(sheet(QStringLiteral("3"))), 3);
    }
    QCOMPARE(fileSize(path), 3 * 2496);

    // The third sheet starts at byte 4992.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    raw.seek(4992);
    QCOMPARE(raw.read(2),
        QByteArray("\x01"
                   "3"));
    raw.close();

    {
        SheetArchive archive;
        archive.writeAt(2, sheet(QStringLiteral("2bis")));
        QCOMPARE(archive.count(), 3);
        QCOMPARE(archive.readAt(2).Numero, QStringLiteral("2bis"));
        QCOMPARE(archive.readAt(1).Numero, QStringLiteral("1"));
        QCOMPARE(archive.readAt(3).Numero, QStringLiteral("3"));
    }
    QCOMPARE(fileSize(path), 3 * 2496);
}

void TestRecordArchive::partialTailIsIgnoredAndOverwritten()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Velmora.pro"));
    {
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        for (const char *n : {"1", "2", "3"})
            raw.write(sheet(QString::fromLatin1(n)).encode());
        raw.write(QByteArray(12, 'Z')); // 7500 bytes
    }
    SheetArchive archive;
    QCOMPARE(archive.count(), 3);
    QCOMPARE(archive.append(sheet(QStringLiteral("4"))), 4);
    archive.close();
    QCOMPARE(fileSize(path), 4 * 2496);
    SheetArchive again;
    QCOMPARE(again.readAt(4).Numero, QStringLiteral("4"));
}

void TestRecordArchive::scanVisitsEveryWholeRecord_data()
{
    // A scan reads 1 MiB blocks, two at a time: an archive within one block, one whole
    // round, a round with one block of two, and a last block only partly filled.
    const int perBlock = (1 << 20) / TRecConducente::Size;
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("stopAt");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one block") << 100 << 5;
    QTest::newRow("two blocks") << 2 * perBlock << perBlock + 1;
    QTest::newRow("three blocks") << 3 * perBlock << 2 * perBlock + 3;
    QTest::newRow("five blocks, the last short") << 4 * perBlock + 17 << 4 * perBlock + 2;
}

void TestRecordArchive::scanVisitsEveryWholeRecord()
{
    QFETCH(int, records);
    QFETCH(int, stopAt);
    TempProgramFolder folder;
    {
        QFile raw(folder.filePath(QStringLiteral("Conducenti.pro")));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        for (int i = 1; i <= records; ++i) {
            TRecConducente card;
            card.Conducente = QString::number(i);
            raw.write(card.encode());
        }
        raw.write(QByteArray(100, '\x20'));
    }
    DriverArchive archive;
    qint64 visited = 0;
    bool inOrder = true;
    archive.scan([&](qint64 position, const TRecConducente &card) {
        ++visited;
        inOrder = inOrder && card.Conducente == QString::number(position);
        return true;
    });
    QCOMPARE(visited, records);
    QVERIFY(inOrder);

    qint64 stoppedAt = 0;
    archive.scan([&](qint64 position, const TRecConducente &) {
        stoppedAt = position;
        return position < stopAt;
    });
    QCOMPARE(stoppedAt, stopAt);
    // The archive is still whole to use after a scan stopped half-way.
    if (records > 0)
        QCOMPARE(archive.readAt(records).Conducente, QString::number(records));
}

void TestRecordArchive::unreachableFolderFailsAndCreatesNothing()
{
    // A folder we cannot create files in (root ignores permissions, so use a folder that
    // is not there at all).
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing/folder"));
    {
        const ProgramFolderAt unreachable(missing);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive());
    }
    QVERIFY(!QFile::exists(missing + QStringLiteral("/Velmora.pro")));
}

void TestRecordArchive::existingFileThatCannotBeOpenedIsKept()
{
    // Something that exists at the archive's path but cannot be opened for writing.
    TempProgramFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Velmora.pro")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SheetArchive());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Velmora.pro"))).isDir());
}

void TestRecordArchive::readBeyondTheEndFails()
{
    TempProgramFolder folder;
    SheetArchive archive;
    archive.append(sheet(QStringLiteral("1")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readAt(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readAt(0));
}

void TestRecordArchive::writeLeavesNoGap()
{
    // Records are overwritten in place or appended right after the last one; a write
    // further out would leave records of undefined bytes behind the end.
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Velmora.pro"));
    SheetArchive archive;
    archive.append(sheet(QStringLiteral("1")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.writeAt(3, sheet(QStringLiteral("3"))));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.writeAt(5, sheet(QStringLiteral("5"))));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.writeAt(0, sheet(QStringLiteral("0"))));
    QCOMPARE(archive.count(), 1);
    QCOMPARE(fileSize(path), 2496);

    archive.writeAt(2, sheet(QStringLiteral("2")));
    archive.writeAt(1, sheet(QStringLiteral("1bis")));
    archive.close();
    QCOMPARE(fileSize(path), 2 * 2496);
    SheetArchive again;
    QCOMPARE(again.readAt(1).Numero, QStringLiteral("1bis"));
    QCOMPARE(again.readAt(2).Numero, QStringLiteral("2"));
}

void TestRecordArchive::offsetsPastFourGigabytes()
{
    // A sparse file: record 2,000,000 lies past 4 GiB and must not wrap around.
    TempProgramFolder folder;
    const qint64 position = 2'000'000;
    {
        QFile raw(folder.filePath(QStringLiteral("Velmora.pro")));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        if (!raw.resize((position - 1) * TRecFoglio::Size))
            QSKIP("The file system refuses a sparse file this large");
    }
    SheetArchive archive;
    QCOMPARE(archive.append(sheet(QStringLiteral("far"))), position);
    QCOMPARE(archive.readAt(position).Numero, QStringLiteral("far"));
    QCOMPARE(archive.readAt(1).Numero, QString());
}

QTEST_GUILESS_MAIN(TestRecordArchive)
void TestRecordArchive::fileShrinkingDuringAScanFailsTheScan()
{
    // Another program cuts the file short while it is scanned: the scan throws ArchiveError
    // like any failed read (or finishes, when it read the whole file between two cuts), and
    // never takes the process down.
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Velmora.pro"));
    {
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 8000; ++i) // about 20 MB: several read blocks
            raw.write(sheet(QString::number(i)).encode());
    }
    int failed = 0;
    {
        ArchiveShrinker shrinker(path);
        for (int round = 0; round < 40; ++round) {
            try {
                SheetArchive archive;
                qint64 sum = 0;
                archive.scan([&](qint64, const TRecFoglio &record) {
                    sum += record.Numero.size();
                    return true;
                });
                archive.close();
            } catch (const ArchiveError &) {
                ++failed;
            }
        }
    }
    QVERIFY(failed > 0);
}

#include "tst_recordarchive.moc"
