#pragma once

#include <QFont>

namespace EditorFonts {

// Verdana at `points`, as the editors' boxes, captions and commands use it.
QFont verdana(int points, bool bold = false);

} // namespace EditorFonts
