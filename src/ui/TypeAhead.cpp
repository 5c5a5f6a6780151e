#include "TypeAhead.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibrary>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>
#include <utility>

#ifndef Q_OS_WIN
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

#ifndef Q_OS_WIN
// The X protocol's key event: 32 bytes, the type in the first byte (the top bit marks an
// event one client sent another), the window it is for at byte 12.
constexpr unsigned XKeyPress = 2;
constexpr unsigned XKeyRelease = 3;
constexpr int XEventSize = 32;

bool isXKey(const QByteArray &eventType, const void *message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const unsigned type = static_cast<const unsigned char *>(message)[0] & 0x7F;
    return type == XKeyPress || type == XKeyRelease;
}

bool sentByClient(const void *message)
{
    return static_cast<const unsigned char *>(message)[0] & 0x80;
}

void pointAt(void *message, WId window)
{
    const auto target = static_cast<std::uint32_t>(window);
    std::memcpy(static_cast<unsigned char *>(message) + 12, &target, sizeof target);
}

// Hands `events` (X key events) to `window` through the X server, behind every key already
// on its way. libxcb is already loaded by Qt's X11 platform; it is looked up, not linked.
// False when it cannot be done.
bool sendKeys(const QList<QByteArray> &events, WId window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    struct Cookie
    {
        unsigned int sequence;
    };
    using SendEvent
        = Cookie (*)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t, const char *);
    using Flush = int (*)(xcb_connection_t *);
    static const auto send = reinterpret_cast<SendEvent>(
        QLibrary::resolve(QStringLiteral("xcb"), 1, "xcb_send_event"));
    static const auto flush
        = reinterpret_cast<Flush>(QLibrary::resolve(QStringLiteral("xcb"), 1, "xcb_flush"));
    if (!send || !flush)
        return false;
    constexpr std::uint32_t KeyMasks = 1 | 2; // key press, key release
    for (QByteArray event : events) {
        pointAt(event.data(), window);
        send(x11->connection(), 0, static_cast<std::uint32_t>(window), KeyMasks, event.constData());
    }
    flush(x11->connection());
    return true;
}
#endif

} // namespace

namespace {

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
#ifdef Q_OS_WIN
    // Windows hands keys typed ahead to the window that has the focus when they are read,
    // which the new window takes as it opens: nothing is lost there.
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#else
    if (!m_active || !m_window || !m_window->isVisible() || !isXKey(eventType, message))
        return false;
    if (sentByClient(message) && m_inFlight > 0) {
        // One of ours, back in its turn; the keys held since follow it.
        if (--m_inFlight == 0)
            sendHeld();
        return false;
    }
    // Until the window manager gives the new window the keyboard, Qt hands keys to the
    // window below, which the new one blocks: they are held, and sent again to the new
    // window once it has the keyboard, in the order typed.
    const QWindow *focus = QGuiApplication::focusWindow();
    const bool elsewhere = focus && focus != m_window->windowHandle();
    if (elsewhere || m_inFlight > 0 || !m_held.isEmpty()) {
        m_held.append(QByteArray(static_cast<const char *>(message), XEventSize));
        if (!elsewhere && m_inFlight == 0)
            sendHeld();
        return true;
    }
    pointAt(message, m_window->winId());
    return false;
#endif
}

void TypeAhead::sendHeld()
{
#ifndef Q_OS_WIN
    if (m_held.isEmpty() || !m_window)
        return;
    const QList<QByteArray> held = std::exchange(m_held, {});
    if (sendKeys(held, m_window->winId()))
        m_inFlight += int(held.size());
#endif
}

bool TypeAhead::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Hide)
        stop();
    else if (event->type() == QEvent::WindowActivate && m_inFlight == 0)
        sendHeld();
    return false;
}

void TypeAhead::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_held.clear();
    m_inFlight = 0;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}
