#pragma once

#include "DriverCardView.h"

#include "ui/CommandRow.h"

#include <QSize>
#include <QString>

class HintStrip;
class QCheckBox;
class QLabel;
class QMainWindow;
class QWidget;

// Lays out the driver editor inside its window: the gradient background, the centred panel
// with its five sections of boxes, the command column, the navigation bar, the status strip
// with its hints and the invisible attachment holders. The command table puts the commands
// on its areas.
class DriverEditorForm final
{
public:
    explicit DriverEditorForm(QMainWindow *window);

    DriverCardView &card() { return m_card; }
    const DriverCardView &card() const { return m_card; }
    QLabel *statusStrip() const { return m_panInfo; }
    HintStrip *hints() const { return m_hints; }

    // Where commands go: areas 0 to 4 are the five sections, then the column and the
    // navigation bar.
    enum Area { Column = 5, Navigation = 6 };
    QList<CommandArea> commandAreas() const { return m_areas; }
    // The places of the column's commands (top to bottom), of the arrows (left to right,
    // the position display between the second and third) and of a button beside a box.
    static CommandPlace inColumn(int row);
    static CommandPlace onBar(int arrow);
    static CommandPlace besideBox(DriverBoxes::Index box);
    // The column holds this many commands; its picture fills the rest.
    static constexpr int ColumnRows = 12;

    static QSize panelSize();

private:
    void buildSections(QWidget *panel);
    void buildSectionExtras(const QList<QWidget *> &sections);
    void buildCommandColumn(QWidget *panel);
    void buildNavigation(QWidget *panel);
    void buildStatus(QWidget *panel);
    void buildHolders(QWidget *column);
    void setKeyboardOrder();

    DriverCardView m_card;
    QList<CommandArea> m_areas;
    QList<QWidget *> m_order;
    QCheckBox *m_chkFerie = nullptr;
    QCheckBox *m_chkTrasferte = nullptr;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
};
