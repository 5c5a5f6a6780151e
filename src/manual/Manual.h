#pragma once

#include "ManualContent.h"
#include "storage/records/FileNames.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

// The PDF manual "Guida.pdf" on A4: a cover, the contents (each line a link), then the
// chapters, each from a new page, with the pictures of the windows, page numbers and the
// viewer's bookmarks.
namespace Manual {

inline const QString FileName = QString::fromLatin1(FileNames::Manual);

// Pictures of the windows by the names the chapters give them.
using Pictures = QHash<QString, QImage>;

// Writes the manual to `path`, replacing any old one only when the new one is complete.
// Needs a QGuiApplication (fonts). Returns false when the file cannot be written.
bool write(
    const QString &path, const QList<ManualChapter> &chapters, const Pictures &pictures = {});

} // namespace Manual
