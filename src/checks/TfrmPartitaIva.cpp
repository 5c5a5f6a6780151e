/*
 * Builds the VAT number check window: an 11-character box under the digits-only key policy, with
 * letters left as typed, the VatNumber paste rule, and CheckVerdicts::partitaIva as judge.
 */
#include "TfrmPartitaIva.h"

#include "ui/WindowName.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *parent)
    : TfrmCheck({QStringLiteral(" Controllo partita IVA"), QStringLiteral("Controllo partita IVA"),
                    CheckEmblems::partitaIva,
                    QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di "
                                   "controllo."),
                    QStringLiteral("txtPartitaIva"), 11, Keys::DigitsOnly, Letters::AsTyped,
                    PastedText::Rule::VatNumber, CheckVerdicts::partitaIva},
        parent)
{
    WindowName::nameAfterClass(this);
}
