#pragma once

class SheetPanel;
class QWidget;

namespace SheetHints {

// Gives every command picture of the panel its hint in `panInfo` and makes the panel's
// background surfaces, and the window's own `background` around it, empty it.
void install(SheetPanel *panel, QWidget *background);

} // namespace SheetHints
