#pragma once

#include <QDialog>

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
    // Windows "centred on the screen" rather than over their opener.
    void centreOnScreen() { m_centreOnScreen = true; }

    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_surface;
    bool m_centreOnScreen = false;
};
