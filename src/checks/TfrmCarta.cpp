#include "TfrmCarta.h"

TfrmCarta::TfrmCarta(QWidget *parent)
    : TfrmCheck({QStringLiteral("frmCarta"), QStringLiteral(" Controllo carta di credito"),
                 QStringLiteral("Controllo carta di credito"), CheckEmblems::carta,
                 QStringLiteral("Immettere il numero di carta di credito e premere il "
                                "pulsante di controllo."),
                 QStringLiteral("txtNumero"), 30, Keys::DigitsOnly,
                 Letters::UpperCaseWhileTyping, CheckVerdicts::carta},
                parent)
{
}
