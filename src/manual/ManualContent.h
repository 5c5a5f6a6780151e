#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of a table of keys: the keys and what they do; a row with nothing in `what`
// heads the rows below it.
struct ManualKey
{
    QString keys;
    QString what;
};

// What the PDF manual says, chapter by chapter: the help texts the windows show, arranged
// so that none is printed twice, with pictures of the windows and step-by-step procedures.
struct ManualSection
{
    QString title; // empty for the text that opens a chapter
    QString picture; // the window shown beside the text (ManualPictures), or empty
    QString caption; // the words under the picture
    QStringList paragraphs; // plain text, one paragraph each
    QStringList steps; // a numbered procedure, one step each
    QList<ManualKey> keys = {}; // a table of keys, after the text
};

struct ManualChapter
{
    QString title;
    QList<ManualSection> sections;
};

namespace ManualContent {

QList<ManualChapter> chapters();

} // namespace ManualContent
