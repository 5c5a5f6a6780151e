// The marks of voided sheets, on whichever store keeps the archives (the files, or the server
// when the tests run on it).
#include "TestSupport.h"

#include "storage/open/RecordStores.h"
#include "storage/open/VoidMarks.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/RecordStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using VoidMarks::Mark;

namespace {

Mark mark(qint64 position, const QString &number, const QString &reason = {})
{
    return {position, number, QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)), reason};
}

qint64 storedMarks()
{
    const auto store = RecordStores::open(VoidMarks::FileName, VoidMarks::Size);
    const qint64 count = store->count();
    store->close();
    return count;
}

bool onFiles()
{
    return RecordStores::serverConnection().isEmpty();
}

} // namespace

class TestVoidMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voidRestoreAndVoidAgain();
    void markAppliesOnlyToItsNumber();
    void badBytesNeverMakeAMark_data();
    void badBytesNeverMakeAMark();
    void theFileIsMadeByTheFirstVoidOnly();
};

void TestVoidMarks::voidRestoreAndVoidAgain()
{
    TempProgramFolder folder;
    QVERIFY(VoidMarks::Marks::read().isEmpty());

    VoidMarks::put(mark(1, QStringLiteral("101"), QStringLiteral("emesso per errore")));
    VoidMarks::put(mark(3, QStringLiteral("103")));
    VoidMarks::Marks marks = VoidMarks::Marks::read();
    const std::optional<Mark> first = marks.of(1, QStringLiteral(" 101 "));
    QVERIFY(first);
    QCOMPARE(first->reason, QStringLiteral("emesso per errore"));
    QCOMPARE(first->at, QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
    QVERIFY(marks.isVoided(3, QStringLiteral("103")));
    QVERIFY(!marks.isVoided(2, QStringLiteral("102")));

    VoidMarks::remove(1);
    // Restoring a sheet never voided writes nothing.
    VoidMarks::remove(2);
    marks = VoidMarks::Marks::read();
    QVERIFY(!marks.isVoided(1, QStringLiteral("101")));
    QVERIFY(marks.isVoided(3, QStringLiteral("103")));

    // Voided again, with another reason: the same stored mark, written over.
    VoidMarks::put(mark(1, QStringLiteral("101"), QStringLiteral("doppione")));
    marks = VoidMarks::Marks::read();
    QCOMPARE(marks.of(1, QStringLiteral("101"))->reason, QStringLiteral("doppione"));
    QCOMPARE(storedMarks(), 2);

    // A reason longer than the field keeps its first hundred characters.
    VoidMarks::put(mark(3, QStringLiteral("103"), QString(150, u'x')));
    QCOMPARE(VoidMarks::Marks::read().of(3, QStringLiteral("103"))->reason, QString(100, u'x'));
}

void TestVoidMarks::markAppliesOnlyToItsNumber()
{
    TempProgramFolder folder;
    VoidMarks::put(mark(2, QStringLiteral("55")));
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    // Another sheet now at that position (an archive restored from an older copy).
    QVERIFY(!marks.isVoided(2, QStringLiteral("56")));
    QCOMPARE(marks.stale(2, QStringLiteral("56"))->number, QStringLiteral("55"));
    QVERIFY(!marks.stale(2, QStringLiteral("55")));
    QVERIFY(!marks.stale(1, QStringLiteral("55")));
}

void TestVoidMarks::badBytesNeverMakeAMark_data()
{
    QTest::addColumn<QByteArray>("record");
    QByteArray full(VoidMarks::Size, char(0xFF));
    QTest::newRow("every byte 0xFF") << full;
    QTest::newRow("zeros") << QByteArray(VoidMarks::Size, '\0');
    QByteArray letters = VoidMarks::encode(mark(4, QStringLiteral("9")), true);
    letters[0] = 2;
    letters[1] = 'x';
    QTest::newRow("position not a number") << letters;
    QByteArray negative = VoidMarks::encode(mark(-4, QStringLiteral("9")), true);
    QTest::newRow("negative position") << negative;
    QTest::newRow("short") << VoidMarks::encode(mark(4, QStringLiteral("9")), true).left(100);
}

void TestVoidMarks::badBytesNeverMakeAMark()
{
    QFETCH(QByteArray, record);
    QVERIFY(!VoidMarks::decode(record));
    QCOMPARE(VoidMarks::isWellFormed(record),
        record.size() == VoidMarks::Size && record[0] != char(0xFF));
    QVERIFY(VoidMarks::isWellFormed(
        VoidMarks::encode(mark(7, QStringLiteral("12"), QString(100, u'x')), false)));
    // Length bytes past their fields are cut to them: nothing is read beyond a field.
    QByteArray longFields = VoidMarks::encode(mark(7, QStringLiteral("12")), true);
    longFields[20] = char(0xFF);
    for (int i = 23; i < 41; ++i)
        longFields[i] = '7';
    QVERIFY(!VoidMarks::isWellFormed(longFields));
    const std::optional<Mark> cut = VoidMarks::decode(longFields);
    QVERIFY(cut);
    QCOMPARE(cut->position, 7);
    QCOMPARE(cut->number, QStringLiteral("12") + QString(18, u'7'));
}

void TestVoidMarks::theFileIsMadeByTheFirstVoidOnly()
{
    TempProgramFolder folder;
    if (!onFiles())
        QSKIP("the file of the program folder");
    const QString path = ProgramFolder::filePath(QString::fromLatin1(VoidMarks::FileName));
    QVERIFY(VoidMarks::Marks::read().isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    VoidMarks::put(mark(1, QStringLiteral("1")));
    QCOMPARE(QFileInfo(path).size(), VoidMarks::Size);

    // A tail shorter than a mark (a copy cut short) is no mark; bad bytes are skipped.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(VoidMarks::Size, char(0xFF)));
    file.write(VoidMarks::encode(mark(2, QStringLiteral("2")), true).left(50));
    file.close();
    const VoidMarks::Marks marks = VoidMarks::Marks::read();
    QVERIFY(marks.isVoided(1, QStringLiteral("1")));
    QVERIFY(!marks.isVoided(2, QStringLiteral("2")));
}

QTEST_GUILESS_MAIN(TestVoidMarks)
#include "tst_voidmarks.moc"
