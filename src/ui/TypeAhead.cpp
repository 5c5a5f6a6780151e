#include "TypeAhead.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

// Points the platform's key event in `message` at `window`; leaves any other event alone.
void redirectKey(const QByteArray &eventType, void *message, WId window)
{
#ifdef Q_OS_WIN
    // Windows hands keys typed ahead to the window that has the focus when they are read,
    // which the new window takes as it opens: nothing is lost there.
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(window);
#else
    if (eventType != "xcb_generic_event_t")
        return;
    // The X protocol's key event: the type in the first byte (the top bit marks events
    // sent by other clients), the window it was delivered to at byte 12.
    auto *bytes = static_cast<unsigned char *>(message);
    const unsigned type = bytes[0] & 0x7F;
    constexpr unsigned KeyPress = 2;
    constexpr unsigned KeyRelease = 3;
    if (type != KeyPress && type != KeyRelease)
        return;
    const auto target = static_cast<std::uint32_t>(window);
    std::memcpy(bytes + 12, &target, sizeof target);
#endif
}

// Takes the key presses meant for another window out of the event stream.
class KeyCatcher final : public QObject
{
public:
    explicit KeyCatcher(QWidget *window)
        : m_window(window)
    {
    }

    QList<TypeAhead::Key> keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() == m_window)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so no shortcut of the window below fires: the key is typing.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            keys.append({key->key(), key->modifiers(), key->text()});
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    QWidget *m_window;
};

} // namespace

QList<TypeAhead::Key> TypeAhead::keysOnTheirWay(QWidget *window)
{
    QCoreApplication *app = QCoreApplication::instance();
    KeyCatcher catcher(window);
    app->installEventFilter(&catcher);
    QCoreApplication::processEvents();
    app->removeEventFilter(&catcher);
    return catcher.keys;
}

TypeAhead::TypeAhead(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TypeAhead::~TypeAhead()
{
    stop();
}

bool TypeAhead::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_active && m_window && m_window->isVisible())
        redirectKey(eventType, message, m_window->winId());
    return false;
}

bool TypeAhead::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Hide)
        stop();
    return false;
}

void TypeAhead::stop()
{
    if (!m_active)
        return;
    m_active = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}
