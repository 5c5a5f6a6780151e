#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the search and summary windows share, so each window only places them.
namespace ListParts {

inline const QColor DarkCyan {0x00, 0x8B, 0x8B};
inline const QColor Crimson {0xDC, 0x14, 0x3C};

// Verdana 12 bold, the boxes' font.
QFont boxFont();
// A Verdana 12 label in `colour`.
QLabel *label(const QString &name, const QString &text, const QColor &colour, QWidget *parent);
// Instruction lines on a white band, Verdana `points`.
QLabel *band(const QString &name, const QStringList &lines, int points, QWidget *parent);
QPushButton *button(const QString &name, const QString &text, QWidget *parent);
enum class Highlight { Behind, None };
// A Verdana 12 bold box, by default with its yellow focus rectangle behind it (`eff` and its
// name).
QLineEdit *box(const QString &name, QWidget *parent, Highlight highlight = Highlight::Behind);

} // namespace ListParts
