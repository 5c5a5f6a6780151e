#pragma once

#include "DriverCardView.h"

#include <QHash>
#include <QSize>
#include <QString>

struct DriverBox;
class CommandPicture;
class HintStrip;
class QLabel;
class QMainWindow;
class QWidget;

// Lays out the driver editor inside its window: the gradient background, the centred panel
// with its five sections of boxes, the command column, the navigation bar, the status strip
// with its hints and the invisible attachment holders. The window wires the commands.
class DriverEditorForm final
{
public:
    explicit DriverEditorForm(QMainWindow *window);

    DriverCardView &card() { return m_card; }
    const QHash<QString, CommandPicture *> &commands() const { return m_commands; }
    QLabel *statusStrip() const { return m_panInfo; }

    static QSize panelSize();

private:
    void buildSections(QWidget *panel);
    void buildBox(const DriverBox &entry, QWidget *section);
    void buildSectionExtras(const QList<QWidget *> &sections);
    void buildCommandColumn(QWidget *panel);
    void buildNavigation(QWidget *panel);
    void buildStatus(QWidget *panel);
    void buildHolders(QWidget *column);
    void setKeyboardOrder();
    CommandPicture *addCommand(const QString &name, const QString &caption, QWidget *parent);

    DriverCardView m_card;
    QHash<QString, CommandPicture *> m_commands;
    QList<QWidget *> m_order;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
};
