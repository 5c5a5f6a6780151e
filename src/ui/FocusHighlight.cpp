/*
 * Marks the focused entry box in one of two ways, each through an event filter on the box. One
 * swaps the box's own style sheet on FocusIn and FocusOut. The other moves a hidden yellow frame,
 * made in the box's parent, round the box and shows it only while the box is focused. Neither
 * filter consumes an event.
 */
#include "FocusHighlight.h"

#include <QEvent>
#include <QFrame>
#include <QWidget>

namespace FocusHighlight {
namespace {

// Only the background differs between the two sheets; the selector covers line edits and combo
// boxes alike.
const QString Focused = QStringLiteral(
    "QLineEdit, QComboBox { background-color: #FFFF00; border: 1px solid #87CEEB; }");
const QString Unfocused = QStringLiteral(
    "QLineEdit, QComboBox { background-color: #F0F8FF; border: 1px solid #87CEEB; }");

class ColourFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            static_cast<QWidget *>(watched)->setStyleSheet(Focused);
        else if (event->type() == QEvent::FocusOut)
            static_cast<QWidget *>(watched)->setStyleSheet(Unfocused);
        return false;
    }
};

class FrameFilter final : public QObject
{
public:
    // Owned by the frame, so it goes with it; follow places the frame at once.
    FrameFilter(QWidget *box, QFrame *frame, int margin)
        : QObject(frame)
        , m_frame(frame)
        , m_margin(margin)
    {
        box->installEventFilter(this);
        follow(box);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            follow(box);
            m_frame->show();
            break;
        case QEvent::FocusOut:
            m_frame->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow(box);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(QWidget *box)
    {
        // With margin 3, a 100×20 box at (10,10) gives a 106×26 frame at (7,7); stackUnder keeps
        // it behind the box, so only the rim shows.
        m_frame->setGeometry(box->geometry().adjusted(-m_margin, -m_margin, m_margin, m_margin));
        m_frame->stackUnder(box);
    }

    QFrame *m_frame;
    int m_margin;
};

} // namespace

void colourOnFocus(QWidget *box)
{
    box->setStyleSheet(box->hasFocus() ? Focused : Unfocused);
    box->installEventFilter(new ColourFilter(box));
}

QFrame *frameBehind(QWidget *box, const QString &name, int margin)
{
    auto *frame = new QFrame(box->parentWidget());
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("background-color: #FFFF00; border: none;"));
    frame->setAutoFillBackground(true);
    frame->hide();
    new FrameFilter(box, frame, margin);
    return frame;
}

// Drops the leading run of lower-case letters, so `edtConducente` gives `effConducente`; a name
// starting with a capital keeps all of it after `eff`.
QString frameName(const QWidget *box)
{
    const QString name = box->objectName();
    qsizetype prefix = 0;
    while (prefix < name.size() && name[prefix].isLower())
        ++prefix;
    return QStringLiteral("eff") + name.mid(prefix);
}

} // namespace FocusHighlight
