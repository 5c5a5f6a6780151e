/*
 * Keeps a painter function and calls it on each paint event with an antialiased QPainter covering
 * the widget's whole rectangle; with an empty painter it paints nothing.
 */
#include "DriverDecoration.h"

#include <QPainter>

DriverDecoration::DriverDecoration(const QString &objectName, CommandPicture::Painter painter,
                           QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    setObjectName(objectName);
}

void DriverDecoration::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, rect());
}
