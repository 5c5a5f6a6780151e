#include "DateBoxKeys.h"

#include "DateKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace DateBoxKeys {
namespace {

class Filter final : public QObject
{
public:
    Filter(QLineEdit *box, OpenPicker openPicker)
        : QObject(box)
        , m_box(box)
        , m_openPicker(std::move(openPicker))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            // The picker opens when the button comes up, so the box never starts a
            // selection that the modal picker would leave hanging.
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return false;
            m_box->setFocus(Qt::MouseFocusReason);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // The second click of a double click reaches the box only when the first did
            // not open the picker (the open picker keeps it from the editor).
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            m_box->setFocus(Qt::MouseFocusReason);
            if (m_box->rect().contains(mouse->position().toPoint()))
                m_openPicker(QString());
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool keyPressed(const QKeyEvent &key)
    {
        switch (DateKeys::actionFor(key.key(), key.modifiers())) {
        case DateKeys::Action::MoveOn:
        case DateKeys::Action::PassThrough:
            return false;
        case DateKeys::Action::Empty:
            m_box->clear();
            return true;
        case DateKeys::Action::OpenPicker: {
            const QChar typed = DateKeys::dateCharacter(key.text(), key.modifiers());
            m_openPicker(typed.isNull() ? QString() : QString(typed));
            return true;
        }
        }
        return false;
    }

    QLineEdit *m_box;
    OpenPicker m_openPicker;
};

} // namespace

void install(QLineEdit *box, OpenPicker openPicker)
{
    box->setReadOnly(true);
    box->installEventFilter(new Filter(box, std::move(openPicker)));
}

} // namespace DateBoxKeys
