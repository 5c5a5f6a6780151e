/*
 * Checks an 11-digit VAT number. Odd positions count as they are; even positions are doubled and
 * their digits summed. The 11th digit must bring the total of the first ten to a multiple of ten.
 */
#include "CheckPartitaIva.h"

bool CheckPartitaIva(const QString &number)
{
    if (number.size() != 11)
        return false;
    for (QChar ch : number)
        if (ch < u'0' || ch > u'9')
            return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int digit = number[i].unicode() - u'0';
        if (i % 2 == 0) {
            sum += digit; // positions 1, 3, ... 9
        } else {
            const int twice = 2 * digit; // positions 2, 4, ... 10
            // For example, a 7 doubles to 14, which counts as 1 + 4 = 5.
            sum += twice / 10 + twice % 10;
        }
    }
    return number[10].unicode() - u'0' == (10 - sum % 10) % 10;
}
