/*
 * Lists the driver window's commands by control name, each with a caption and an Italian
 * description text, in four groups: the main command column, the four navigation arrows, the
 * buttons beside some boxes, and the two check boxes. Each group is built once, on its first call,
 * and returned by reference, so every caller shares the same list. An empty caption ({}) marks a
 * control shown without a caption.
 */
#include "DriverCommandTable.h"

namespace DriverCommandTable {

const QList<DriverCommand> &column()
{
    // Twelve commands in a fixed order, from Nuovo to Esci.
    static const QList<DriverCommand> table = {
        {"cmdNuovo", "Nuovo",
         "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "Duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
         "correnti."},
        {"cmdFile", "Allega file", "Allega file alla scheda corrente."},
        {"cmdSalva", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova", "Trova schede in archivio."},
        {"cmdStampa", "Stampa", "Stampa la scheda corrente."},
        {"cmdEsporta", "Esporta archivio", "Esporta le schede in archivio in un file di Excel."},
        {"cmdFerie", "In ferie", "Visualizza l'elenco dei conducenti attualmente in ferie."},
        {"cmdServizio", "In servizio",
         "Visualizza l'elenco dei conducenti attualmente in servizio."},
        {"cmdTrasferte", "Sì trasferte",
         "Visualizza l'elenco dei conducenti disponibili per trasferte."},
        {"cmdGuida", "Guida", "Visualizza la guida."},
        {"cmdEsci", "Esci", "Esci da questa schermata di lavoro."},
    };
    return table;
}

const QList<DriverCommand> &arrows()
{
    // The arrows have no caption, only a description: first, previous, next and last card of the
    // archive.
    static const QList<DriverCommand> table = {
        {"cmdPrimo", {}, "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", {}, "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", {}, "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", {}, "Visualizza l'ultima scheda in archivio."},
    };
    return table;
}

const QList<DriverCommand> &boxButtons()
{
    // Each button's name matches a box's name (txtCodFisc, txtCarta, txtPartitaIva, txtIban,
    // txtEmail); four have a check described, and the e-mail one sends to the address given.
    static const QList<DriverCommand> table = {
        {"btnCodFisc", {}, "Controlla il codice fiscale."},
        {"btnCarta", {}, "Controlla il numero di carta di credito."},
        {"btnPartitaIva", {}, "Controlla il numero di partita IVA."},
        {"btnIban", {}, "Controlla l'IBAN."},
        {"btnEmail", {}, "Invia una e-mail all'indirizzo indicato."},
    };
    return table;
}

const QList<DriverCommand> &checkBoxes()
{
    // Same captions as the cmdFerie and cmdTrasferte commands; these are the two flags that the
    // card stores as Ferie and Trasferte.
    static const QList<DriverCommand> table = {
        {"chkFerie", "In ferie",
         "Spunta questa casella per annotare che il conducente è attualmente in ferie."},
        {"chkTrasferte", "Sì trasferte",
         "Spunta questa casella per annotare che il conducente è disposto ad effettuare lunghe "
         "trasferte."},
    };
    return table;
}

} // namespace DriverCommandTable
