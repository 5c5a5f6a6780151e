#pragma once

#include <QString>

class QWidget;

// The editors' check buttons. Each opens its check window modally over `parent` with the
// trimmed value typed in; nothing comes back into the editor.
namespace CheckWindows {
// All digits: the VAT number window; anything else: the fiscal code window.
void openCodFiscOrPartitaIva(QWidget *parent, const QString &value);
void openPartitaIva(QWidget *parent, const QString &value);
void openCarta(QWidget *parent, const QString &value);
void openIban(QWidget *parent, const QString &value);
} // namespace CheckWindows
