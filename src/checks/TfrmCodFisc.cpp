/*
 * Builds the fiscal code check window: a 16-character box that takes any key, is upper-cased while
 * typing, takes pasted text as it is, and is judged by CheckVerdicts::codFisc.
 */
#include "TfrmCodFisc.h"

#include "ui/WindowName.h"

TfrmCodFisc::TfrmCodFisc(QWidget *parent)
    : TfrmCheck({QStringLiteral(" Controllo codice fiscale"),
                    QStringLiteral("Controllo codice fiscale"), CheckEmblems::codFisc,
                    QStringLiteral("Immettere il codice fiscale e premere il pulsante di "
                                   "controllo."),
                    QStringLiteral("txtCodFisc"), 16, Keys::Any, Letters::UpperCaseWhileTyping,
                    PastedText::Rule::AsIs, CheckVerdicts::codFisc},
        parent)
{
    WindowName::nameAfterClass(this);
}
