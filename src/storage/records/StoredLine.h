#pragma once

#include "storage/records/TextField.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Builds a result line straight from a stored record: each field is decoded once, into the
// line itself, taken as a reader takes it (never past its capacity, blanks trimmed). A
// search that lists every record builds a hundred thousand of these.
//
// No value is ever cut: a padded column is at least its width, and take() gives the line
// with the column ends marked, so that a list can make each column as wide as its widest
// value (align); a line on its own is shown by aligned().
class StoredLine
{
public:
    explicit StoredLine(const char *record, qsizetype reserve = 160)
        : m_record(record)
    {
        m_text.reserve(reserve);
    }

    StoredLine &text(QStringView words)
    {
        m_text += words;
        return *this;
    }
    // The field filled with blanks up to `width` characters; a column ends after it.
    StoredLine &padded(TextField::Slot field, qsizetype width);
    StoredLine &whole(TextField::Slot field);
    // Two fields joined by one blank, then filled to `width`; a column ends after them.
    StoredLine &joined(TextField::Slot first, TextField::Slot second, qsizetype width);

    // The line with its column ends marked.
    QString take() { return std::move(m_text); }

    // Marks a column's end in a taken line; never a character of a stored text.
    static constexpr char16_t ColumnEnd = 0xFFFF;
    // The marked lines of one list as shown: every column as wide as its widest value there.
    static void align(QStringList &marked);
    // One marked line as shown on its own.
    static QString aligned(QString marked);
    // Whether `shown`, a line of an aligned list, is the marked line `marked`: the same
    // texts column by column, whatever blanks the list's widths put between them.
    static bool sameLine(QStringView shown, QStringView marked);

private:
    void append(TextField::Slot field);
    void fit(qsizetype start, qsizetype width);

    const char *m_record;
    QString m_text;
};
