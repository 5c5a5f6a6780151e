#pragma once

#include "ui/CommandPicture.h"

#include <QWidget>

// A decorative picture drawn by a painter function; unlike a command it takes no clicks.
class DriverDecoration final : public QWidget
{
    Q_OBJECT

public:
    DriverDecoration(const QString &objectName, CommandPicture::Painter painter, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CommandPicture::Painter m_painter;
};
