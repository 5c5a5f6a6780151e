#pragma once

#include "ui/CommandPicture.h"

#include <QString>

// The drawn pictures of the driver editor: command images, arrows, the small check and
// e-mail buttons, and the decorative pictures of the sections and the command column.
namespace DriverPictures {

// The image of a command (`cmdNuovo`, `cmdPrimo`, `btnCodFisc`, ...); a plain frame for an
// unknown name.
CommandPicture::Painter command(const QString &name);

enum class Decoration { Driver, Telephone, IdentityCard, Car, Notepad, AtSign, Chauffeur };
CommandPicture::Painter decoration(Decoration which);

} // namespace DriverPictures
