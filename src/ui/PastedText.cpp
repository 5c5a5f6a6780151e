#include "PastedText.h"

namespace PastedText {

QString cleaned(QStringView pasted, Rule rule)
{
    if (rule == Rule::AsIs)
        return pasted.toString();
    QString text;
    text.reserve(pasted.size());
    for (QChar ch : pasted)
        if (!ch.isSpace())
            text.append(ch);
    if (rule == Rule::VatNumber && text.startsWith(QLatin1String("IT"), Qt::CaseInsensitive))
        text.remove(0, 2);
    return text;
}

} // namespace PastedText
