#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The frame shared by the information, credits and help windows: fixed size, a title but
// no title-bar buttons, a light background and a "Chiudi" button (`btnChiudi`).
class CompanionDialog : public QDialog
{
    Q_OBJECT

public:
    CompanionDialog(const QString &objectName, const QString &caption, const QSize &size,
                    QWidget *parent);

protected:
    // Where the controls go: covers the whole window.
    QWidget *surface() const { return m_surface; }
    QPushButton *addCloseButton(const QRect &at);
    // A bold dark-blue caption above a control, and the lighter note beside one.
    QLabel *addCaption(const QString &text, const QRect &at);
    QLabel *addNote(const QString &text, const QRect &at);
    // `widget`, named and put at its place on the surface.
    template<typename Widget> Widget *placed(Widget *widget, const QString &name, const QRect &at)
    {
        widget->setObjectName(name);
        widget->setGeometry(at);
        return widget;
    }
    // Windows "centred on the screen" rather than over their opener.
    void centreOnScreen() { m_centreOnScreen = true; }

    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_surface;
    bool m_centreOnScreen = false;
};
