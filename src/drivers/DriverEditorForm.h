#pragma once

#include "DriverCardView.h"

#include <QHash>
#include <QSize>
#include <QString>

class CommandPicture;
class HintStrip;
class QCheckBox;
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
    const DriverCardView &card() const { return m_card; }
    // The command picture with that object name; every name in the command tables exists.
    CommandPicture *command(const QString &name) const;
    QLabel *statusStrip() const { return m_panInfo; }

    static QSize panelSize();

private:
    void buildSections(QWidget *panel);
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
    QCheckBox *m_chkFerie = nullptr;
    QCheckBox *m_chkTrasferte = nullptr;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
};
