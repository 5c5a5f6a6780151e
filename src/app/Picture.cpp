/*
 * A transparent widget that repaints by calling its stored callback with an antialiased painter
 * and its whole rectangle.
 */
#include "Picture.h"

#include <QPainter>

Picture::Picture(const QString &objectName, Painter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, QRectF(rect()));
}
