#pragma once

#include "HelpTopics.h"

#include <QList>
#include <QString>

// The PDF manual "Guida.pdf": a title page with the contents, then one section per help
// topic, on A4. It is made from the same topics the help window shows.
namespace Manual {

inline const QString FileName = QStringLiteral("Guida.pdf");

// Every topic with something to say, in the manual's order.
QList<HelpTopic> topics();

// Writes the manual to `path`, replacing any old one only when the new one is complete.
// Needs a QGuiApplication (fonts). Returns false when the file cannot be written.
bool write(const QString &path, const QList<HelpTopic> &topics);

} // namespace Manual
