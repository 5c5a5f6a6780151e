#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class ReportDocument;
struct TextStyle;

// The landscape list printout of the search and summary windows: a title on the first page,
// the list's lines in one tall monospaced body that runs on over the pages, and the print
// date line once after the last line.
namespace ListLayout {

// The line pitch of the body, in units: the height given to the body holds every line.
inline constexpr qreal LinePitch = 12.822;
// What the data band adds below the body, in units.
inline constexpr qreal BodyPadding = 10;

std::unique_ptr<ReportDocument> make();

// The style of the printout's banners (title, page numbers): Verdana bold, white on slate
// grey, centred; other printouts in the list's look take it too.
TextStyle banner(qreal points);

// Fills a document made by make(): title, print date line and body, with the two heights.
// The lines keep their fixed-width columns up to `lastColumn` (in characters), where the
// last, free-length column begins: a line too long for the page goes on under that column,
// on as many lines as it needs, wrapped between words.
void fill(ReportDocument &document, const QString &title, const QStringList &lines,
    const QDateTime &now, int lastColumn = 0);

} // namespace ListLayout
