#pragma once

class QWidget;

namespace WindowName {

// The one rule for window object names: a window is named after its class
// (`TfrmFogli_Servizio`), so tests and outside tools find it by the name the code uses and
// the two cannot drift apart. Call it from the constructor of the final window class.
void nameAfterClass(QWidget *window);

} // namespace WindowName
