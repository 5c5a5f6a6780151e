#pragma once

#include <QChar>

class QStyle;

// The look every window shares on top of the platform's style: push buttons without the old
// stock icons (green tick, red cross) that some desktops still put on OK and Cancel, and a
// slimmer masking bullet, so a long password still shows whole in a box of ordinary width.
namespace DesktopStyle {

// The character that masks each typed character of a password box.
inline constexpr QChar PasswordCharacter = QChar(0x2022); // •

// The style over `base` (the platform's own style when null); the caller owns it.
QStyle *create(QStyle *base = nullptr);
// Installs the style on the running application; call once, after the QApplication.
void install();

} // namespace DesktopStyle
