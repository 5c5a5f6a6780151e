#pragma once

#include "storage/records/RecordStore.h"
#include "storage/records/TextField.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The criteria of a multi-key search, tested on the stored bytes of a record so that a
// scan decodes only the records it keeps. A criterion is a box whose trimmed text is not
// empty; its key is the text as typed, blanks kept, with only A-Z lowered, and it matches
// when it occurs as one run of characters in the field (trimmed, A-Z lowered).
class RecordFilter
{
public:
    // Adds the criterion of one box tied to the field at `field`; a blank box adds none.
    void add(TextField::Slot field, const QString &boxText);

    int count() const { return int(m_criteria.size()); }

    // True when every criterion occurs in its field of `record`; true with no criteria.
    bool matches(const char *record) const;

    // Adds the criteria to what a scan needs: their keys and their fields.
    void describe(ScanNeeds &needs) const;

    // A box's text counts as a criterion when its trimmed text is not empty.
    static bool isCriterion(const QString &boxText);

private:
    struct Criterion
    {
        TextField::Slot field;
        // The key in Windows-1252; a key with a character the code page lacks can occur in
        // no stored field, so it never matches.
        QByteArray key;
        bool storable;
    };

    static bool occursIn(const Criterion &criterion, const char *record);

    QList<Criterion> m_criteria;
};
