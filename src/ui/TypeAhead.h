#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

// Keys typed while a new window is on its way to the screen are meant for it. A window
// opened by a key (the date picker) is modal at once, but on X11 the window manager gives
// it the keyboard a little later: until then the keys still go to the window below, which
// the modal one blocks, and they would be lost, so a date typed quickly would arrive
// without its second digit. While `window` is shown, this hands it the keys the system
// delivers to the application's other windows (blocked by it anyway), including those
// already on their way when it became active. It ends when the window goes.
class TypeAhead final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TypeAhead(QWidget *window);
    ~TypeAhead() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop();

    QPointer<QWidget> m_window;
    bool m_active = true;
};
