#pragma once

#include <QWidget>

#include <functional>

// A picture drawn by the program that is not a command: headings, icons, lettering.
class Picture : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &painter, const QRectF &area)>;

    Picture(const QString &objectName, Painter painter, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};
