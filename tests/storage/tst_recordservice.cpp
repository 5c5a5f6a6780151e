// The editors' record service on its own, with no widget: browsing, Salva's append and
// replace, and the refusal when another PC changed the record, on whichever store the tests
// run on (the files, or the server: scripts/test-server.sh).
#include "TestSupport.h"

#include "storage/open/RecordService.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"
#include "storage/records/TRecFoglio.h"

#include <QTest>

using Action = RecordRules::Step::Action;
using Command = RecordRules::Command;
using Service = RecordService<TRecFoglio>;

// Both enums travel through QTest data columns, which needs them registered as metatypes.
Q_DECLARE_METATYPE(RecordRules::Command)
Q_DECLARE_METATYPE(RecordRules::Step::Action)

namespace {

// Each sheet also carries a driver and a plate, so two sheets with the same Numero but different
// drivers compare unequal.
TRecFoglio sheet(const QString &number, const QString &driver = QStringLiteral("ROSSI MARIO"))
{
    TRecFoglio record;
    record.Numero = number;
    record.Conducente = driver;
    record.Targa = QStringLiteral("AB123CD");
    return record;
}

// Sheets "1", "2"... at positions 1, 2..., as an earlier session left them.
void storeSheets(int count)
{
    // Appending in order puts sheet i at position i, and the tests' expected positions rely on
    // this.
    SheetArchive archive;
    for (int i = 1; i <= count; ++i)
        archive.append(sheet(QString::number(i)));
    archive.close();
}

QList<TRecFoglio> archived()
{
    QList<TRecFoglio> records;
    SheetArchive archive;
    // A scan visits records in position order, so list index i holds position i + 1. Returning
    // true lets the scan reach the end.
    archive.scan([&](qint64, const TRecFoglio &record) {
        records.append(record);
        return true;
    });
    archive.close();
    return records;
}

std::optional<qint64> shownAt(qint64 position)
{
    // 0 or less means no record is shown, so the data rows use 0 for a record not yet saved.
    return position > 0 ? std::optional<qint64>(position) : std::nullopt;
}

// The archive's own store, whose closing fails after it closed: a flush that the disk
// refused once the record was written.
class FailingClose final : public RecordStore
{
public:
    // Opens the real store for the sheet file and forwards every call to it unchanged, except
    // close.
    FailingClose()
        : m_store(RecordStores::open(TRecFoglio::FileName, TRecFoglio::Size))
    {
    }

    int recordSize() const override { return m_store->recordSize(); }
    qint64 count() const override { return m_store->count(); }
    QByteArray readAt(qint64 position) override { return m_store->readAt(position); }
    void writeAt(qint64 position, const QByteArray &record) override
    {
        m_store->writeAt(position, record);
    }
    std::optional<QByteArray> replaceIfUnchanged(qint64 position, const QByteArray &record,
        const std::function<bool(QByteArrayView stored)> &unchanged) override
    {
        return m_store->replaceIfUnchanged(position, record, unchanged);
    }
    qint64 append(const QByteArray &record) override { return m_store->append(record); }
    void scan(const std::function<bool(qint64 position, const char *record)> &visit) override
    {
        m_store->scan(visit);
    }
    void close() override
    {
        // The inner store is closed before the exception is thrown, so what was written is in the
        // file when the caller sees the failure.
        m_store->close();
        throw ArchiveError("close");
    }

private:
    std::unique_ptr<RecordStore> m_store;
};

Service failingOnClose()
{
    // The service is built from a factory of stores. This factory yields FailingClose, so each
    // save and browse on this service ends in an ArchiveError from close.
    return Service([] { return std::make_unique<FailingClose>(); });
}

} // namespace

class TestRecordService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void browsesAndReadsWhereTheStepGoes_data();
    void browsesAndReadsWhereTheStepGoes();
    void savesByAppendingOrReplacing_data();
    void savesByAppendingOrReplacing();
    void refusesARecordChangedElsewhere();
    void tellsWhereTheRecordLandedBeforeClosing();
};

