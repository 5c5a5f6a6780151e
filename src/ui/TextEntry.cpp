#include "TextEntry.h"

#include "TypingRules.h"

#include "storage/AsciiCase.h"
#include "storage/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace TextEntry {
namespace {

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
        if (at < 0)
            return false;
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

class DigitsOnlyFilter final : public QObject
{
public:
    DigitsOnlyFilter(DigitKeys policy, QObject *parent)
        : QObject(parent)
        , m_policy(policy)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress
            && !digitKeyPasses(*static_cast<QKeyEvent *>(event), m_policy);
    }

private:
    DigitKeys m_policy;
};

QString trimmedCopy(const QString &text)
{
    return TextField::trimmed(text);
}

} // namespace

QObject *installEnterOrder(const QList<QWidget *> &order)
{
    if (order.isEmpty())
        return nullptr;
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

bool digitKeyPasses(const QKeyEvent &key, DigitKeys policy)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (key.matches(QKeySequence::Paste))
        return true;
    const QString text = key.text();
    const bool shortcut = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!shortcut && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
        return true;
    if (policy == DigitKeys::Strict)
        return false;
    // A shortcut, or a key whose character is a control one (Tab) or none at all (Home).
    return shortcut || text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127;
}

void digitsOnlyKeys(QLineEdit *box, DigitKeys policy)
{
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new DigitsOnlyFilter(policy, box));
    TypingRules::of(box)->keepDigitsOnly();
}

bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

} // namespace TextEntry
