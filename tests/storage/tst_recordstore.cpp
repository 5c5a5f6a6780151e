// What every record store promises its callers, whichever keeps the records: the files, or
// the server when the tests run on it (scripts/test-server.sh).
#include "TestSupport.h"

#include "storage/open/Archives.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"

#include <QTest>
#include <QThread>

namespace {

// A sheet's bytes with every byte value somewhere in it, so a store that re-encodes,
// trims or stops at a zero byte shows.
QByteArray recordBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

std::unique_ptr<RecordStore> openSheets()
{
    return RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size);
}

QList<QByteArray> scanned(RecordStore &store)
{
    QList<QByteArray> records;
    qint64 expected = 1;
    store.scan([&](qint64 position, const char *bytes) {
        if (position != expected++)
            records.append(QByteArray("out of order"));
        records.append(QByteArray(bytes, store.recordSize()));
        return true;
    });
    return records;
}

} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsComeBackByteForByte();
    void writesOnlyInPlaceOrAtTheEnd_data();
    void writesOnlyInPlaceOrAtTheEnd();
    void readOutsideTheRecordsFails();
    void scanStopsWhenAskedAndSpansManyPages();
    void stampChangesWithEveryWrite();
    void bothArchivesKeepTheirOwnRecords();
    void replacesOnlyWhatWasShown();
};

void TestRecordStore::recordsComeBackByteForByte()
{
    TempProgramFolder folder;
    const int size = TRecFoglio::Size;
    {
        const auto store = openSheets();
        QCOMPARE(store->count(), 0);
        QCOMPARE(store->recordSize(), size);
        QCOMPARE(store->append(recordBytes(size, 0)), 1);
        QCOMPARE(store->append(recordBytes(size, 1)), 2);
        QCOMPARE(store->append(QByteArray(size, '\0')), 3);
        store->close();
    }
    // A command of its own, as the next one finds them.
    const auto store = openSheets();
    QCOMPARE(store->count(), 3);
    QCOMPARE(store->readAt(1), recordBytes(size, 0));
    QCOMPARE(store->readAt(2), recordBytes(size, 1));
    QCOMPARE(store->readAt(3), QByteArray(size, '\0'));
    QCOMPARE(scanned(*store),
        QList<QByteArray>({recordBytes(size, 0), recordBytes(size, 1), QByteArray(size, '\0')}));
}

void TestRecordStore::writesOnlyInPlaceOrAtTheEnd_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("countAfter");
    const int size = TRecFoglio::Size;
    QTest::newRow("over the first") << qint64(1) << size << true << qint64(2);
    QTest::newRow("over the last") << qint64(2) << size << true << qint64(2);
    QTest::newRow("right after the last") << qint64(3) << size << true << qint64(3);
    QTest::newRow("leaving a gap") << qint64(4) << size << false << qint64(2);
    QTest::newRow("position 0") << qint64(0) << size << false << qint64(2);
    QTest::newRow("negative") << qint64(-1) << size << false << qint64(2);
    QTest::newRow("record too short") << qint64(1) << size - 1 << false << qint64(2);
    QTest::newRow("record too long") << qint64(3) << size + 1 << false << qint64(2);
}

void TestRecordStore::writesOnlyInPlaceOrAtTheEnd()
{
    QFETCH(qint64, position);
    QFETCH(int, size);
    QFETCH(bool, accepted);
    QFETCH(qint64, countAfter);
    TempProgramFolder folder;
    const QByteArray first = recordBytes(TRecFoglio::Size, 10);
    const QByteArray second = recordBytes(TRecFoglio::Size, 20);
    {
        const auto store = openSheets();
        store->append(first);
        store->append(second);
        store->close();
    }
    const QByteArray written = recordBytes(size, 99);
    bool failed = false;
    try {
        const auto store = openSheets();
        store->writeAt(position, written);
        store->close();
    } catch (const ArchiveError &) {
        failed = true;
    }
    QCOMPARE(failed, !accepted);

    const auto store = openSheets();
    QCOMPARE(store->count(), countAfter);
    QList<QByteArray> expected {first, second};
    if (accepted) {
        if (position > expected.size())
            expected.append(written);
        else
            expected[position - 1] = written;
    }
    QCOMPARE(scanned(*store), expected);
}

void TestRecordStore::readOutsideTheRecordsFails()
{
    TempProgramFolder folder;
    const auto store = openSheets();
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store->readAt(1));
    store->append(recordBytes(TRecFoglio::Size, 0));
    for (const qint64 position : {qint64(0), qint64(2), qint64(-5)})
        QVERIFY_THROWS_EXCEPTION(ArchiveError, store->readAt(position));
    QCOMPARE(store->readAt(1), recordBytes(TRecFoglio::Size, 0));
}

