/*
 * Plain widget that, on each repaint, hands an antialiased painter and its whole rectangle to the
 * drawing function it was given, if there is one.
 */
#include "StaticPicture.h"

#include <QPainter>

StaticPicture::StaticPicture(
    const QString &objectName, CommandPicture::Painter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    setObjectName(objectName);
}

void StaticPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_painter)
        m_painter(painter, QRectF(rect()));
}
