/*
 * Repaints by handing the stored painter function the widget's whole area, with antialiasing on
 * for shapes and text.
 */
#include "DrawnPicture.h"

#include <QPainter>

DrawnPicture::DrawnPicture(const QString &objectName, Painter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    setObjectName(objectName);
}

void DrawnPicture::paintEvent(QPaintEvent *)
{
    // An empty painter leaves the widget unpainted.
    if (!m_painter)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter(painter, QRectF(rect()));
}
