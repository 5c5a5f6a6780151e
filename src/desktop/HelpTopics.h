#pragma once

#include <QString>
#include <QStringList>

// A help topic: a title and its paragraphs. The program's help window and the PDF manual
// both read these definitions, so the two never drift apart.
struct HelpTopic
{
    QString title;
    QStringList paragraphs;

    // Paragraphs joined by CR LF CR LF, as the help window shows them.
    QString body() const;
};

namespace HelpTopics {
HelpTopic general();      // home window: "Uno sguardo a Velmora"
HelpTopic sheetEditor();  // sheet editor's Guida
HelpTopic driverEditor(); // driver editor's Guida: "App Archivio Conducenti"
HelpTopic sheetExport();  // sheet export window
HelpTopic driverExport(); // driver export window
} // namespace HelpTopics
