/*
 * Gives each command picture of the sheet panel its hint. A table pairs object names with UTF-8
 * texts, and install() finds each object on the panel by that name and registers its text with a
 * hint strip on the panel's strip. It then registers the panel's background surfaces and the
 * window's background with the strip.
 */
#include "SheetHints.h"

#include "SheetPanel.h"

#include "ui/HintStrip.h"

#include <QLabel>

namespace SheetHints {
namespace {

struct Hint
{
    const char *command;
    const char *text; // UTF-8
};

constexpr Hint Hints[] = {
    {"cmdNuovo", "Prepara la schermata per l'emissione di un nuovo Foglio di Servizio."},
    {"cmdSalva", "Salva o aggiorna il Foglio di Servizio corrente."},
    {"cmdTrova", "Trova Fogli di Servizio in archivio."},
    {"cmdAnteprima", "Visualizza l'anteprima di Stampa del Foglio di Servizio corrente."},
    {"cmdStampa", "Stampa il Foglio di Servizio corrente."},
    {"cmdPrimo", "Visualizza il primo Foglio di Servizio in archivio."},
    {"cmdIndietro", "Visualizza il Foglio di Servizio precedente in archivio."},
    {"cmdAvanti", "Visualizza il Foglio di Servizio successivo in archivio."},
    {"cmdUltimo", "Visualizza l'ultimo Foglio di Servizio in archivio."},
    {"cmdFogliAperti",
        "Imposta il numero iniziale per la numerazione automatica dei Fogli di Servizio."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Excel."},
    {"cmdGuida", "Visualizza la guida."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"btnLogo", "Carica il logo del Vettore NCC."},
    {"impConducente", "Importa i dati dall'archivio dei conducenti."},
    {"btnCodFisc", "Controlla il codice fiscale."},
};

} // namespace

void install(SheetPanel *panel, QWidget *background)
{
    auto *strip = new HintStrip(panel->strip());
    for (const Hint &hint : Hints) {
        // Every name in Hints must be an object name on the panel; debug builds stop at the
        // assertion otherwise.
        auto *command = panel->findChild<QWidget *>(QString::fromLatin1(hint.command));
        Q_ASSERT(command);
        strip->setHint(command, QString::fromUtf8(hint.text));
    }
    for (QWidget *surface : panel->backgrounds())
        strip->addBackground(surface);
    // The window's background around the panel is registered last, after all of the panel's own
    // surfaces.
    strip->addBackground(background);
}

} // namespace SheetHints
