#pragma once

#include "TextField.h"

#include <QString>
#include <QStringView>

// Builds a result line straight from a stored record: each field is decoded once, into the
// line itself, taken as a reader takes it (never past its capacity, blanks trimmed). A
// search that lists every record builds a hundred thousand of these.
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
    // The field cut to `width` characters or filled with blanks up to it.
    StoredLine &padded(TextField::Slot field, qsizetype width);
    StoredLine &whole(TextField::Slot field);
    // Two fields joined by one blank, then cut or filled to `width`.
    StoredLine &joined(TextField::Slot first, TextField::Slot second, qsizetype width);

    QString take() { return std::move(m_text); }

private:
    void append(TextField::Slot field);
    void fit(qsizetype start, qsizetype width);

    const char *m_record;
    QString m_text;
};
