/*
 * Builds the driver registry's two help topics: the editor's guide and the export window's guide.
 * Each function returns a new HelpTopic whose title is the first literal and whose paragraphs
 * follow in the order they will be shown. HelpTopic::body() later joins them with blank lines. The
 * editor's topic carries one paragraph that the home window's general() lacks: the forms the
 * holiday-period field accepts and what the Disponibilità button lists.
 */
#include "HelpTopics.h"

namespace HelpTopics {

// Has twelve paragraphs. All but the eleventh repeat, as separate literals, the driver paragraphs
// of general(), in the same order. Editing the shared text here does not change the home window's
// topic, nor the other way round.
HelpTopic driverEditor()
{
    // Each paragraph is built from adjacent literals that the compiler concatenates. In this file
    // the space between words sits at the end of each piece, so a piece without its trailing space
    // runs two words together. The eleventh paragraph tells the user which holiday forms are
    // understood: day/month/year ranges with or without "dal … al", a year written once at the
    // end, forms with no year (taking the end date's year or else the current one), and single
    // days with "il". Periods are separated by semicolon, comma or newline. Any change to the
    // forms actually accepted needs this paragraph changed with it.
    return {
        QStringLiteral("App Archivio Conducenti"),
        {
            QStringLiteral(
                "L'app Archivio Conducenti è una rubrica elettronica che consente di registrare "
                "i dati personali dei conducenti dei veicoli del proprio parco auto. Ad ogni "
                "conducente si può associare un veicolo della flotta aziendale, indicando il tipo "
                "di mezzo, la marca, il modello, il colore, il tipo di alimentazione e il numero "
                "di targa. I dati essenziali del conducente (cognome e nome e codice fiscale) "
                "unitamente al tipo di veicolo assegnato e al numero di targa potranno essere "
                "importati nei Fogli di Servizio velocizzandone la compilazione."),
            QStringLiteral(
                "Sono presenti vari campi nei quali inserire il cognome e il nome del conducente, "
                "l'indirizzo e la città di residenza, le patenti di guida possedute, i dati "
                "dell'automezzo assegnato, i compensi pattuiti con la ditta di NCC, i recapiti "
                "telefonici di casa, ufficio, cellulare e posta elettronica certificata, "
                "l'indirizzo e-mail, il recapito preferenziale dove il conducente desidera essere "
                "contattato, il codice fiscale, il numero di partita IVA, il numero di carta di "
                "credito con relativa data di scadenza e l'IBAN bancario. Ogni scheda può essere "
                "corredata di eventuali annotazioni."),
            QStringLiteral(
                "Per inserire una nuova scheda in archivio, è sufficiente fare clic sul pulsante "
                "Nuovo, immettere i dati nelle caselle di testo e premere Salva. Si tenga "
                "presente che, per salvare la scheda, occorre compilare obbligatoriamente i campi "
                "riguardanti il nome del conducente, il suo numero di cellulare, la marca, il "
                "modello e la targa del veicolo a lui abbinato."),
            QStringLiteral(
                "Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di "
                "lavoro, apportare le modifiche e premere Salva. Una scheda già registrata può "
                "essere richiamata utilizzando la funzione di ricerca o le frecce di scorrimento, "
                "le quali consentono di visualizzare il record precedente o quello successivo, "
                "oppure di posizionarsi in testa o in coda all'archivio."),
            QStringLiteral(
                "Il pulsante Duplica permette di registrare una nuova scheda partendo dai dati di "
                "un'altra scheda già presente in archivio. Questa funzione è utile se si vuole "
                "abbinare un ulteriore veicolo allo stesso conducente evitando di riscrivere le "
                "informazioni anagrafiche. Per duplicare una scheda, bisogna innanzitutto "
                "visualizzarla usando la funzione di ricerca o le frecce di scorrimento dei "
                "record, premere il pulsante Duplica, modificare i dati del veicolo abbinato e, "
                "infine, fare clic su Salva."),
            QStringLiteral(
                "Appositi pulsanti consentono di controllare la validità del codice fiscale del "
                "conducente, del numero di carta di credito, dell'IBAN bancario e del numero di "
                "partita IVA. Se il numero di partita IVA è esatto, il software indicherà quale "
                "Ufficio provinciale lo ha rilasciato. Il campo \"E-mail\" è affiancato da un "
                "pulsante che permette di lanciare l'applicazione predefinita presente sul "
                "proprio computer per la gestione della posta elettronica compilando in "
                "automatico la casella dell'indirizzo del destinatario."),
            QStringLiteral(
                "Per annotare che il conducente acconsente a lavorare in trasferta, è sufficiente "
                "spuntare la relativa casella. Il pulsante Sì trasferte visualizza l'elenco di "
                "tutte le schede in cui è stato messo il segno di spunta su tale casella."),
            QStringLiteral(
                "La funzione Allega file permette di abbinare alla scheda di ciascun conducente "
                "fino a tre file da richiamare velocemente con un clic. Tali file potrebbero "
                "contenere, ad esempio, la copia digitale del contratto stipulato dal conducente "
                "con l'azienda di NCC, l'immagine scannerizzata della sua patente di guida o "
                "carta di identità, e così via."),
            QStringLiteral(
                "Il pulsante Trova consente di effettuare ricerche avanzate in archivio "
                "funzionanti anche con chiave parziale, ossia indicando una o più parole "
                "consecutive contenute nei campi di testo. Per ogni ricerca è possibile "
                "utilizzare uno o più filtri contemporaneamente. Ciò consente, ad esempio, di "
                "ottenere l'elenco di tutti i conducenti che possiedono un certo tipo di patente, "
                "oppure di quelli che risiedono in una certa città. I risultati di ciascuna "
                "ricerca possono essere stampati."),
            QStringLiteral(
                "L'utente che si occupa dell'archiviazione delle schede anagrafiche dei "
                "conducenti dovrebbe costantemente aggiornare la situazione delle ferie di ognuno "
                "di essi e, a seconda dei casi, mettere o togliere il segno di spunta sulla "
                "casella In ferie. Nel campo \"Programma ferie\" andrebbe indicata la durata "
                "delle ferie del conducente. Così facendo, l'utente potrà trovare immediatamente "
                "un autista disponibile quando ce ne sarà bisogno. A tal fine, basta premere il "
                "pulsante In servizio per visualizzare l'elenco di tutti i conducenti che al "
                "momento sono al lavoro con le relative annotazioni sul periodo di "
                "disponibilità. Qualora tale elenco risultasse vuoto, potrebbe essere utile "
                "visualizzare la lista degli autisti attualmente in ferie premendo il pulsante "
                "In ferie per verificare nelle annotazioni quando ciascuno di loro tornerà al "
                "lavoro."),
            QStringLiteral(
                "Nel campo \"Programma ferie\" i periodi di ferie si possono scrivere in una di "
                "queste forme: \"dal 01/08/2026 al 15/08/2026\", \"01/08/2026-15/08/2026\", "
                "\"01/08-15/08/2026\", \"dal 1/8 al 15/8\" (senza anno vale quello della data "
                "finale, oppure l'anno in corso) e \"il 24/12/2026\" per un solo giorno; più "
                "periodi si separano con il punto e virgola, con la virgola o andando a capo. "
                "Sotto la casella il programma mostra i periodi che ha letto. Il pulsante "
                "Disponibilità mostra, per il giorno indicato, i conducenti liberi, quelli già "
                "impegnati con un Foglio di Servizio e quelli in ferie."),
            QStringLiteral(
                "Il pulsante Stampa permette di ottenere su carta le informazioni presenti nella "
                "scheda di ciascun conducente. Il software è anche in grado di esportare l'intero "
                "archivio anagrafico in un file di Excel."),
        },
    };
}

// Has three paragraphs. The second and third are the same text as sheetExport()'s, held as
// separate literals. Only the title and the opening paragraph differ, and they speak of the driver
// cards rather than the sheets.
HelpTopic driverExport()
{
    // The title is the first braced member and the paragraph list the second, matching the field
    // order of HelpTopic. Reordering or inserting fields ahead of title in HelpTopic would shift
    // what these initialisers fill.
    return {
        QStringLiteral("Esportazione archivio conducenti in Excel"),
        {
            QStringLiteral(
                "Il pulsante Esporta archivio consente di esportare tutte le schede anagrafiche "
                "dei conducenti in un foglio di lavoro di Microsoft Excel, che potrà essere "
                "aperto con qualsiasi software in grado di gestire i file in formato XLS (ad "
                "esempio, con Open Office, Libre Office o Microsoft Office)."),
            QStringLiteral(
                "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato "
                "XLS contenente le schede in archivio, che potrà essere aperto immediatamente "
                "rispondendo affermativamente al messaggio di domanda che appare."),
            QStringLiteral(
                "A questo punto è sufficiente salvare il file sul proprio disco fisso "
                "assegnandogli un nome qualsiasi."),
        },
    };
}

} // namespace HelpTopics
