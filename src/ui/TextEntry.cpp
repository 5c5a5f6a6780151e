#include "TextEntry.h"

#include "storage/TextField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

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
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // shortcuts: copy, paste, select all
        const QString text = key->text();
        if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
            return false; // Backspace, Delete, arrows, Enter, Tab
        for (QChar ch : text)
            if (ch < u'0' || ch > u'9')
                return true;
        return false;
    }
};

// Rewrites the box after each user edit, keeping the cursor where the user left it
// relative to the characters that stay.
void rewriteWhileTyping(QLineEdit *box, QString (*rewrite)(const QString &))
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, rewrite](const QString &text) {
        const QString rewritten = rewrite(text);
        if (rewritten == text)
            return;
        const int cursor = box->cursorPosition();
        qsizetype leading = 0;
        while (leading < text.size() && text[leading].unicode() <= 32)
            ++leading;
        box->setText(rewritten);
        box->setCursorPosition(
            std::clamp<int>(cursor - int(leading), 0, int(rewritten.size())));
    });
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
    return new EnterOrderFilter(order, order.first());
}

QString upperCaseCode(const QString &text)
{
    QString result = TextField::trimmed(text);
    for (QChar &ch : result)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return result;
}

void upperCaseWhileTyping(QLineEdit *box)
{
    rewriteWhileTyping(box, upperCaseCode);
}

void trimWhileTyping(QLineEdit *box)
{
    rewriteWhileTyping(box, trimmedCopy);
}

void digitsOnlyKeys(QLineEdit *box)
{
    box->installEventFilter(new DigitsOnlyFilter(box));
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
