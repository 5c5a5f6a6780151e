#pragma once

#include "ui/PanelScaler.h"

#include <QObject>

class QScrollBar;
class QWidget;

// Keeps a fixed-size panel centred in its host however large the host grows. When the host
// is smaller than the panel (a 1366 x 768 laptop with the desktop scaled to 125 %), the
// panel shrinks to fit, places and fonts together (PanelScaler). Only when it would have to
// shrink past its floor do scroll bars appear along the host's edges: the wheel and the bars
// move the panel, and the panel moves by itself to bring the box with the keyboard focus
// into view. The panel stays a direct child of the host, so the host's bare area around it
// is still its background.
class CentredPanel final : public QObject
{
    Q_OBJECT

public:
    // Owned by `host`.
    CentredPanel(QWidget *host, QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void follow(QWidget *focused);

    QWidget *m_host;
    QWidget *m_panel;
    PanelScaler m_scaler;
    QScrollBar *m_horizontal;
    QScrollBar *m_vertical;
};
