#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Keys typed while a new window is on its way to the screen are meant for it. A window
// opened by a key (the date picker) is modal at once, but on X11 the window manager gives
// it the keyboard a little later: until then the keys still go to the window below, which
// the modal one blocks, and they would be lost, so a date typed quickly would arrive
// without a digit. While `window` is shown, this holds the keys the system delivers before
// the window has the keyboard and hands them to it, in order, once it has. It ends when
// the window goes.
class TypeAhead final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TypeAhead(QWidget *window);
    ~TypeAhead() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // One key press as typed: enough to press it again in another window.
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // Keys already read from the system but not yet handed out are addressed to the window
    // below; once `window` is modal, Qt would drop them. Called just before `window` opens,
    // this lets the waiting events be handled and takes the key presses out of them, in
    // order, for `window`; clicks on other windows in that moment are dropped, as the
    // modal window would drop them.
    static QList<Key> keysOnTheirWay(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendHeld();
    void stop();

    QPointer<QWidget> m_window;
    bool m_active = true;
    // Keys held until the window has the keyboard, and keys sent to it not yet back.
    QList<QByteArray> m_held;
    int m_inFlight = 0;
};
