#pragma once

#include "Manual.h"

// Pictures of the program's real windows for the manual, drawn offscreen from the windows
// themselves, so the manual never shows a window that has since changed. The windows read
// and write only a temporary program folder meanwhile. Needs a QApplication.
namespace ManualPictures {

Manual::Pictures render();

} // namespace ManualPictures
