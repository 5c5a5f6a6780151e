/*
 * Decides each record command from the position display and the record count alone; Save, Next and
 * Previous read the display through shownPosition, which throws rather than guess.
 */
#include "RecordRules.h"

#include <algorithm>

namespace RecordRules {

qint64 shownPosition(const QString &display)
{
    if (display.isEmpty())
        return 0;
    bool ok = false;
    const qint64 position = display.toLongLong(&ok);
    // Text that does not parse, or a negative number, throws; "0" passes and acts like an empty
    // display.
    if (!ok || position < 0)
        throw PositionDisplayError("the position display holds no position");
    return position;
}

Step step(Command command, const QString &display, qint64 count)
{
    using Action = Step::Action;
    switch (command) {
    case Command::Save: {
        const qint64 shown = shownPosition(display);
        // A shown position of 0 or past the end appends: with 5 records, display "7" gives Append.
        if (shown >= 1 && shown <= count)
            return {Action::Overwrite, shown};
        return {Action::Append};
    }
    case Command::First:
        return count == 0 ? Step {Action::ReportEmpty} : Step {Action::Show, 1};
    case Command::Last:
        return count == 0 ? Step {Action::ReportEmpty} : Step {Action::Show, count};
    case Command::Next: {
        // A new record steps from 0, so the next one is record 1.
        const qint64 shown = shownPosition(display);
        if (count == 0)
            return {Action::ClearAndReportEmpty};
        if (shown < count)
            return {Action::Show, shown + 1};
        // With 5 records, display "9" shows record 5; display "5" reaches Stay below.
        if (shown > count)
            return {Action::Show, count};
        return {Action::Stay};
    }
    case Command::Previous:
        // Checked before the count, so "1" stays even on an empty archive.
        if (display == QLatin1StringView("1"))
            return {Action::Stay};
        if (count == 0)
            return {Action::ReportEmpty};
        // An empty display and "2" both lead to record 1; past the end, to the last.
        return {Action::Show, std::clamp<qint64>(shownPosition(display) - 1, 1, count)};
    }
    Q_UNREACHABLE();
    return {Action::Stay};
}

} // namespace RecordRules
