/*
 * Places top-level windows: centreOnFirstShow uses a caller-owned flag so that only the first show
 * centres, and fixedWithoutButtons sets title-only flags with a fixed size.
 */
#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Placement {

void centreOnScreen(QWidget *window)
{
    // Falls back to the primary screen before the window has one; with no screen at all, nothing
    // moves.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnFirstShow(QWidget *window, bool &placed)
{
    if (placed)
        return;
    placed = true;
    centreOnScreen(window);
}

void fixedWithoutButtons(QWidget *window, int width, int height, Kind kind)
{
    window->setWindowFlags((kind == Kind::Dialog ? Qt::Dialog : Qt::Window)
                           | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setFixedSize(width, height);
}

} // namespace Placement
