#include "DesktopStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace DesktopStyle {
namespace {

class Style final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_DialogButtonBox_ButtonsHaveIcons:
            return 0;
        case SH_LineEdit_PasswordCharacter:
            return PasswordCharacter.unicode();
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

} // namespace

QStyle *create(QStyle *base)
{
    return base ? new Style(base) : new Style;
}

void install()
{
    // The proxy wraps the platform's own style; the application owns it from here on.
    QApplication::setStyle(create());
}

} // namespace DesktopStyle
