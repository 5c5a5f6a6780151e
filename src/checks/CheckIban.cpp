/*
 * Computes the ISO 13616 remainder of an IBAN piece by piece, so no more than nine digits are
 * turned into a number at once. The IBAN is accepted when the remainder is 1.
 */
#include "CheckIban.h"

#include "storage/records/AsciiCase.h"

namespace {

bool allDigits(QStringView piece)
{
    for (QChar ch : piece)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

} // namespace

bool CheckIban(const QString &iban)
{
    QString compact = iban;
    compact.remove(QLatin1Char(' '));
    return IbanMod97(compact) == 1;
}

int IbanMod97(const QString &text)
{
    QString s = AsciiCase::upper(text);
    const qsizetype word = s.indexOf(QLatin1String("IBAN"));
    if (word >= 0)
        s.remove(word, 4);
    s = IbanLettersToDigits(s.mid(4) + s.left(4));

    // Each piece (the previous remainder followed by fresh digits) stays within 9 digits.
    int remainder = 0;
    QString carried;
    qsizetype pos = 0;
    // For example, a first 9-digit piece with remainder 45 makes `carried` "45", so the next piece
    // takes 7 fresh digits, again 9 in all. A one-digit remainder lets 8 fresh digits in.
    qsizetype chunk = 9;
    while (pos < s.size()) {
        const QString piece = carried + s.mid(pos, chunk);
        // Anything IbanLettersToDigits left unconverted, such as punctuation or a lowercase
        // letter, fails here and gives 0, which CheckIban treats as not valid.
        if (!allDigits(piece))
            return 0;
        remainder = int(piece.toLongLong() % 97);
        pos += chunk;
        carried = QString::number(remainder);
        chunk = 9 - carried.size();
    }
    return remainder;
}

QString IbanLettersToDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size() * 2);
    for (QChar ch : text) {
        if (ch >= u'A' && ch <= u'Z')
            digits += QString::number(ch.unicode() - u'A' + 10);
        else
            digits += ch;
    }
    return digits;
}
