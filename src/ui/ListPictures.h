#pragma once

#include "ui/CommandPicture.h"

// The drawn pictures of the search and summary windows.
namespace ListPictures {

using Painter = CommandPicture::Painter;

// A blue band with `words` in white capitals and `icon` in a white disc at its left.
Painter banner(const QString &words, Painter icon);
// The search windows' strip beside the criteria boxes.
Painter sideStrip();

void magnifier(QPainter &painter, const QRectF &area);
void handWithCarKeys(QPainter &painter, const QRectF &area);
void palmTrees(QPainter &painter, const QRectF &area);
void windingRoad(QPainter &painter, const QRectF &area);

} // namespace ListPictures
