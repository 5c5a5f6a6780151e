/*
 * Builds the service sheet editor's guide and the sheet export window's guide as HelpTopic values,
 * each a title followed by paragraphs in display order. The editor's guide has ten paragraphs.
 * Nine of them repeat, as separate literals, the sheet paragraphs of the home window's general().
 * The ninth adds what general() lacks: voiding and restoring a sheet, the Dal/Al date range in the
 * search, the monthly summary, and restarting the numbering each year.
 */
#include "HelpTopics.h"

namespace HelpTopics {

// The sheet editor's Guida.
HelpTopic sheetEditor()
{
    // Continuation literals here begin with the space that separates them from the previous piece,
    // as in general(). The two files use opposite conventions, so text moved between them needs
    // its spaces checked. The ninth paragraph names the Ctrl+J shortcut for Annulla foglio, and
    // the button labels Mese and Ricomincia da 1 ogni anno. If those labels or the shortcut
    // change, this text stays as written until edited with them.
    return {
        QStringLiteral("App Gestione Fogli di Servizio"),
        {QStringLiteral(
             "L'app Gestione Fogli di Servizio permette la compilazione, l'archiviazione e"
             " la stampa dei Fogli di Servizio cartacei da consegnare agli autisti della"
             " propria ditta di NCC quando devono svolgere servizi di noleggio con"
             " conducente. E' importante sottolineare che, come previsto dalla legge, è"
             " fatto obbligo di tenere copia del Foglio di Servizio cartaceo all'interno"
             " della vettura. Il Foglio di Servizio NCC può essere compilato anche solo"
             " parzialmente, stampato e rilasciato dal vettore NCC al conducente all'inizio"
             " del servizio. Il conducente avrà quindi cura di scrivere a penna le"
             " informazioni mancanti negli appositi campi del documento cartaceo durante"
             " l'espletamento del servizio."),
            QStringLiteral(
                "Per creare un nuovo Foglio di Servizio NCC bisogna fare clic sul pulsante"
                " Nuovo, compilare i campi di testo di interesse e premere Salva. In ogni"
                " scheda è possibile indicare i seguenti dati: il numero progressivo attribuito"
                " dal vettore al Foglio di Servizio cartaceo; i dati del vettore NCC unitamente"
                " al logo della ditta; il nominativo e il codice fiscale del conducente; il"
                " tipo e la targa del veicolo utilizzato per l'espletamento del servizio NCC; i"
                " dati del cliente fruitore del servizio; la data, il luogo e i chilometri di"
                " partenza e di arrivo; l'orario di inizio e di fine servizio e la"
                " destinazione."),
            QStringLiteral(
                "Quando si preme il pulsante Nuovo, l'app attribuisce al Foglio di Servizio NCC"
                " un numero che tiene conto di quante schede sono già presenti in archivio,"
                " partendo da 1 se l'archivio è vuoto. Se si vuole far partire la numerazione"
                " automatica dei Fogli di Servizio da un numero superiore, è necessario"
                " utilizzare l'apposita funzione accessibile tramite il pulsante"
                " contraddistinto dalla lettera \"N\"."),
            QStringLiteral(
                "E' possibile utilizzare il logo personalizzato del vettore NCC da far apparire"
                " nella stampa dei Fogli di Servizio. A tal fine, è sufficiente premere il"
                " pulsante Logo e, nella finestra che appare, importare l'immagine desiderata"
                " in formato Jpeg."),
            QStringLiteral(
                "Le informazioni riguardanti il vettore NCC (che normalmente è sempre lo"
                " stesso) sono salvate in automatico quando si esce dalla schermata di lavoro,"
                " cosicché tali campi di testo appariranno già compilati alla riapertura della"
                " finestra. E' comunque possibile modificare in ogni momento il contenuto dei"
                " campi. Per aggiornare un Foglio di Servizio NCC in archivio, bisogna"
                " visualizzarlo nella finestra di lavoro, apportare le modifiche desiderate e"
                " premere il pulsante Salva."),
            QStringLiteral(
                "La compilazione del Foglio di Servizio NCC è facilitata dalla possibilità di"
                " importare dall'archivio anagrafico il nome e il codice fiscale del conducente"
                " nonché il tipo e la targa del veicolo. Per effettuare l'importazione dei"
                " dati, bisogna utilizzare il pulsante con la freccia rossa posizionato a"
                " destra del campo riservato al conducente."),
            QStringLiteral(
                "Al termine del servizio NCC, quando il conducente avrà riconsegnato al vettore"
                " il Foglio di Servizio cartaceo debitamente compilato, si dovrà provvedere a"
                " inserire nell'app le informazioni scritte a penna per salvarle in formato"
                " digitale."),
            QStringLiteral(
                "La funzione Trova permette di ottenere riepiloghi dei Fogli di Servizio"
                " utilizzando più criteri di ricerca contemporaneamente. Ad esempio, è possibile"
                " ottenere il riepilogo dei Fogli di Servizio riferiti a un determinato"
                " committente, conducente o veicolo."),
            QStringLiteral(
                "Un Foglio di Servizio emesso per errore non si cancella: il pulsante Annulla"
                " foglio (Ctrl+J) lo lascia in archivio con la dicitura ANNULLATO, la data e il"
                " motivo, e Ripristina foglio toglie l'annullamento. Nella funzione Trova le"
                " caselle Dal e Al limitano la ricerca ai fogli con la data di partenza nel"
                " periodo indicato. Il pulsante Mese apre il Riepilogo mensile: servizi,"
                " chilometri e ore di ogni conducente nel mese scelto, da stampare o esportare"
                " in Excel. Nella finestra della numerazione la casella Ricomincia da 1 ogni"
                " anno fa ripartire la numerazione da 1 a ogni nuovo anno."),
            QStringLiteral(
                "Ogni singolo Foglio di Servizio NCC può essere visualizzato in anteprima o"
                " stampato su una pagina in formato A4, mentre l'intero archivio dei Fogli di"
                " Servizio può essere esportato in un file di Excel.")},
    };
}

// The sheet export window's Guida.
HelpTopic sheetExport()
{
    // Every call builds a new topic, with the title first and three paragraphs after. The second
    // and third paragraphs are word for word those of driverExport(). Only the title and the
    // opening paragraph differ, and they name the whole sheet archive instead of the driver cards.
    return {
        QStringLiteral("Esportazione archivio Fogli di Servizio in Excel"),
        {QStringLiteral(
             "Il pulsante Esporta archivio consente di esportare l'intero database dei"
             " Fogli di Servizio in Microsoft Excel. Tale file potrà essere aperto con"
             " qualsiasi software in grado di gestire il formato XLS (ad esempio, con Open"
             " Office, Libre Office o Microsoft Office)."),
            QStringLiteral(
                "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic"
                " sull'icona di Excel. Questa operazione crea in tempo reale un file in formato"
                " XLS contenente le schede in archivio, che potrà essere aperto immediatamente"
                " rispondendo affermativamente al messaggio di domanda che appare."),
            QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso"
                           " assegnandogli un nome qualsiasi.")},
    };
}

} // namespace HelpTopics
