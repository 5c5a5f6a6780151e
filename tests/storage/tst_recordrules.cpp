#include "storage/RecordRules.h"

#include <QTest>

using RecordRules::Command;
using RecordRules::Step;
using Action = RecordRules::Step::Action;

Q_DECLARE_METATYPE(Command)

class TestRecordRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void step_data();
    void step();
};

namespace {

// No action: the command ends on a position display that holds no position.
constexpr int Refused = -1;

} // namespace

void TestRecordRules::step_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("display");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("action"); // an Action, or Refused
    QTest::addColumn<qint64>("position");

    const auto row = [](const char *name, Command command, const char *display, qint64 count,
                         int action, qint64 position = 0) {
        QTest::newRow(name) << command << QString::fromLatin1(display) << count << action
                            << position;
    };
    const auto a = [](Action action) { return int(action); };

    // Salva overwrites a shown record that exists and appends anything else.
    row("save new", Command::Save, "", 5, a(Action::Append));
    row("save shown", Command::Save, "2", 5, a(Action::Overwrite), 2);
    row("save the last", Command::Save, "5", 5, a(Action::Overwrite), 5);
    row("save past a shortened file", Command::Save, "9", 3, a(Action::Append));
    row("save on 0", Command::Save, "0", 5, a(Action::Append));
    row("save into an empty archive", Command::Save, "", 0, a(Action::Append));
    row("save, no number", Command::Save, "1a", 5, Refused);
    row("save, negative", Command::Save, "-1", 5, Refused);

    // First and last never read the display.
    row("first", Command::First, "3", 5, a(Action::Show), 1);
    row("first, no number", Command::First, "1a", 5, a(Action::Show), 1);
    row("first, empty archive", Command::First, "", 0, a(Action::ReportEmpty));
    row("last", Command::Last, "", 5, a(Action::Show), 5);
    row("last, empty archive keeps display", Command::Last, "4", 0, a(Action::ReportEmpty));

    row("next", Command::Next, "3", 5, a(Action::Show), 4);
    row("next on a new record", Command::Next, "", 5, a(Action::Show), 1);
    row("next on the last", Command::Next, "5", 5, a(Action::Stay));
    row("next past a shortened file", Command::Next, "9", 3, a(Action::Show), 3);
    row("next, empty archive empties display", Command::Next, "3", 0,
        a(Action::ClearAndReportEmpty));
    // The display is read before the archive is counted.
    row("next, no number", Command::Next, "1a", 5, Refused);
    row("next, no number, empty archive", Command::Next, "1a", 0, Refused);

    row("previous", Command::Previous, "4", 5, a(Action::Show), 3);
    row("previous from 2", Command::Previous, "2", 5, a(Action::Show), 1);
    row("previous on a new record", Command::Previous, "", 5, a(Action::Show), 1);
    row("previous on the first", Command::Previous, "1", 5, a(Action::Stay));
    row("previous on 1, empty archive", Command::Previous, "1", 0, a(Action::Stay));
    row("previous past a shortened file", Command::Previous, "9", 3, a(Action::Show), 3);
    row("previous, empty archive", Command::Previous, "3", 0, a(Action::ReportEmpty));
    // Only the text "1" stays put; the display is read after the archive is counted.
    row("previous on 01", Command::Previous, "01", 5, a(Action::Show), 1);
    row("previous, no number", Command::Previous, "1a", 5, Refused);
    row("previous, no number, empty archive", Command::Previous, "1a", 0, a(Action::ReportEmpty));
}

void TestRecordRules::step()
{
    QFETCH(Command, command);
    QFETCH(QString, display);
    QFETCH(qint64, count);
    QFETCH(int, action);
    QFETCH(qint64, position);

    if (action == Refused) {
        QVERIFY_THROWS_EXCEPTION(PositionDisplayError, RecordRules::step(command, display, count));
        return;
    }
    const Step got = RecordRules::step(command, display, count);
    QCOMPARE(int(got.action), action);
    QCOMPARE(got.position, position);
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
