/*
 * Builds the payment card check window: a 30-character box under the digits-only key policy,
 * upper-cased while typing, with the WithoutBlanks paste rule, judged by CheckVerdicts::carta.
 */
#include "TfrmCarta.h"

#include "ui/WindowName.h"

TfrmCarta::TfrmCarta(QWidget *parent)
    : TfrmCheck({QStringLiteral(" Controllo carta di credito"),
                    QStringLiteral("Controllo carta di credito"), CheckEmblems::carta,
                    QStringLiteral("Immettere il numero di carta di credito e premere il "
                                   "pulsante di controllo."),
                    QStringLiteral("txtNumero"), 30, Keys::DigitsOnly,
                    Letters::UpperCaseWhileTyping, PastedText::Rule::WithoutBlanks,
                    CheckVerdicts::carta},
        parent)
{
    WindowName::nameAfterClass(this);
}
