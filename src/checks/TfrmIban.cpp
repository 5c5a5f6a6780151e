#include "TfrmIban.h"

TfrmIban::TfrmIban(QWidget *parent)
    : TfrmCheck({QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"),
                 QStringLiteral("Controllo IBAN"), CheckEmblems::iban,
                 QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."),
                 QStringLiteral("txtIban"), 27, Keys::Any, Letters::UpperCaseWhileTyping,
                 CheckVerdicts::iban},
                parent)
{
}
