#pragma once

#include <QString>
#include <QtGlobal>

#include <stdexcept>

// The position display holds something that is not a position. A record command ends on it
// as on an archive failure, with the same message, and leaves the archive untouched.
class PositionDisplayError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The stored numbering base is not a whole number, so Nuovo has no number to propose. The
// command ends as on an archive failure.
class NumberingBaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where Salva and the four arrows go, decided from the position display and the number of
// records alone; the editors' record commands only carry the decision out. A position past
// the end (the file was shortened outside the program) is treated alike everywhere: Salva
// appends, the arrows go to the last record.
namespace RecordRules {

enum class Command { Save, First, Previous, Next, Last };

struct Step
{
    enum class Action {
        Stay, // nothing changes and nothing is said
        Show, // the record at `position` is read and shown
        Overwrite, // Salva writes over the record at `position`
        Append, // Salva appends; the display then shows where the record landed
        ReportEmpty, // the archive holds no record: said, the display is kept
        ClearAndReportEmpty, // the same, after the display is emptied
    };

    Action action;
    qint64 position = 0;

    bool operator==(const Step &) const = default;
};

// The position display as a number: 0 when empty (a record not yet saved). Throws
// PositionDisplayError when it holds anything but a whole number from 0 up.
qint64 shownPosition(const QString &display);

// What `command` does when the display (trimmed) shows `display` and the archive holds
// `count` records. Throws PositionDisplayError when the command needs the shown position
// and the display holds none.
Step step(Command command, const QString &display, qint64 count);

} // namespace RecordRules
