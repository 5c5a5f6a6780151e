/*
 * Checks RecordRules::step, which takes an editor command, the position of the record on screen
 * (none for a record not yet saved) and the archive's record count. From these it chooses an
 * action and a target position. Each data row gives those inputs with the expected action, stored
 * as int, and the expected position, which stays 0 when the action goes nowhere. The rows cover
 * saving, first, last, next and previous. They include an empty archive and a shown position
 * beyond the count, as left when the file was shortened.
 */
#include "storage/records/RecordRules.h"

#include <QTest>

using RecordRules::Command;
using RecordRules::Step;
using Action = RecordRules::Step::Action;

// QTest::addColumn and QFETCH need Command registered as a metatype to carry it in a data column.
Q_DECLARE_METATYPE(Command)

class TestRecordRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void step_data();
    void step();
};

namespace {

// The shown position of a new record, which has none.
constexpr qint64 New = -1;

} // namespace

void TestRecordRules::step_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<qint64>("shown"); // New for a record not yet saved
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("action");
    QTest::addColumn<qint64>("position");

    const auto row = [](const char *name, Command command, qint64 shown, qint64 count,
                         int action, qint64 position = 0) {
        QTest::newRow(name) << command << shown << count << action << position;
    };
    // The action column holds the enum's integer value, so rows and comparisons need no metatype
    // for Action.
    const auto a = [](Action action) { return int(action); };

    // Salva overwrites a shown record that exists and appends anything else.
    row("save new", Command::Save, New, 5, a(Action::Append));
    row("save shown", Command::Save, 2, 5, a(Action::Overwrite), 2);
    row("save the last", Command::Save, 5, 5, a(Action::Overwrite), 5);
    // Shown 9 with a count of 3: position 9 no longer exists, so saving appends instead of
    // overwriting.
    row("save past a shortened file", Command::Save, 9, 3, a(Action::Append));
    row("save on 0", Command::Save, 0, 5, a(Action::Append));
    row("save into an empty archive", Command::Save, New, 0, a(Action::Append));

    // First and last never look at the record on screen.
    row("first", Command::First, 3, 5, a(Action::Show), 1);
    row("first, empty archive", Command::First, New, 0, a(Action::ReportEmpty));
    row("last", Command::Last, New, 5, a(Action::Show), 5);
    row("last, empty archive keeps the position", Command::Last, 4, 0, a(Action::ReportEmpty));

    row("next", Command::Next, 3, 5, a(Action::Show), 4);
    row("next on a new record", Command::Next, New, 5, a(Action::Show), 1);
    row("next on the last", Command::Next, 5, 5, a(Action::Stay));
    // Next from 9 with only 3 records lands on the last record, 3. Previous from 9 does the same
    // in its own row.
    row("next past a shortened file", Command::Next, 9, 3, a(Action::Show), 3);
    row("next, empty archive clears the position", Command::Next, 3, 0,
        a(Action::ClearAndReportEmpty));

    row("previous", Command::Previous, 4, 5, a(Action::Show), 3);
    row("previous from 2", Command::Previous, 2, 5, a(Action::Show), 1);
    row("previous on a new record", Command::Previous, New, 5, a(Action::Show), 1);
    row("previous on the first", Command::Previous, 1, 5, a(Action::Stay));
    // Previous on record 1 gives Stay even when the count is 0. Previous from 3 on an empty
    // archive reports empty instead.
    row("previous on 1, empty archive", Command::Previous, 1, 0, a(Action::Stay));
    row("previous past a shortened file", Command::Previous, 9, 3, a(Action::Show), 3);
    row("previous, empty archive", Command::Previous, 3, 0, a(Action::ReportEmpty));
}

void TestRecordRules::step()
{
    QFETCH(Command, command);
    QFETCH(qint64, shown);
    QFETCH(qint64, count);
    QFETCH(int, action);
    QFETCH(qint64, position);

    // New (-1) becomes an empty optional, so step sees no shown record rather than a position of
    // -1.
    const std::optional<qint64> at = shown == New ? std::nullopt : std::optional<qint64>(shown);
    const Step got = RecordRules::step(command, at, count);
    QCOMPARE(int(got.action), action);
    QCOMPARE(got.position, position);
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
