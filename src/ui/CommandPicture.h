#pragma once

#include <QAbstractButton>

#include <functional>

// A clickable picture with a hand cursor: the command style of the editors and the home
// window. The picture is drawn by a painter function; an optional caption sits below it.
class CommandPicture : public QAbstractButton
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &painter, const QRectF &area)>;

    explicit CommandPicture(QWidget *parent = nullptr);
    CommandPicture(
        const QString &objectName, const QString &caption, Painter painter, QWidget *parent);

    void setPainter(Painter painter);
    void setCaption(const QString &caption);
    QString caption() const { return text(); }

    QSize sizeHint() const override;

    // Lets the keyboard reach the picture: Tab moves to it, Enter or Space activates it, and
    // a focus mark shows where the keyboard is once it is used. A mouse click still takes no
    // focus, so the picture looks and acts the same under the mouse.
    void setKeyboardReachable();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Painter m_painter;
    bool m_hovered = false;
    bool m_keyboardFocus = false; // the focus came by keyboard: the mark shows
};
