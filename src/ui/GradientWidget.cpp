/*
 * Paints its background as a vertical gradient from the top colour to the bottom colour, and can
 * host one fixed-size panel that CentredPanel keeps centred.
 */
#include "GradientWidget.h"

#include "CentredPanel.h"

#include <QLinearGradient>
#include <QPainter>

GradientWidget::GradientWidget(const QColor &top, const QColor &bottom, QWidget *parent)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{}

void GradientWidget::setColours(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void GradientWidget::centre(QWidget *panel, const QSize &size)
{
    panel->setFixedSize(size);
    new CentredPanel(this, panel);
}

void GradientWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient spans the widget's current height, so it stretches as the window grows.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillRect(rect(), gradient);
}
