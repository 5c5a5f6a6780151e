/*
 * Uppercases only ASCII a to z by moving each code down 32, and leaves every other character
 * untouched.
 */
#include "storage/records/AsciiCase.h"

namespace AsciiCase {

QString upper(QString text)
{
    for (QChar &ch : text)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return text;
}

} // namespace AsciiCase
