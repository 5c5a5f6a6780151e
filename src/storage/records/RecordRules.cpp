#include "storage/records/RecordRules.h"

#include <algorithm>

namespace RecordRules {

Step step(Command command, std::optional<qint64> shown, qint64 count)
{
    using Action = Step::Action;
    // A new record steps from 0: the next one is record 1, and so is the previous one.
    const qint64 at = shown.value_or(0);
    switch (command) {
    case Command::Save: {
        if (at >= 1 && at <= count)
            return {Action::Overwrite, at};
        return {Action::Append};
    }
    case Command::First:
        return count == 0 ? Step {Action::ReportEmpty} : Step {Action::Show, 1};
    case Command::Last:
        return count == 0 ? Step {Action::ReportEmpty} : Step {Action::Show, count};
    case Command::Next: {
        if (count == 0)
            return {Action::ClearAndReportEmpty};
        if (at < count)
            return {Action::Show, at + 1};
        if (at > count)
            return {Action::Show, count};
        return {Action::Stay};
    }
    case Command::Previous:
        if (at == 1)
            return {Action::Stay};
        if (count == 0)
            return {Action::ReportEmpty};
        // A new record and record 2 both lead to record 1; past the end, to the last.
        return {Action::Show, std::clamp<qint64>(at - 1, 1, count)};
    }
    Q_UNREACHABLE();
    return {Action::Stay};
}

} // namespace RecordRules
