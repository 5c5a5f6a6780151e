/*
 * Turns a QComboBox into the province box: an editable list of two-letter codes where typing is
 * limited to two capital letters. FocusRules adjusts the selection and the text as the focus
 * changes. setUp() must run once before use, and clear() empties the box.
 */
#include "ProvinceBox.h"

#include "ui/TextEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace ProvinceBox {
namespace {

// Drops the list selection as the box takes the focus and writes the code in capitals
// as it loses it.
class FocusRules final : public QObject
{
public:
    // Parented to the box, so it is deleted with it.
    explicit FocusRules(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const QString text = m_box->currentText();
            // A selected entry is dropped but its text is put back, so the box shows the same code
            // with no list entry chosen.
            if (m_box->currentIndex() != -1) {
                m_box->setCurrentIndex(-1);
                m_box->setEditText(text);
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The text is rewritten only when upper-casing changes it.
            const QString code = TextEntry::upperCaseCode(m_box->currentText());
            if (code != m_box->currentText())
                m_box->setEditText(code);
        }
        // Returns false so the box still handles the focus event itself.
        return false;
    }

private:
    QComboBox *m_box;
};

} // namespace

const QStringList &codes()
{
    // clang-format off
    static const QStringList list = {
        "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN",
        "BO", "BR", "BS", "BT", "BZ", "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR",
        "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM", "FO", "FR", "GE", "GO",
        "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME",
        "MI", "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD",
        "PE", "PG", "PI", "PN", "PO", "PR", "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG",
        "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV", "TA", "TE", "TN",
        "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
    };
    // clang-format on
    return list;
}

void setUp(QComboBox *box)
{
    // Must come before the lineEdit() calls below, because a non-editable QComboBox has no line
    // edit.
    box->setEditable(true);
    // NoInsert keeps typed codes out of the list, and with no completer nothing fills in codes
    // while typing.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(codes());
    box->setMaxVisibleItems(16);
    TextEntry::limitTyping(box->lineEdit(), 2);
    TextEntry::upperCaseWhileTyping(box->lineEdit());
    new FocusRules(box);
    // Runs last, so the box starts with no entry chosen despite the items just added.
    clear(box);
}

void clear(QComboBox *box)
{
    // Leaves no entry selected and an empty edit line.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace ProvinceBox