void TestRecordService::browsesAndReadsWhereTheStepGoes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<Command>("command");
    QTest::addColumn<qint64>("shown"); // 0: a record not yet saved
    QTest::addColumn<Action>("action");
    QTest::addColumn<qint64>("position");

    // shownAt turns a shown value of 0 into no shown record.
    QTest::newRow("empty, first") << 0 << Command::First << qint64(0) << Action::ReportEmpty
                                  << qint64(0);
    QTest::newRow("empty, next") << 0 << Command::Next << qint64(0) << Action::ClearAndReportEmpty
                                 << qint64(0);
    // The record that was shown at 2 is gone from an empty archive, and Previous reports empty, as
    // RecordRules::step does for the same inputs.
    QTest::newRow("empty, previous from a vanished record")
        << 0 << Command::Previous << qint64(2) << Action::ReportEmpty << qint64(0);
    QTest::newRow("first") << 3 << Command::First << qint64(2) << Action::Show << qint64(1);
    QTest::newRow("last") << 3 << Command::Last << qint64(0) << Action::Show << qint64(3);
    QTest::newRow("next") << 3 << Command::Next << qint64(1) << Action::Show << qint64(2);
    QTest::newRow("previous from a new record")
        << 3 << Command::Previous << qint64(0) << Action::Show << qint64(1);
    // Shown 7 with 3 sheets stored: Next goes to the last existing sheet, 3.
    QTest::newRow("next from past the end")
        << 3 << Command::Next << qint64(7) << Action::Show << qint64(3);
    QTest::newRow("next from the last")
        << 3 << Command::Next << qint64(3) << Action::Stay << qint64(0);
}

void TestRecordService::browsesAndReadsWhereTheStepGoes()
{
    QFETCH(int, stored);
    QFETCH(Command, command);
    QFETCH(qint64, shown);
    QFETCH(Action, action);
    QFETCH(qint64, position);
    TempProgramFolder folder;
    storeSheets(stored);

    std::optional<Service::Browsed> found;
    // browse returns the step and the record it read, and hands the same result to the callback.
    // The test checks that the callback ran and that both results agree.
    const Service::Browsed browsed = Service().browse(
        command, shownAt(shown), [&](const Service::Browsed &seen) { found = seen; });
    QCOMPARE(browsed.step.action, action);
    QCOMPARE(browsed.step.position, position);
    // A record is read only when the step shows one. Every other action leaves record empty.
    if (action == Action::Show)
        QCOMPARE(browsed.record, sheet(QString::number(position)));
    else
        QCOMPARE(browsed.record, std::nullopt);
    QVERIFY(found);
    QCOMPARE(found->step, browsed.step);
    QCOMPARE(found->record, browsed.record);
}

void TestRecordService::savesByAppendingOrReplacing_data()
{
    QTest::addColumn<qint64>("at"); // the record on screen's position; 0: not yet saved
    QTest::addColumn<bool>("withShown"); // the editor knows what the archive held there
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("updated");

    // With two sheets stored, a new record lands at position 3 and updated is false.
    QTest::newRow("a new record is appended") << qint64(0) << false << qint64(3) << false;
    QTest::newRow("an unchanged record is replaced") << qint64(2) << true << qint64(2) << true;
    // Position 1 with no known shown record still replaces the sheet there.
    QTest::newRow("a record tied to its place is replaced")
        << qint64(1) << false << qint64(1) << true;
    // Position 9 does not exist among 2 sheets, so the save appends at 3 instead of replacing.
    QTest::newRow("past the end (a shortened file) is appended")
        << qint64(9) << true << qint64(3) << false;
}

