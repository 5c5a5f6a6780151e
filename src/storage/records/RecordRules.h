#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

// The stored numbering base is not a whole number, so Nuovo has no number to propose. The
// command ends as on an archive failure.
class NumberingBaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where Salva and the four arrows go, decided from the position of the record on screen and
// the number of records alone; the editors' record commands only carry the decision out. A position past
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

// What `command` does when the record on screen stands at `shown` (none for a record not
// yet saved) and the archive holds `count` records.
Step step(Command command, std::optional<qint64> shown, qint64 count);

} // namespace RecordRules
