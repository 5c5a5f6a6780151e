#include "CheckWindows.h"

// TODO(checks): the four windows.
namespace CheckWindows {
void openCodFiscOrPartitaIva(QWidget *, const QString &) {}
void openPartitaIva(QWidget *, const QString &) {}
void openCarta(QWidget *, const QString &) {}
void openIban(QWidget *, const QString &) {}
} // namespace CheckWindows
