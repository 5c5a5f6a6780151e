#pragma once

#include "BoxRow.h"

#include <QList>

#include <functional>
#include <span>

class QComboBox;
class QLineEdit;
class QWidget;

// How an editor draws its boxes and what it adds that the shared rules do not know.
struct BoxStyle
{
    int boxHeight;
    int captionPoints; // Verdana, plain
    int captionGap; // from the caption's top edge to the box's
    // Shows which box has the focus (FocusHighlight).
    std::function<void(QWidget *box)> highlight;
    // Date boxes: gives the box at `row` (its place in the table) the picker's keys.
    std::function<void(QLineEdit *box, int row)> dateBox = {};
    // Choice boxes: fills the list.
    std::function<void(QComboBox *box)> choiceBox = {};
};

// Makes an editor's boxes from its table: each box with its caption, its typing rules
// and its place, and Enter walking them in table order.
namespace BoxBuilder {

// One box, not yet in any Enter order. The parent is `area`.
struct Spec
{
    const char *name;
    const char *caption;
    int capacity;
    BoxInput input;
    BoxPlace place;
    PastedText::Rule pasted;
};
QWidget *makeBox(const Spec &spec, int row, QWidget *area, const BoxStyle &style);

// Enter in any of `boxes` moves to the next, wrapping from the last to the first.
void installEnterOrder(const QList<QWidget *> &boxes);
// Tab walks `chain` in its order.
void tabInOrder(const QList<QWidget *> &chain);

// The boxes of `rows`, in table order; `areas` are the surfaces BoxPlace::area counts.
template<typename Record>
QList<QWidget *> build(
    std::span<const BoxRow<Record>> rows, const QList<QWidget *> &areas, const BoxStyle &style)
{
    QList<QWidget *> boxes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BoxRow<Record> &row = rows[i];
        const Spec spec {row.name, row.caption, row.capacity(), row.input, row.place, row.pasted};
        boxes.append(makeBox(spec, int(i), areas[row.place.area], style));
    }
    installEnterOrder(boxes);
    return boxes;
}

} // namespace BoxBuilder
