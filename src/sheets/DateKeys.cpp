/*
 * Keys in date boxes and the date picker are turned into actions here, and the text typed in the
 * picker is read as a date. actionFor and pickerActionFor sort named keys first and leave the rest
 * to the modifier test in dateCharacter; readTyped splits the text at its separators and, by the
 * number of parts, hands day and month to dayOf, or to nearestDay when no year is given. No state
 * is kept between calls.
 */
#include "DateKeys.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cstdlib>

namespace DateKeys {

// Named keys are matched before modifiers are looked at, so Ctrl+Backspace still empties the box;
// any unlisted key without Ctrl, Alt or Meta, arrows and Escape included, opens the picker.
Action actionFor(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::MoveOn;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return Action::Empty;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return Action::PassThrough;
    default:
        break;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Action::PassThrough;
    return Action::OpenPicker;
}

QChar dateCharacter(const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // Keys that type nothing, or more than one character at once, give a null character.
    if (text.size() != 1)
        return {};
    const QChar ch = text[0];
    const bool digit = ch >= u'0' && ch <= u'9';
    return digit || ch == u'/' || ch == u'-' || ch == u'.' ? ch : QChar();
}

PickerAction pickerActionFor(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PickerAction::Import;
    case Qt::Key_Backspace:
        return PickerAction::Erase;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return PickerAction::Move;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return PickerAction::Leave;
    default:
        break;
    }
    // Any key not listed above types when it is a date character and is dropped otherwise: "5"
    // gives Type, "a" or Ctrl+5 gives Drop.
    return dateCharacter(text, modifiers).isNull() ? PickerAction::Drop : PickerAction::Type;
}

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

TypedDate dayOf(QStringView day, QStringView month, int year)
{
    // The year is checked first, so 29/02/1800 reads as OutOfRange rather than NoSuchDay.
    if (year < 1900)
        return {TypedDate::State::OutOfRange, {}};
    const QDate date(year, month.toInt(), day.toInt());
    if (!date.isValid())
        return {TypedDate::State::NoSuchDay, {}};
    return {TypedDate::State::Valid, date};
}

// A day and month without a year: the date nearest `today`, so within six months of it
// either way ("5/1" typed in December is next January).
TypedDate nearestDay(QStringView day, QStringView month, const QDate &today)
{
    // When no year gives a real day, as for 31/02, the result stays NoSuchDay; OutOfRange takes
    // its place only while no valid candidate has been seen.
    TypedDate nearest {TypedDate::State::NoSuchDay, {}};
    qint64 distance = 0;
    // With today at 15/12/2025, "5/1" is 344 days back in 2025 and 21 days ahead in 2026, so
    // 05/01/2026 wins.
    for (const int year : {today.year() - 1, today.year(), today.year() + 1}) {
        const TypedDate candidate = dayOf(day, month, year);
        if (candidate.state == TypedDate::State::OutOfRange
            && nearest.state != TypedDate::State::Valid)
            nearest = candidate;
        if (candidate.state != TypedDate::State::Valid)
            continue;
        const qint64 away = std::abs(today.daysTo(candidate.date));
        // On a tie the later date: sheets are mostly written ahead of the service.
        if (nearest.state != TypedDate::State::Valid || away <= distance) {
            nearest = candidate;
            distance = away;
        }
    }
    return nearest;
}

} // namespace

TypedDate readTyped(const QString &typed, const QDate &today)
{
    using State = TypedDate::State;
    if (typed.isEmpty())
        return {};
    QList<QStringView> parts;
    qsizetype start = 0;
    // Running to i == size appends the last part; a trailing or doubled separator yields an empty
    // part, which passes the digit test: "12/" gives "12" and "".
    for (qsizetype i = 0; i <= typed.size(); ++i) {
        if (i == typed.size() || typed[i] == u'/' || typed[i] == u'-' || typed[i] == u'.') {
            parts.append(QStringView(typed).mid(start, i - start));
            start = i + 1;
        }
    }
    for (QStringView part : parts)
        if (!allDigits(part))
            return {State::Unreadable, {}};

    if (parts.size() == 1) {
        // Digits alone: ddmm or ddmmyyyy.
        const QStringView digits = parts[0];
        if (digits.size() == 4)
            return nearestDay(digits.left(2), digits.mid(2), today);
        if (digits.size() == 8)
            return dayOf(digits.left(2), digits.mid(2, 2), digits.mid(4).toInt());
        // Three, five, six or seven digits may still grow into ddmmyyyy; more than eight never
        // can.
        return {digits.size() < 8 ? State::Incomplete : State::Unreadable, {}};
    }
    if (parts.size() > 3)
        return {State::Unreadable, {}};
    const QStringView day = parts[0];
    const QStringView month = parts[1];
    if (day.isEmpty() || day.size() > 2 || month.size() > 2)
        return {State::Unreadable, {}};
    if (parts.size() == 2)
        return month.isEmpty() ? TypedDate {State::Incomplete, {}} : nearestDay(day, month, today);
    // With a year part present, an empty month as in "12//2025" cannot be filled in by typing
    // more.
    if (month.isEmpty())
        return {State::Unreadable, {}};
    const QStringView year = parts[2];
    // An empty or short year, as in "12/05/" or "12/05/25", waits for four digits: two-digit years
    // are not accepted.
    if (year.size() < 4)
        return {State::Incomplete, {}};
    if (year.size() > 4)
        return {State::Unreadable, {}};
    return dayOf(day, month, year.toInt());
}

QString whyNot(TypedDate::State state)
{
    switch (state) {
    case TypedDate::State::Incomplete:
        return QStringLiteral("data incompleta");
    case TypedDate::State::Unreadable:
        return QStringLiteral("scrivere gg/mm/aaaa");
    case TypedDate::State::NoSuchDay:
        return QStringLiteral("data inesistente");
    case TypedDate::State::OutOfRange:
        return QStringLiteral("anno prima del 1900");
    case TypedDate::State::Empty:
    case TypedDate::State::Valid:
        break;
    }
    return {};
}

} // namespace DateKeys
