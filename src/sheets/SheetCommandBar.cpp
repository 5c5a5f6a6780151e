#include "SheetCommandBar.h"

#include "SheetPictures.h"
#include "ui/DrawnPicture.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

using namespace SheetPictures;

struct Command
{
    int group;
    const char *name;
    const char *caption;
    Painter picture;
    int width;
};

// Left to right; the position display goes between cmdIndietro and cmdAvanti.
QList<Command> commands()
{
    return {
        {0, "cmdNuovo", "Nuovo", blankPage(), 56},
        {0, "cmdSalva", "Salva", floppyDisk(), 56},
        {0, "cmdTrova", "Trova", magnifyingGlass(), 56},
        {1, "cmdAnteprima", "", wideButton(QStringLiteral("Anteprima")), 120},
        {2, "cmdStampa", "", wideButton(QStringLiteral("Stampa")), 120},
        {3, "cmdPrimo", "", arrow(Arrow::First), 36},
        {3, "cmdIndietro", "", arrow(Arrow::Previous), 36},
        {3, "cmdAvanti", "", arrow(Arrow::Next), 36},
        {3, "cmdUltimo", "", arrow(Arrow::Last), 36},
        {4, "cmdFogliAperti", "", letters(QStringLiteral("N.")), 56},
        {4, "cmdEsporta", "Esporta", spreadsheet(), 56},
        {5, "cmdGuida", "Guida", questionMark(), 56},
        {5, "cmdEsci", "Esci", exitDoor(), 56},
    };
}

constexpr int GroupCount = 6;
constexpr int PictureHeight = 60;

} // namespace

SheetCommandBar::SheetCommandBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bkgComandi"));
    auto *bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(7);

    QList<QHBoxLayout *> rows;
    for (int g = 0; g < GroupCount; ++g) {
        auto *group = new DrawnPicture(
            QStringLiteral("shpComandi%1").arg(g + 1), shape(Qt::white, 6), this);
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(6, 3, 6, 3);
        row->setSpacing(4);
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        bar->addWidget(group, 0);
        m_groups.append(group);
        rows.append(row);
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

    for (const Command &command : commands()) {
        auto *picture = new CommandPicture(QString::fromLatin1(command.name),
            QString::fromUtf8(command.caption), command.picture, m_groups[command.group]);
        picture->setFixedSize(command.width, PictureHeight);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(7);
        picture->setFont(font);
        rows[command.group]->addWidget(picture);
        if (picture->objectName() == QLatin1StringView("cmdIndietro")) {
            m_lblPosizione->setParent(m_groups[command.group]);
            rows[command.group]->addWidget(m_lblPosizione);
        }
    }
}
