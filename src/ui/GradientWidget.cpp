#include "GradientWidget.h"

#include <QGridLayout>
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
    panel->setParent(this);
    panel->setFixedSize(size);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(panel, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

void GradientWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillRect(rect(), gradient);
}
