/*
 * Cleans text before it goes into a box. cleaned drops every whitespace character, and for VAT
 * numbers also a leading IT. oneLine turns line breaks into blanks and drops control characters.
 * digitsOnly keeps only ASCII digits.
 */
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
    // The prefix check is case-insensitive and runs after blanks are gone, so both " it 0123" and
    // "IT0123" become "0123".
    if (rule == Rule::VatNumber && text.startsWith(QLatin1String("IT"), Qt::CaseInsensitive))
        text.remove(0, 2);
    return text;
}

QString oneLine(QStringView inserted)
{
    QString text;
    text.reserve(inserted.size());
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        const char16_t ch = inserted[i].unicode();
        // A CR followed by LF gives one blank, not two: "a\r\nb" becomes "a b".
        if (ch == u'\r' && i + 1 < inserted.size() && inserted[i + 1] == u'\n')
            continue; // the LF that follows stands for the pair
        if (ch == u'\r' || ch == u'\n' || ch == 0x85 || ch == 0x2028 || ch == 0x2029)
            text.append(u' ');
        else if (inserted[i].category() != QChar::Other_Control)
            text.append(QChar(ch));
    }
    return text;
}

QString digitsOnly(QStringView text)
{
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
    return digits;
}

} // namespace PastedText
