#include "PasswordBox.h"

#include "ui/FocusHighlight.h"
#include "ui/TextEntry.h"

#include <QLineEdit>

namespace PasswordBox {

QStringList fontFamilies()
{
    // Where Verdana is missing (most Linux systems) fontconfig draws it with DejaVu Sans;
    // naming that second saves the login the toolkit's search for a stand-in (about 1 ms).
    return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
}

QLineEdit *create(const QString &objectName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setEchoMode(QLineEdit::Password);
    TextEntry::storableOnly(box);
    QFont font;
    font.setFamilies(fontFamilies());
    font.setPointSize(14);
    font.setBold(true);
    box->setFont(font);
    FocusHighlight::frameBehind(box, FocusHighlight::frameName(box), 4);
    return box;
}

} // namespace PasswordBox
