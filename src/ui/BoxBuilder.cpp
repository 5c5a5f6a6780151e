/*
 * Makes one editor box from a Spec. makeBox adds the optional caption label, then either a combo
 * box that the style's choiceBox fills or a line edit from lineBox, whose typing rules follow the
 * Spec's BoxInput. It then sets the font, place, buddy and highlight. A caption's object name
 * comes from the box's: a box named "txtCity" gets "lblCity", with its first three characters
 * replaced. installEnterOrder and tabInOrder set the walk order once all the boxes exist.
 */
#include "BoxBuilder.h"

#include "EditorFonts.h"
#include "TextEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace BoxBuilder {
namespace {

// Digits only: whatever else got in (by pasting) is dropped when the box is left.
class ClearUnlessDigits final : public QObject
{
public:
    // Parented to the box, so it is deleted with it, and it filters only that box.
    explicit ClearUnlessDigits(QLineEdit *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Acts only when the box loses focus and is not empty. Text with any non-digit is cleared
        // whole, not trimmed to its digits.
        if (event->type() == QEvent::FocusOut && !m_box->text().isEmpty()
            && !TextEntry::isAllDigits(m_box->text()))
            m_box->clear();
        // Never swallows the event, so the box still handles its own focus-out.
        return false;
    }

private:
    QLineEdit *m_box;
};

QWidget *lineBox(const Spec &spec, int row, QWidget *area, const BoxStyle &style)
{
    auto *line = new QLineEdit(area);
    TextEntry::limitTyping(line, spec.capacity);
    TextEntry::cleanPasted(line, spec.pasted);
    switch (spec.input) {
    case BoxInput::Free:
    case BoxInput::Choice:
        break;
    case BoxInput::Code:
        TextEntry::upperCaseWhileTyping(line);
        break;
    case BoxInput::Trimmed:
        TextEntry::trimWhileTyping(line);
        break;
    case BoxInput::Digits:
        TextEntry::digitsOnlyKeys(line);
        break;
    case BoxInput::DigitsChecked:
        TextEntry::digitsOnlyKeys(line);
        // No pointer is kept: the box, as parent, owns the filter.
        new ClearUnlessDigits(line);
        break;
    case BoxInput::Date:
        // A Date box needs the style's dateBox. Q_ASSERT checks this only in debug builds.
        Q_ASSERT(style.dateBox);
        style.dateBox(line, row);
        break;
    }
    return line;
}

} // namespace

QWidget *makeBox(const Spec &spec, int row, QWidget *area, const BoxStyle &style)
{
    const QString name = QString::fromLatin1(spec.name);
    const BoxPlace &at = spec.place;
    QLabel *caption = nullptr;
    // The caption must not be null. An empty caption makes no label.
    if (*spec.caption) {
        caption = new QLabel(QString::fromUtf8(spec.caption), area);
        caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
        caption->setFont(EditorFonts::verdana(style.captionPoints));
        // The caption's top is captionGap above the box's top, and the caption is 40 px wider than
        // the box. A box at y 100 with a gap of 18 puts the caption at y 82.
        caption->setGeometry(at.x, at.y - style.captionGap, at.width + 40, 16);
    }

    QWidget *box = nullptr;
    if (spec.input == BoxInput::Choice) {
        auto *combo = new QComboBox(area);
        combo->setObjectName(name);
        Q_ASSERT(style.choiceBox);
        style.choiceBox(combo);
        box = combo;
    } else {
        box = lineBox(spec, row, area, style);
        box->setObjectName(name);
    }
    // Set after lineBox and choiceBox, so this font is the one the box keeps.
    box->setFont(EditorFonts::verdana(12, true));
    TextEntry::noAltLetters(box);
    // The combo's line edit gets the same font and Alt-letter rule as the combo.
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->lineEdit()->setFont(box->font());
        TextEntry::noAltLetters(combo->lineEdit());
    }
    box->setGeometry(at.x, at.y, at.width, style.boxHeight);
    // The label's mnemonic then moves the focus to this box.
    if (caption)
        caption->setBuddy(box);
    style.highlight(box);
    return box;
}

void installEnterOrder(const QList<QWidget *> &boxes)
{
    TextEntry::installEnterOrder(boxes);
}

void tabInOrder(const QList<QWidget *> &chain)
{
    // Chains each box to the next one. A chain of zero or one box sets nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace BoxBuilder
