#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// The editor's command bar: six white groups of command pictures on the grey-green
// ground, with the position display between the previous and next arrows.
class SheetCommandBar final : public QWidget
{
    Q_OBJECT

public:
    explicit SheetCommandBar(QWidget *parent);

    QLabel *positionDisplay() const { return m_lblPosizione; }
    // The white groups, whose bare area empties the hint strip.
    QList<QWidget *> groups() const { return m_groups; }

private:
    QLabel *m_lblPosizione = nullptr;
    QList<QWidget *> m_groups;
};
