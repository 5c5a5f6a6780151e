/*
 * Draws a QAbstractButton by hand. paintEvent keeps a caption strip at the bottom and hands the
 * rest to the painter function. It then draws a hover frame and a keyboard focus mark on top.
 * Focus and key events decide whether the mark shows; enter and leave events track the hover. Both
 * constructors start with no focus policy, so the picture takes no focus until
 * setKeyboardReachable.
 */
#include "CommandPicture.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

CommandPicture::CommandPicture(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // With no focus policy, a click never moves the focus away from a box.
    setFocusPolicy(Qt::NoFocus);
}

CommandPicture::CommandPicture(const QString &objectName, const QString &caption,
                               Painter painter, QWidget *parent)
    : CommandPicture(parent)
{
    setObjectName(objectName);
    setText(caption);
    m_painter = std::move(painter);
}

void CommandPicture::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    // Repaints so the new drawing shows at once.
    update();
}

void CommandPicture::setCaption(const QString &caption)
{
    setText(caption);
    update();
}

void CommandPicture::setKeyboardReachable()
{
    // TabFocus rather than StrongFocus: clicks still take no focus.
    setFocusPolicy(Qt::TabFocus);
}

QSize CommandPicture::sizeHint() const
{
    // 64x64 with a caption; 48 tall without, with no strip for text.
    return {64, text().isEmpty() ? 48 : 64};
}

void CommandPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (!text().isEmpty()) {
        // The strip is one font line plus 2 px; the painter gets only what lies above it.
        const int captionHeight = fontMetrics().height() + 2;
        const QRectF captionArea(0, height() - captionHeight, width(), captionHeight);
        // Gray when disabled. The painter function must show the disabled look itself.
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : Qt::gray);
        painter.drawText(captionArea, Qt::AlignCenter, text());
        area.setBottom(captionArea.top());
    }
    // The picture shifts 1 px while pressed; the caption, already drawn, stays put.
    if (isDown())
        area.translate(1, 1);
    if (m_painter) {
        // save and restore keep the painter's pen and brush changes out of the frames below.
        painter.save();
        m_painter(painter, area);
        painter.restore();
    }
    // The 1 px light blue frame shows only on an enabled picture. The -1 adjustments keep its
    // right and bottom edges inside the widget.
    if (m_hovered && isEnabled()) {
        painter.setPen(QPen(QColor(0x87, 0xCE, 0xEB), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 4, 4);
    }
    // Shown only when the focus came by keyboard, or after a key press.
    if (hasFocus() && m_keyboardFocus) {
        QPen mark(QColor(0x1E, 0x5A, 0xA8), 2, Qt::DashLine);
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    }
}

void CommandPicture::focusInEvent(QFocusEvent *event)
{
    // The mark shows where the keyboard is once the keyboard is used, not when a window
    // merely opens with the focus on a picture, so mouse users see the pictures unchanged.
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                      || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void CommandPicture::focusOutEvent(QFocusEvent *event)
{
    // Cleared, so the next focus that does not come by keyboard shows no mark.
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void CommandPicture::keyPressEvent(QKeyEvent *event)
{
    // Any key pressed while focused counts as keyboard use and turns the mark on.
    if (!m_keyboardFocus) {
        m_keyboardFocus = true;
        update();
    }
    // The keypad's Enter carries KeypadModifier, so that modifier is masked out. Enter with Ctrl,
    // Shift or Alt is passed on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isEnabled()) {
        click();
        return;
    }
    // Space and other keys keep QAbstractButton's handling.
    QAbstractButton::keyPressEvent(event);
}

void CommandPicture::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // Repaints to draw or remove the hover frame.
    update();
    QAbstractButton::enterEvent(event);
}

void CommandPicture::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
