#pragma once

#include "ui/CommandPicture.h"

#include <QColor>

// The sheet editor's artwork, drawn in code. Each function returns a painter for a
// CommandPicture or a DrawnPicture; the pictures scale to the area they are given.
namespace SheetPictures {

using Painter = CommandPicture::Painter;

enum class Arrow { First, Previous, Next, Last };

Painter blankPage();
Painter floppyDisk();
Painter magnifyingGlass();
Painter wideButton(const QString &word);
Painter arrow(Arrow kind);
Painter letters(const QString &text);
Painter spreadsheet();
// A calendar leaf with bars: the month's figures.
Painter monthChart();
Painter questionMark();
Painter exitDoor();
Painter logoOval();
Painter importArrow();
Painter checkMark();
Painter driver();
Painter pointingHand();
Painter numberedPages();
// A page struck through in red: a sheet voided.
Painter voidedPage();
// A page with a green arrow turning back: a voided sheet restored.
Painter restoredPage();

// A filled rectangle, rounded when `radius` is above 0.
Painter shape(const QColor &colour, qreal radius = 0);
// The blue banner with its words.
Painter banner(const QString &words);
// A heading band with its words, as over the sheet's sections.
Painter heading(const QString &words);

} // namespace SheetPictures
