#include "DateBoxKeys.h"

#include "DateKeys.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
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

class CalendarKeys final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return !DateKeys::reachesCalendar(static_cast<QKeyEvent *>(event)->key());
    }
};

} // namespace

void install(QLineEdit *box, std::function<void()> openPicker)
{
    box->setReadOnly(true);
    box->installEventFilter(new Filter(box, std::move(openPicker)));
}

void calendarKeysOnly(QCalendarWidget *calendar)
{
    calendar->setDateEditEnabled(false);
    // The days grid is where the keys arrive; a filter installed after the calendar's own
    // runs before it.
    auto *filter = new CalendarKeys(calendar);
    calendar->installEventFilter(filter);
    for (QAbstractItemView *days : calendar->findChildren<QAbstractItemView *>())
        days->installEventFilter(filter);
}

} // namespace DateBoxKeys
