#pragma once

class QWidget;

namespace Placement {

// Moves the top-level `window` to the middle of the screen it is on.
void centreOnScreen(QWidget *window);
// Centres `window` on its first show only (`placed` remembers it), so later shows keep the
// place the user moved it to.
void centreOnFirstShow(QWidget *window, bool &placed);

// The fixed-size window with a title but no title-bar buttons of the login, password and
// companion windows; `dialog` chooses a dialog window over a plain one.
enum class Kind { Window, Dialog };
void fixedWithoutButtons(QWidget *window, int width, int height, Kind kind);

} // namespace Placement
