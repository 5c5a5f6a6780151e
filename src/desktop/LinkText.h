#pragma once

#include <QColor>
#include <QLabel>

// A link text (`lnkWeb`): underlined 14-point Tahoma, dark blue at rest, orange while the
// mouse button is held on it or on its icon. A click on either activates the link.
class LinkText final : public QLabel
{
    Q_OBJECT

public:
    static inline const QColor Rest{0x00, 0x00, 0x8B};    // dark blue
    static inline const QColor Pressed{0xFF, 0xA5, 0x00}; // orange

    LinkText(const QString &text, QWidget *parent);

    // `icon` answers the mouse like the text itself and gets the hand cursor.
    void attachIcon(QWidget *icon);
    QColor colour() const { return m_colour; }

Q_SIGNALS:
    void activated();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setColour(const QColor &colour);
    void press(QMouseEvent *event);
    // Ends a press; a release still over `widget` completes a click.
    void release(QWidget *widget, QMouseEvent *event);

    QColor m_colour;
    bool m_pressed = false;
};
