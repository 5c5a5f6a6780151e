#pragma once

#include "ui/CommandPicture.h"

#include <QWidget>

// A picture the program draws itself that does nothing when clicked: headings, the
// banner, the window's coloured shapes.
class StaticPicture final : public QWidget
{
    Q_OBJECT

public:
    StaticPicture(const QString &objectName, CommandPicture::Painter painter, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CommandPicture::Painter m_painter;
};
