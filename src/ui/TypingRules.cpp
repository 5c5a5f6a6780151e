#include "TypingRules.h"

#include "storage/records/Cp1252.h"

#include <QLineEdit>

#include <algorithm>

TypingRules *TypingRules::of(QLineEdit *box)
{
    auto *rules = box->findChild<TypingRules *>(QString(), Qt::FindDirectChildrenOnly);
    return rules ? rules : new TypingRules(box);
}

const TypingRules *TypingRules::find(const QLineEdit *box)
{
    return box->findChild<TypingRules *>(QString(), Qt::FindDirectChildrenOnly);
}

TypingRules::TypingRules(QLineEdit *box)
    : QObject(box)
    , m_box(box)
    , m_before(box->text())
{
    rememberCursor();
    // textEdited comes before textChanged, selectionChanged and cursorPositionChanged,
    // so the members still describe the box as the user's change found it. The box's own
    // text, not the signal's: after a rewrite the edit's late textChanged still carries
    // the text before the rewrite.
    connect(box, &QLineEdit::textEdited, this, &TypingRules::edited);
    connect(box, &QLineEdit::textChanged, this, [this] { m_before = m_box->text(); });
    connect(box, &QLineEdit::selectionChanged, this, &TypingRules::rememberCursor);
    connect(box, &QLineEdit::cursorPositionChanged, this, &TypingRules::rememberCursor);
}

void TypingRules::setLimit(int limit)
{
    m_limit = std::max(0, limit);
}

void TypingRules::rememberCursor()
{
    m_cursor = m_box->cursorPosition();
    m_selectionStart = m_box->selectionStart();
    m_selectionLength = int(m_box->selectedText().size());
}

TypingRules::Change TypingRules::changeBetween(const QString &before, const QString &after,
    int cursorBefore, int selectionStart, int selectionLength, int cursorAfter)
{
    // A key, a paste or a drop: the selection, or nothing at the cursor, replaced.
    const qsizetype at = selectionLength > 0 ? selectionStart : cursorBefore;
    const qsizetype removed = selectionLength > 0 ? selectionLength : 0;
    const qsizetype inserted = after.size() - (before.size() - removed);
    if (at >= 0 && at + removed <= before.size() && inserted >= 0
        && QStringView(after).left(at) == QStringView(before).left(at)
        && QStringView(after).mid(at + inserted) == QStringView(before).mid(at + removed))
        return {at, removed, after.mid(at, inserted)};

    // Anything else (Backspace, Delete, a drag inside the box, undo): the differing span.
    const qsizetype suffixRoom = std::clamp<qsizetype>(
        after.size() - cursorAfter, 0, std::min(after.size(), before.size()));
    qsizetype suffix = 0;
    while (suffix < suffixRoom
        && after[after.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const qsizetype prefixRoom = std::min(after.size(), before.size()) - suffix;
    qsizetype prefix = 0;
    while (prefix < prefixRoom && after[prefix] == before[prefix])
        ++prefix;
    return {prefix, before.size() - prefix - suffix,
        after.mid(prefix, after.size() - prefix - suffix)};
}

void TypingRules::edited(const QString &text)
{
    const Change change = changeBetween(m_before, text, m_cursor, m_selectionStart,
        m_selectionLength, m_box->cursorPosition());

    QString inserted = Cp1252::folded(PastedText::oneLine(change.inserted));
    // More than one character at once is a paste, a drop or an input method's word.
    if (inserted.size() > 1)
        inserted = PastedText::cleaned(inserted, m_pasted);
    if (m_digitsOnly)
        inserted = PastedText::digitsOnly(inserted);
    const qsizetype kept = m_before.size() - change.removed;
    // What no longer fits is dropped, as a full box does; a text longer than the limit
    // (set by the program) may shrink but never grow.
    if (m_limit > 0)
        inserted.truncate(std::max<qsizetype>(0, m_limit - kept));

    QString result = m_before.left(change.at) + inserted + m_before.mid(change.at + change.removed);
    int cursor = int(change.at + inserted.size());
    if (m_rewrite) {
        const QString rewritten = m_rewrite(result);
        if (rewritten != result) {
            // Keep the cursor where the user left it relative to the characters that stay.
            qsizetype leading = 0;
            while (leading < result.size() && result[leading].unicode() <= 32)
                ++leading;
            cursor = std::clamp<int>(cursor - int(leading), 0, int(rewritten.size()));
            result = rewritten;
        }
    }
    if (result == text)
        return;
    m_box->setText(result);
    m_box->setCursorPosition(cursor);
}
