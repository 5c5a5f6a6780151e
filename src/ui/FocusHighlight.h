#pragma once

#include <QString>

class QFrame;
class QWidget;

// The two ways a window shows which box has the focus.
namespace FocusHighlight {

// The sheet editor's way: the box itself turns yellow while focused and alice blue
// otherwise, always with a sky-blue border.
void colourOnFocus(QWidget *box);

// Every other window's way: a yellow rectangle named `name` (`effConducente`) behind the
// box, a few pixels larger, visible only while the box has the focus. It follows the box
// when the box moves or resizes. Owned by the box's parent.
QFrame *frameBehind(QWidget *box, const QString &name, int margin = 3);

// The usual name of a box's highlight: "eff" and the box's name without its prefix.
QString frameName(const QWidget *box);

} // namespace FocusHighlight
