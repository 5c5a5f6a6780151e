/*
 * Factory functions that create the search and summary windows' labels, bands, buttons and entry
 * boxes as children of a given parent, each with a given object name and a set font. Boxes pass
 * through TextEntry::storableOnly and can get a FocusHighlight frame behind them, restyled here
 * with a gradient border.
 */
#include "ListParts.h"

#include "ui/FocusHighlight.h"
#include "ui/TextEntry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ListParts {

QFont boxFont()
{
    QFont font(QStringLiteral("Verdana"), 12);
    font.setBold(true);
    return font;
}

QLabel *label(const QString &name, const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(QFont(QStringLiteral("Verdana"), 12));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

QLabel *band(const QString &name, const QStringList &lines, int points, QWidget *parent)
{
    // Lines are joined with newlines, and word wrap breaks any line wider than the band.
    auto *band = new QLabel(lines.join(QLatin1Char('\n')), parent);
    band->setObjectName(name);
    band->setFont(QFont(QStringLiteral("Verdana"), points));
    band->setWordWrap(true);
    band->setMargin(6);
    band->setStyleSheet(QStringLiteral("QLabel { background: white; color: #1F3A5F; "
                                       "border: 1px solid #B0C4DE; border-radius: 4px; }"));
    return band;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(QFont(QStringLiteral("Verdana"), 9));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit *box(const QString &name, QWidget *parent, Highlight highlight)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    TextEntry::storableOnly(box);
    box->setFont(boxFont());
    if (highlight == Highlight::None)
        return box;
    // The frame gets the usual `eff` name and a 4-pixel margin instead of the default 3.
    const QString frameName = FocusHighlight::frameName(box);
    QFrame *frame = FocusHighlight::frameBehind(box, frameName, 4);
    // This sheet replaces the plain yellow one that frameBehind set; the ID selector limits it to
    // this frame alone.
    frame->setStyleSheet(QStringLiteral(
        "QFrame#%1 { background-color: #FFFF00; border: 2px solid qlineargradient("
        "x1:0, y1:0, x2:0, y2:1, stop:0 #FFFF00, stop:1 #FFFFFF); border-radius: 3px; }")
                             .arg(frameName));
    return box;
}

} // namespace ListParts
