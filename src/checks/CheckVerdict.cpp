#include "CheckVerdict.h"

#include "CheckCarta.h"
#include "CheckCodFisc.h"
#include "CheckIban.h"
#include "CheckPartitaIva.h"
#include "UfficiIva.h"
#include "storage/records/AsciiCase.h"
#include "storage/records/TextField.h"

namespace CheckVerdicts {
namespace {

using Outcome = CheckVerdict::Outcome;

} // namespace

CheckVerdict codFisc(const QString &boxText)
{
    const QString code = AsciiCase::upper(boxText);
    // A blank, an accented letter or a sign outside "0" to "Z" has no value in the tables;
    // the length message states the rule, so it answers those too rather than a verdict.
    if (!hasCodFiscShape(code))
        return {Outcome::Refused,
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 "
                           "caratteri alfanumerici.")};
    if (CheckCodFisc(code))
        return {Outcome::Valid, QStringLiteral("Il codice fiscale digitato è VALIDO.")};
    return {Outcome::Invalid, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.")};
}

CheckVerdict partitaIva(const QString &boxText)
{
    const QString number = AsciiCase::upper(boxText);
    if (number.size() != 11)
        return {Outcome::Refused,
            QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 "
                           "caratteri numerici.")};
    if (CheckPartitaIva(number)) {
        const QString valid
            = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
        const QString office = boxText.mid(7, 3);
        const QString town = UfficiIva::name(office);
        // A code the table does not know is named as a code, never as an empty town.
        if (town.isEmpty())
            return {Outcome::Valid,
                valid + QStringLiteral("Il codice ufficio ") + office
                    + QStringLiteral(" non corrisponde a nessun Ufficio "
                                     "IVA conosciuto.")};
        return {Outcome::Valid,
            valid + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + town
                + QLatin1Char('.')};
    }
    return {Outcome::Invalid,
        QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                       "Non è quindi possibile fornire informazioni relative all'Ufficio "
                       "IVA che lo ha rilasciato.")};
}

CheckVerdict carta(const QString &boxText)
{
    const QString number = TextField::trimmed(boxText);
    if (number.isEmpty())
        return {Outcome::Refused,
            QStringLiteral("Attenzione: immettere il numero di carta di credito prima di "
                           "premere il pulsante di controllo.")};
    // A number of an unknown family (a first digit other than 3 to 6, or a 3 with none of
    // the known prefixes) cannot be named, so it is answered as not valid.
    const QString type = cardTypeName(CheckCarta(boxText), number);
    if (type.isEmpty())
        return {Outcome::Invalid,
            QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                           "Non è quindi possibile fornire informazioni relative al tipo "
                           "di carta di credito.")};
    return {Outcome::Valid,
        QStringLiteral("Il numero di carta di credito ") + number
            + QStringLiteral(" risulta valido.\r\n\r\n"
                             "La carta di credito è del tipo ")
            + type + QLatin1Char('.')};
}

CheckVerdict iban(const QString &boxText)
{
    const QString iban = TextField::trimmed(boxText);
    if (iban.size() != 27)
        return {Outcome::Refused,
            QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri "
                           "alfanumerici.")};
    if (CheckIban(iban))
        return {Outcome::Valid, QStringLiteral("L'IBAN digitato è VALIDO.")};
    return {Outcome::Invalid, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!")};
}

} // namespace CheckVerdicts
