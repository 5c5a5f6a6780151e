#pragma once

#include <QStringList>

class QLineEdit;
class QString;
class QWidget;

namespace PasswordBox {

// A masked box in the login windows' style (bullets, bold 14-point Verdana) with its
// yellow `eff` frame behind it.
QLineEdit *create(const QString &objectName, QWidget *parent);

// The login windows' font families: Verdana, then what stands for it where it is missing.
QStringList fontFamilies();

} // namespace PasswordBox
