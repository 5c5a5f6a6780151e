/*
 * Builds a Verdana font of a given point size, bold when asked.
 */
#include "EditorFonts.h"

namespace EditorFonts {

QFont verdana(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace EditorFonts
