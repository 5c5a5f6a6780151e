#pragma once

#include "ui/CommandPicture.h"

#include <QString>

// The drawn pictures of the driver editor: command images, arrows, the small check and
// e-mail buttons, and the decorative pictures of the sections and the command column.
namespace DriverPictures {

// The command images of the column, top to bottom.
CommandPicture::Painter newCard();
CommandPicture::Painter duplicateCard();
CommandPicture::Painter attachFile();
CommandPicture::Painter floppyDisk();
CommandPicture::Painter magnifyingGlass();
CommandPicture::Painter printer();
CommandPicture::Painter spreadsheet();
CommandPicture::Painter holidays();
CommandPicture::Painter onDuty();
CommandPicture::Painter longTrips();
CommandPicture::Painter dayCalendar();
CommandPicture::Painter questionMark();
CommandPicture::Painter exitDoor();
// The navigation arrows.
CommandPicture::Painter firstArrow();
CommandPicture::Painter previousArrow();
CommandPicture::Painter nextArrow();
CommandPicture::Painter lastArrow();
// The small buttons beside the boxes: the checks and the e-mail.
CommandPicture::Painter tick();
CommandPicture::Painter letter();

enum class Decoration { Driver, Telephone, IdentityCard, Car, Notepad, AtSign, Chauffeur };
CommandPicture::Painter decoration(Decoration which);

} // namespace DriverPictures
