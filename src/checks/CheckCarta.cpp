/*
 * Validates a card number with the Luhn rule. The family name is looked up in a table by the type
 * code CheckCarta returns; for code 1, the first two characters also decide.
 */
#include "CheckCarta.h"

#include "storage/records/Cp1252.h"

#include <QList>

namespace {

// One row of the family table. A row with prefixes matches only when the number's first two
// characters equal one of them.
struct CardType
{
    int typeCode;
    QList<QLatin1StringView> prefixes; // first two characters; none: any
    QString name;
};

const QList<CardType> &cardTypes()
{
    using namespace Qt::Literals::StringLiterals;
    static const QList<CardType> types{
        {1, {"30"_L1, "36"_L1, "38"_L1}, QStringLiteral("Diner's Club / Carte Blanche")},
        {1, {"34"_L1, "37"_L1}, QStringLiteral("American Express")},
        {1, {"31"_L1, "33"_L1, "35"_L1}, QStringLiteral("JCB")},
        {2, {}, QStringLiteral("Visa")},
        {3, {}, QStringLiteral("MasterCard")},
        {4, {}, QStringLiteral("Discover")},
    };
    return types;
}

} // namespace

int CheckCarta(const QString &number)
{
    // The number is read as the 8-bit text the card field stores.
    const QByteArray text = Cp1252::encode(number).left(21);
    QByteArray digits;
    // Only the first 20 bytes are scanned, so a digit at the 21st byte or later never counts.
    for (qsizetype i = 0; i < text.size() && i < 20; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits.append(text[i]);
    const qsizetype n = digits.size();
    if (n == 0)
        return 0;
    int sum = 0;
    // The digit left of the check digit is doubled, then every second one going left.
    for (qsizetype p = n - 1; p >= 1; --p) {
        int d = digits[p - 1] - '0';
        // n - p is 1 for the digit just left of the check digit, so odd distances are doubled. For
        // 79927398713 (n = 11), the 1 at index 9 becomes 2, and the 8 at index 7 gives 16, less 9,
        // which is 7.
        if ((n - p) % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // For that number the sum is 67, so (10 - 7) % 10 = 3, which equals its last digit, and the
    // number passes.
    const int check = (10 - sum % 10) % 10;
    if (digits[n - 1] - '0' != check)
        return 0;
    return digits[0] - '0' - 2;
}

QString cardTypeName(int typeCode, const QString &trimmedNumber)
{
    const QStringView prefix = QStringView(trimmedNumber).left(2);
    // Rows are tried in table order, and the first row with the code and a matching or empty
    // prefix list wins. So code 1 with prefix "32" matches none of the three rows and gives an
    // empty name.
    for (const CardType &type : cardTypes()) {
        if (type.typeCode != typeCode)
            continue;
        if (type.prefixes.isEmpty())
            return type.name;
        for (QLatin1StringView known : type.prefixes)
            if (prefix == known)
                return type.name;
    }
    return QString();
}
