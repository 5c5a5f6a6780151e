#pragma once

#include "DriverCardView.h"

#include "ui/CommandRow.h"

#include <QFrame>
#include <QSize>
#include <QString>

class HintStrip;
class QCheckBox;
class QLabel;
class QWidget;

// The driver editor's 1180 x 680 content: the five sections of boxes, the command column,
// the navigation bar, the status strip with its hints and the invisible attachment
// holders. The command table puts the commands on its areas.
class DriverPanel final : public QFrame
{
    Q_OBJECT

public:
    static constexpr QSize Size {1180, 680};

    explicit DriverPanel(QWidget *parent);

    // The card as the record commands see it; it lives as long as the panel's boxes.
    DriverCardView &view() { return m_view; }
    const DriverCardView &view() const { return m_view; }
    QLabel *statusStrip() const { return m_panInfo; }
    HintStrip *hints() const { return m_hints; }

    // Where commands go, in the order of commandAreas(): the five sections top to bottom
    // (the boxes' table names them by number), the column and the navigation bar.
    enum class Area { Driver, Telephones, Documents, Vehicle, Notes, Column, Navigation };
    QList<CommandArea> commandAreas() const { return m_areas; }
    // The places of the column's commands (top to bottom), of the arrows (left to right,
    // the position display between the second and third) and of a button beside a box.
    static CommandPlace inColumn(int row);
    static CommandPlace onBar(int arrow);
    static CommandPlace besideBox(DriverBoxes::Index box);
    // The column holds this many commands; its picture fills the rest.
    static constexpr int ColumnRows = 13;

private:
    void buildSections();
    void buildSectionExtras(const QList<QWidget *> &sections);
    void buildCommandColumn();
    void buildNavigation();
    void buildStatus();
    void buildHolders(QWidget *column);
    void setKeyboardOrder();

    DriverCardView m_view;
    QList<CommandArea> m_areas;
    QList<QWidget *> m_order;
    QCheckBox *m_chkFerie = nullptr;
    QCheckBox *m_chkTrasferte = nullptr;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
};
