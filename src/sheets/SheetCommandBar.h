#pragma once

#include "ui/CommandRow.h"

#include <QList>
#include <QWidget>

class QLabel;

// The editor's command bar: six white groups on the grey-green ground that the command
// table fills, and the position display that goes between the previous and next arrows.
class SheetCommandBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GroupCount = 6;

    explicit SheetCommandBar(QWidget *parent);

    QLabel *positionDisplay() const { return m_lblPosizione; }
    // The white groups, whose bare area empties the hint strip.
    QList<QWidget *> groups() const { return m_groups; }
    // The groups as surfaces for command pictures, left to right, with the captions' font.
    QList<CommandArea> areas() const;
    // Puts the position display in the group of `picture`, right after it.
    void showPositionAfter(QWidget *picture);

private:
    QLabel *m_lblPosizione = nullptr;
    QList<QWidget *> m_groups;
};
