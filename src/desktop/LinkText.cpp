/*
 * A label that acts as a link: it turns orange while the left button is held and emits activated
 * when that button is let go over the widget that was pressed. The label's own mouse handlers and
 * the event filter on an attached icon both lead to the same press and release pair, which share
 * m_pressed. A press on the icon followed by a release over the label therefore still counts,
 * judged by the label's own rectangle.
 */
#include "LinkText.h"

#include <QMouseEvent>

LinkText::LinkText(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("lnkWeb"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColour(Rest);
}

void LinkText::attachIcon(QWidget *icon)
{
    icon->setCursor(Qt::PointingHandCursor);
    // The filter goes on the icon with this label as the watcher, so the icon's presses and
    // releases reach eventFilter before the icon handles them itself.
    icon->installEventFilter(this);
}

void LinkText::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void LinkText::mouseReleaseEvent(QMouseEvent *event)
{
    release(this, event);
}

bool LinkText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        press(static_cast<QMouseEvent *>(event));
        // Consumed so the icon does not also handle the press.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        release(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

void LinkText::setColour(const QColor &colour)
{
    m_colour = colour;
    setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

void LinkText::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    setColour(Pressed);
}

void LinkText::release(QWidget *widget, QMouseEvent *event)
{
    // A release with no left press before it does nothing, whether the press began elsewhere or
    // was with another button.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    setColour(Rest);
    // Like any button: letting go away from the link cancels the click.
    if (widget->rect().contains(event->position().toPoint()))
        Q_EMIT activated();
}
