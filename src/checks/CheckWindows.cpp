#include "CheckWindows.h"

#include "TfrmCarta.h"
#include "TfrmCodFisc.h"
#include "TfrmIban.h"
#include "TfrmPartitaIva.h"
#include "storage/records/TextField.h"
#include "ui/TextEntry.h"

#include <QLineEdit>
#include <QPointer>

namespace CheckWindows {
namespace {

// A fresh window each time, so it always starts from its initial state.
template<typename Window> void open(QWidget *parent, const QString &value)
{
    QPointer<Window> window = new Window(parent);
    TextEntry::setWholeText(window->box(), TextField::trimmed(value));
    window->exec();
    delete window; // QPointer: already gone if the opener was destroyed meanwhile
}

} // namespace

void openCodFiscOrPartitaIva(QWidget *parent, const QString &value)
{
    if (TextEntry::isAllDigits(TextField::trimmed(value)))
        open<TfrmPartitaIva>(parent, value);
    else
        open<TfrmCodFisc>(parent, value);
}

void openPartitaIva(QWidget *parent, const QString &value)
{
    open<TfrmPartitaIva>(parent, value);
}

void openCarta(QWidget *parent, const QString &value)
{
    open<TfrmCarta>(parent, value);
}

void openIban(QWidget *parent, const QString &value)
{
    open<TfrmIban>(parent, value);
}

} // namespace CheckWindows
