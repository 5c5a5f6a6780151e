#include "TextEntry.h"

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

// The rules a box applies to every change the user makes (never to text the program
// sets): first the typing limit, then the box's rewrite (capitals, trimming). One object
// per box, so the two always run in that order on the same text.
class TypingRules final : public QObject
{
    Q_OBJECT

public:
    using Rewrite = QString (*)(const QString &);

    static TypingRules *of(QLineEdit *box)
    {
        auto *rules = box->findChild<TypingRules *>(QString(), Qt::FindDirectChildrenOnly);
        return rules ? rules : new TypingRules(box);
    }
    static const TypingRules *find(const QLineEdit *box)
    {
        return box->findChild<TypingRules *>(QString(), Qt::FindDirectChildrenOnly);
    }

    void setLimit(int limit) { m_limit = std::max(0, limit); }
    int limit() const { return m_limit; }
    void setRewrite(Rewrite rewrite) { m_rewrite = rewrite; }

private:
    explicit TypingRules(QLineEdit *box)
        : QObject(box)
        , m_box(box)
        , m_before(box->text())
    {
        // textEdited comes before textChanged, so m_before still holds the text the
        // user's change started from. The box's own text, not the signal's: after a
        // rewrite the edit's late textChanged still carries the text before the rewrite.
        connect(box, &QLineEdit::textEdited, this, &TypingRules::edited);
        connect(box, &QLineEdit::textChanged, this, [this] { m_before = m_box->text(); });
    }

    void edited(const QString &text)
    {
        int cursor = m_box->cursorPosition();
        QString result = withinLimit(text, cursor);
        if (m_rewrite) {
            const QString rewritten = m_rewrite(result);
            if (rewritten != result) {
                // Keep the cursor where the user left it relative to the characters
                // that stay.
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

    // What the user inserted, cut so the text stays within the limit; a text already
    // longer (set by the program) may shrink but never grow.
    QString withinLimit(const QString &text, int &cursor) const
    {
        if (m_limit <= 0 || text.size() <= m_limit || text.size() <= m_before.size())
            return text;
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(text.size(), m_before.size());
        while (prefix < shorter && text[prefix] == m_before[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
            && text[text.size() - 1 - suffix] == m_before[m_before.size() - 1 - suffix])
            ++suffix;
        const qsizetype removed = m_before.size() - prefix - suffix;
        const qsizetype kept = m_before.size() - removed;
        const qsizetype room = std::max<qsizetype>(0, m_limit - kept);
        const qsizetype inserted = text.size() - prefix - suffix;
        const qsizetype taken = std::min(inserted, room);
        cursor = int(prefix + taken);
        return text.left(prefix) + text.mid(prefix, taken) + text.right(suffix);
    }

    QLineEdit *m_box;
    QString m_before;
    int m_limit = 0;
    Rewrite m_rewrite = nullptr;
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

void limitTyping(QLineEdit *box, int limit)
{
    TypingRules::of(box)->setLimit(limit);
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
        return true;
    default:
        break;
    }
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

#include "TextEntry.moc"
