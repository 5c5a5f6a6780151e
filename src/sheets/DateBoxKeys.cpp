#include "DateBoxKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace DateBoxKeys {
namespace {

class Filter final : public QObject
{
public:
    Filter(QLineEdit *box, std::function<void()> openPicker)
        : QObject(box)
        , m_box(box)
        , m_openPicker(std::move(openPicker))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (actionFor(key->key(), key->modifiers())) {
        case Action::MoveOn:
        case Action::PassThrough:
            return false;
        case Action::Empty:
            m_box->clear();
            return true;
        case Action::OpenPicker:
            m_openPicker();
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_box;
    std::function<void()> m_openPicker;
};

} // namespace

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

void install(QLineEdit *box, std::function<void()> openPicker)
{
    box->setReadOnly(true);
    box->installEventFilter(new Filter(box, std::move(openPicker)));
}

} // namespace DateBoxKeys
