#pragma once

#include "ui/CommandPicture.h"

#include <QWidget>

// A picture the program draws itself that takes no clicks: headings, banners, icons,
// lettering and the windows' coloured shapes.
class DrawnPicture final : public QWidget
{
    Q_OBJECT

public:
    using Painter = CommandPicture::Painter;

    DrawnPicture(const QString &objectName, Painter painter, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};
