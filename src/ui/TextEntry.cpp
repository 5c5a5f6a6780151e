/*
 * Implements the shared text-entry helpers. Event-filter objects enforce the Enter order and key
 * rules, and thin wrappers set per-box rules through TypingRules (limit, paste cleaning,
 * rewriting, digits only). Each filter is parented to a widget, so it is deleted with that widget.
 */
#include "TextEntry.h"

#include "TypingRules.h"

#include "storage/records/AsciiCase.h"
#include "storage/records/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace TextEntry {
namespace {

// Installed on each widget of an order list. It moves focus on Enter and remembers the widgets
// through QPointer, so a deleted widget reads as null and is skipped.
class EnterOrderFilter final : public QObject
{
public:
    EnterOrderFilter(const QList<QWidget *> &order, QObject *parent)
        : QObject(parent)
    {
        for (QWidget *widget : order) {
            m_order.append(widget);
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        const qsizetype at = indexOf(watched);
        // A widget not in the list keeps its Enter.
        if (at < 0)
            return false;
        // Steps run from 1 to size, so every other widget is tried in wrap order and the current
        // one last. With 3 widgets, Enter in index 2 and index 0 disabled, focus goes to index 1.
        // The key is swallowed even when focus does not move.
        for (qsizetype step = 1; step <= m_order.size(); ++step) {
            QWidget *next = m_order[(at + step) % m_order.size()];
            if (next && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    qsizetype indexOf(QObject *watched) const
    {
        for (qsizetype i = 0; i < m_order.size(); ++i)
            if (m_order[i] == watched)
                return i;
        return -1;
    }

    QList<QPointer<QWidget>> m_order;
};

// Drops the key presses a rule refuses.
class KeyRule final : public QObject
{
public:
    using Passes = bool (*)(const QKeyEvent &);

    KeyRule(Passes passes, QObject *parent)
        : QObject(parent)
        , m_passes(passes)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only key presses are judged; releases and all other events pass untouched.
        return event->type() == QEvent::KeyPress && !m_passes(*static_cast<QKeyEvent *>(event));
    }

private:
    Passes m_passes;
};

// A character a box would type: anything but the control characters that keys such as
// Backspace, Tab or Ctrl+A carry.
bool typesCharacter(const QString &text)
{
    // Backspace carries "\b" (8) and Delete carries 127, so neither counts; empty text never
    // counts.
    return std::any_of(text.cbegin(), text.cend(),
        [](QChar ch) { return ch.unicode() >= 32 && ch.unicode() != 127; });
}

bool altLetterPasses(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers();
    // Only Alt without Ctrl is judged, so AltGr, reported as Ctrl+Alt, still types.
    if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier))
        return true;
    const QString text = key.text();
    // Alt+F carrying "f" is refused; Alt+1 passes.
    return !std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isLetter(); });
}

QString trimmedCopy(const QString &text)
{
    return TextField::trimmed(text);
}

} // namespace

QObject *installEnterOrder(const QList<QWidget *> &order)
{
    if (order.isEmpty())
        return nullptr;
    // The filter is parented to the first widget; an empty list installs nothing and returns
    // nullptr.
    return new EnterOrderFilter(order, order.first());
}

QString upperCaseCode(const QString &text)
{
    return AsciiCase::upper(TextField::trimmed(text));
}

void storableOnly(QLineEdit *box)
{
    TypingRules::of(box);
}

void limitTyping(QLineEdit *box, int limit)
{
    TypingRules::of(box)->setLimit(limit);
}

void cleanPasted(QLineEdit *box, PastedText::Rule rule)
{
    TypingRules::of(box)->setPasted(rule);
}

int typingLimit(const QLineEdit *box)
{
    const TypingRules *rules = TypingRules::find(box);
    // A box that never got rules reports 0, the same as unlimited.
    return rules ? rules->limit() : 0;
}

void setWholeText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    // A box shows the stretch around its cursor, which setText leaves at the end: a long
    // value would show its tail and hide how it begins.
    box->setCursorPosition(0);
}

void upperCaseWhileTyping(QLineEdit *box)
{
    TypingRules::of(box)->setRewrite(upperCaseCode);
}

void trimWhileTyping(QLineEdit *box)
{
    TypingRules::of(box)->setRewrite(trimmedCopy);
}

bool digitKeyPasses(const QKeyEvent &key)
{
    // These keys pass first, whatever text or modifiers they carry.
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    if (!typesCharacter(text))
        return true;
    // Editing shortcuts may carry their letter (as on a Mac); they type nothing.
    for (const QKeySequence::StandardKey editing : {QKeySequence::SelectAll, QKeySequence::Copy,
             QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo}) {
        if (key.matches(editing))
            return true;
    }
    // A plain "7" passes. Ctrl+5, and AltGr+ò carrying "@", are refused, as is any text of more
    // than one character.
    const bool held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !held && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
}

void digitsOnlyKeys(QLineEdit *box)
{
    // Composed input arrives as input-method events rather than key presses, which KeyRule never
    // sees, so it is switched off here.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new KeyRule(digitKeyPasses, box));
    TypingRules::of(box)->keepDigitsOnly();
}

void noAltLetters(QWidget *box)
{
    box->installEventFilter(new KeyRule(altLetterPasses, box));
}

bool isAllDigits(const QString &text)
{
    // Only ASCII 0-9 count, so digits from other scripts fail.
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

} // namespace TextEntry
