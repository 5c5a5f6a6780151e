#include "PasswordBox.h"

#include "ui/FocusHighlight.h"
#include "ui/TextEntry.h"

#include <QLineEdit>

namespace PasswordBox {

QLineEdit *create(const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    TextEntry::storableOnly(box);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(14);
    font.setBold(true);
    box->setFont(font);
    FocusHighlight::frameBehind(box, FocusHighlight::frameName(box), 4);
    return box;
}

} // namespace PasswordBox
