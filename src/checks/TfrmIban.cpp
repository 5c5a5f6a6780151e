/*
 * Builds the IBAN check window: a 27-character box that takes any key, is upper-cased while
 * typing, uses the WithoutBlanks paste rule, and is judged by CheckVerdicts::iban.
 */
#include "TfrmIban.h"

#include "ui/WindowName.h"

TfrmIban::TfrmIban(QWidget *parent)
    : TfrmCheck(
        {QStringLiteral(" Controllo IBAN"), QStringLiteral("Controllo IBAN"), CheckEmblems::iban,
            QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
            QStringLiteral("txtIban"), 27, Keys::Any, Letters::UpperCaseWhileTyping,
            PastedText::Rule::WithoutBlanks, CheckVerdicts::iban},
        parent)
{
    WindowName::nameAfterClass(this);
}
