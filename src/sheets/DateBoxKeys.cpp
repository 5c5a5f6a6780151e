#include "DateBoxKeys.h"

#include "DateKeys.h"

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
        switch (DateKeys::actionFor(key->key(), key->modifiers())) {
        case DateKeys::Action::MoveOn:
        case DateKeys::Action::PassThrough:
            return false;
        case DateKeys::Action::Empty:
            m_box->clear();
            return true;
        case DateKeys::Action::OpenPicker:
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

void install(QLineEdit *box, std::function<void()> openPicker)
{
    box->setReadOnly(true);
    box->installEventFilter(new Filter(box, std::move(openPicker)));
}

} // namespace DateBoxKeys