void TestRecordService::savesByAppendingOrReplacing()
{
    QFETCH(qint64, at);
    QFETCH(bool, withShown);
    QFETCH(qint64, position);
    QFETCH(bool, updated);
    TempProgramFolder folder;
    storeSheets(2);
    const TRecFoglio record = sheet(QStringLiteral("77"), QStringLiteral("BIANCHI LUCA"));
    const std::optional<TRecFoglio> shown
        = withShown ? std::optional(sheet(QString::number(at))) : std::nullopt;

    std::optional<qint64> told;
    const Service::Saved saved = Service().save(record, shownAt(at), shown,
        [&](const Service::Saved &written) { told = written.position; });
    QCOMPARE(saved.position, position);
    QCOMPARE(saved.updated, updated);
    QCOMPARE(saved.elsewhere, std::nullopt);
    QCOMPARE(told, position);

    QList<TRecFoglio> expected {sheet(QStringLiteral("1")), sheet(QStringLiteral("2"))};
    // The index is position − 1. A replace at 2 swaps the second sheet, while an append adds a
    // third.
    if (updated)
        expected[position - 1] = record;
    else
        expected.append(record);
    QCOMPARE(archived(), expected);
    // A fresh service's count must agree with the number of records the scan found.
    QCOMPARE(Service().count(), expected.size());
}

void TestRecordService::refusesARecordChangedElsewhere()
{
    TempProgramFolder folder;
    storeSheets(2);
    // Two PCs show sheet 2; the second saves its correction first.
    const Service here;
    const Service there;
    // Last with nothing shown reads sheet 2, the view both PCs start from.
    const TRecFoglio shown = *here.browse(Command::Last, std::nullopt).record;
    const TRecFoglio theirs = sheet(QStringLiteral("2"), QStringLiteral("VERDI ANNA"));
    // The stored sheet still equals shown, so this save goes through and elsewhere stays empty.
    QVERIFY(!there.save(theirs, 2, shown).elsewhere);

    const TRecFoglio mine = sheet(QStringLiteral("2"), QStringLiteral("NERI PAOLO"));
    bool written = false;
    // The stored sheet no longer equals shown, so nothing is written and the callback is not
    // called. elsewhere returns their record and position keeps 2.
    const Service::Saved refused
        = here.save(mine, 2, shown, [&](const Service::Saved &) { written = true; });
    QCOMPARE(refused.elsewhere, theirs);
    QCOMPARE(refused.position, qint64(2));
    QVERIFY(!written);
    QCOMPARE(archived(), QList<TRecFoglio>({sheet(QStringLiteral("1")), theirs}));

    // Overwriting once the user has seen theirs.
    const Service::Saved overwritten = here.save(mine, 2, theirs);
    QCOMPARE(overwritten.elsewhere, std::nullopt);
    QVERIFY(overwritten.updated);
    QCOMPARE(archived(), QList<TRecFoglio>({sheet(QStringLiteral("1")), mine}));
}

void TestRecordService::tellsWhereTheRecordLandedBeforeClosing()
{
    TempProgramFolder folder;
    storeSheets(1);
    const Service failing = failingOnClose();
    const TRecFoglio record = sheet(QStringLiteral("2"));

    // The append is in the archive although closing failed, and its place is known: the
    // second Salva writes over it instead of appending it twice.
    std::optional<qint64> landed;
    // The save appends at 2, and the callback reports that position before close throws.
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
        failing.save(record, std::nullopt, std::nullopt,
            [&](const Service::Saved &written) { landed = written.position; }));
    QCOMPARE(landed, qint64(2));
    landed.reset();
    // Saving again at 2, with the stored record as shown, replaces it, so the archive still holds
    // two sheets.
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
        failing.save(
            record, 2, record, [&](const Service::Saved &written) { landed = written.position; }));
    QCOMPARE(landed, qint64(2));
    QCOMPARE(archived(), QList<TRecFoglio>({sheet(QStringLiteral("1")), record}));

    // A browse shows what it read before the closing failed.
    std::optional<TRecFoglio> shown;
    // Last reads sheet 2 and passes it to the callback, and close then throws.
    QVERIFY_THROWS_EXCEPTION(ArchiveError,
        failing.browse(Command::Last, std::nullopt,
            [&](const Service::Browsed &found) { shown = found.record; }));
    QCOMPARE(shown, record);
}

QTEST_GUILESS_MAIN(TestRecordService)
#include "tst_recordservice.moc"