void TestRecordStore::scanStopsWhenAskedAndSpansManyPages()
{
    TempProgramFolder folder;
    // More records than one read of either store brings in at once.
    constexpr int Records = 2345;
    {
        DriverArchive archive;
        for (int n = 1; n <= Records; ++n) {
            TRecConducente driver;
            driver.Conducente = QStringLiteral("Cognome %1").arg(n);
            QCOMPARE(archive.append(driver), n);
        }
        archive.close();
    }
    DriverArchive archive;
    QCOMPARE(archive.count(), Records);
    int visited = 0;
    QStringList wrong;
    archive.scan([&](qint64 position, const TRecConducente &driver) {
        ++visited;
        if (position != visited || driver.Conducente != QStringLiteral("Cognome %1").arg(visited))
            wrong.append(QString::number(position));
        return true;
    });
    QCOMPARE(visited, Records);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(u' ')));

    visited = 0;
    archive.scan([&](qint64 position, const TRecConducente &) {
        ++visited;
        return position < 1500;
    });
    QCOMPARE(visited, 1500);
}

void TestRecordStore::stampChangesWithEveryWrite()
{
    TempProgramFolder folder;
    const auto stamp = [] { return RecordStores::stamp(TRecFoglio::FileName); };
    {
        const auto store = openSheets();
        store->append(recordBytes(TRecFoglio::Size, 0));
        store->close();
    }
    const QByteArray afterAppend = stamp();
    QCOMPARE(stamp(), afterAppend);
    // The file's mark is its size and times, which the system keeps to its clock tick (a few
    // milliseconds): a rewrite of the same size within one tick keeps it. The server's mark
    // counts every write.
    QThread::msleep(30);
    {
        const auto store = openSheets();
        store->writeAt(1, recordBytes(TRecFoglio::Size, 1));
        store->close();
    }
    const QByteArray afterRewrite = stamp();
    QVERIFY(afterRewrite != afterAppend);
    // The other archive's writes leave it alone.
    {
        DriverArchive drivers;
        drivers.append(TRecConducente());
        drivers.close();
    }
    QCOMPARE(stamp(), afterRewrite);
}

void TestRecordStore::bothArchivesKeepTheirOwnRecords()
{
    TempProgramFolder folder;
    TRecFoglio sheet;
    sheet.Numero = QStringLiteral("12/2024");
    sheet.Conducente = QStringLiteral("Nicolò Müller");
    TRecConducente driver;
    driver.Conducente = QStringLiteral("Rossi");
    {
        SheetArchive sheets;
        DriverArchive drivers;
        QCOMPARE(sheets.append(sheet), 1);
        QCOMPARE(drivers.append(driver), 1);
        QCOMPARE(drivers.append(driver), 2);
        sheets.close();
        drivers.close();
    }
    SheetArchive sheets;
    DriverArchive drivers;
    QCOMPARE(sheets.count(), 1);
    QCOMPARE(drivers.count(), 2);
    QCOMPARE(sheets.readAt(1).Conducente, sheet.Conducente);
    QCOMPARE(sheets.readAt(1).encode(), sheet.encode());
    QCOMPARE(drivers.readAt(2).Conducente, QStringLiteral("Rossi"));
}

// The write behind Salva of a shown record: the record stored there is judged first, and
// when it is not the one shown it comes back and nothing is written.
void TestRecordStore::replacesOnlyWhatWasShown()
{
    TempProgramFolder folder;
    const int size = TRecFoglio::Size;
    {
        const auto store = openSheets();
        store->append(recordBytes(size, 1));
        store->append(recordBytes(size, 2));
        store->close();
    }
    const auto is = [](const QByteArray &expected) {
        return [expected](QByteArrayView stored) { return stored == expected; };
    };
    const auto store = openSheets();
    // Still what was shown: replaced.
    QCOMPARE(
        store->replaceIfUnchanged(2, recordBytes(size, 3), is(recordBytes(size, 2))), std::nullopt);
    // Changed since: the stored record comes back, and stays.
    QCOMPARE(store->replaceIfUnchanged(2, recordBytes(size, 4), is(recordBytes(size, 2))),
        std::optional<QByteArray>(recordBytes(size, 3)));
    // No record there any more (a restore made the archive shorter): a failure, no append.
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
        store->replaceIfUnchanged(3, recordBytes(size, 5), [](QByteArrayView) { return true; }));
    store->close();
    const auto reopened = openSheets();
    QCOMPARE(scanned(*reopened), (QList<QByteArray> {recordBytes(size, 1), recordBytes(size, 3)}));
    reopened->close();
}

QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
