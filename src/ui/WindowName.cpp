/*
 * Sets a window's object name to the name of its runtime class.
 */
#include "WindowName.h"

#include <QWidget>

namespace WindowName {

void nameAfterClass(QWidget *window)
{
    // metaObject() reports the final class only once that class's constructor is running.
    window->setObjectName(QString::fromLatin1(window->metaObject()->className()));
}

} // namespace WindowName
