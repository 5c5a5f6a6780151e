/*
 * Builds the editor's command bar: six fixed-size white groups, each a DrawnPicture with its own
 * row layout, kept to the left by a trailing stretch, plus the position label. areas() hands the
 * groups out as surfaces for command pictures. showPositionAfter later moves the label into one
 * group's row; until then the label belongs to the bar, outside its layout.
 */
#include "SheetCommandBar.h"

#include "SheetPictures.h"
#include "ui/DrawnPicture.h"

#include <QHBoxLayout>
#include <QLabel>

SheetCommandBar::SheetCommandBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bkgComandi"));
    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(7);

    // The groups are named shpComandi1 to shpComandi6, left to right.
    for (int g = 0; g < GroupCount; ++g) {
        auto *group = new DrawnPicture(
            QStringLiteral("shpComandi%1").arg(g + 1), SheetPictures::shape(Qt::white, 6), this);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(6, 3, 6, 3);
        row->setSpacing(4);
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        bar->addWidget(group, 0);
        m_groups.append(group);
    }
    bar->addStretch(1);

    m_lblPosizione = new QLabel(this);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->setAlignment(Qt::AlignCenter);
    m_lblPosizione->setFixedSize(64, 30);
    // A display, not a box: plain bold text on the group's white, like the driver editor's.
    // The font is the label's own, not the style sheet's, so it shrinks with the panel.
    QFont display(QStringLiteral("Verdana"));
    display.setPointSize(12);
    display.setBold(true);
    m_lblPosizione->setFont(display);
    m_lblPosizione->setStyleSheet(
        QStringLiteral("QLabel { color: #1F3A5F; background: transparent; border: none; }"));
}

QList<CommandArea> SheetCommandBar::areas() const
{
    // A new 7-point font is built on each call, and every area gets the same one.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(7);
    QList<CommandArea> areas;
    for (QWidget *group : m_groups)
        areas.append({group, font});
    return areas;
}

void SheetCommandBar::showPositionAfter(QWidget *picture)
{
    // `picture` must sit in one of the groups, whose layout is the QHBoxLayout made in the
    // constructor.
    QWidget *group = picture->parentWidget();
    auto *row = static_cast<QHBoxLayout *>(group->layout());
    // The label is given to the group before it is inserted, so it leaves the bar and joins that
    // group's row.
    m_lblPosizione->setParent(group);
    row->insertWidget(row->indexOf(picture) + 1, m_lblPosizione);
}
