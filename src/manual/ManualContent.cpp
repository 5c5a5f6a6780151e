/*
 * Builds the text of the PDF manual as a list of chapters. Each chapter is a list of sections
 * written as brace lists: title, picture name, caption, paragraphs, steps and, for the keyboard
 * chapter, a table of keys. Most wording is written out here. The sheet, driver and export help
 * topics are taken whole, and chosen paragraphs of the general topic are taken by number, so
 * editing those topics changes the manual too. The shortcut table is read from the two editors'
 * command tables, and chapters() fixes the order in which Manual::write numbers and prints the
 * chapters.
 */
#include "ManualContent.h"

#include "desktop/HelpTopics.h"
#include "drivers/DriverCommands.h"
#include "sheets/SheetCommands.h"

namespace ManualContent {
namespace {

// The general topic repeats the two apps' topics word for word (its paragraphs 2 to 12 and
// 13 to 21); the manual prints those once, in the apps' chapters, and takes from it only
// what is its own.
QStringList generalParagraphs(std::initializer_list<int> numbers)
{
    // The general help topic, read afresh on each call; the numbers passed in count its paragraphs
    // from 1, not from 0.
    const QStringList all = HelpTopics::general().paragraphs;
    QStringList chosen;
    // Numbers are taken in the order given, so {22, 1} prints paragraph 22 before paragraph 1. A
    // number listed twice is copied twice.
    for (int number : numbers) {
        // A number below 1 or past the topic's length is skipped without notice. With a topic of
        // 24 paragraphs, {1, 26} yields only the first.
        if (number >= 1 && number <= all.size())
            chosen.append(all.at(number - 1));
    }
    // Empty when the general topic has no paragraphs or none of the numbers falls in its range.
    return chosen;
}

// Chapter 1. Paragraphs 1, 22, 23 and 26 of the general topic open it; access() takes 25 and
// folder() takes 24. Across the three, each of paragraphs 1 and 22 to 26 is asked for exactly
// once, and 2 to 21 are never asked for.
ManualChapter introduction()
{
    // The first section has no title, so Manual gives it no numbered heading and its paragraphs
    // sit straight under the chapter heading. The second, titled, becomes 1.1, since only titled
    // sections are counted. All text here is HTML-escaped before layout, so characters such as <
    // or & print as typed and no markup can be used.
    return {QStringLiteral("Uno sguardo a Velmora"),
        {
            {{}, {}, {}, generalParagraphs({1, 22, 23, 26}), {}},
            {QStringLiteral("Dove il programma tiene i suoi dati"), {}, {},
                {QStringLiteral(
                    "Tutti i file del programma si trovano nella sua cartella, accanto al "
                    "programma stesso: l'archivio dei Fogli di Servizio (Velmora.pro), "
                    "l'archivio dei conducenti (Conducenti.pro), i fogli annullati "
                    "(Annullati.pro, creato dal primo annullamento), le impostazioni "
                    "(Velmora.ini), la password (unins000.dll), il logo della ditta "
                    "(Logo.bmp, creato dalla finestra del logo), i documenti allegati "
                    "(cartella Documenti_Allegati), le esportazioni per Excel (Velmora.xls e "
                    "Conducenti.xls) e questa guida (Guida.pdf). Gli archivi vengono creati "
                    "vuoti la prima volta che servono.")},
                {}},
        }};
}

// Chapter 2, on access and the password. A titled section with steps but no paragraphs, like the
// first titled one here, prints only its numbered list under the heading.
ManualChapter access()
{
    // The opening section borrows paragraph 25 of the general topic and names the picture login.
    // The caption is drawn only together with its picture, so when the Pictures given to
    // Manual::write lack that name, both picture and caption are left out.
    return {QStringLiteral("Primo accesso e password"),
        {
            {{}, QStringLiteral("login"), QStringLiteral("La finestra di accesso"),
                generalParagraphs({25}), {}},
            {QStringLiteral("Il primo accesso"), {}, {}, {},
                {QStringLiteral("Avviare il programma: appare la finestra di accesso."),
                    QStringLiteral("Scrivere la password iniziale, portaledigiano. Maiuscole, "
                                   "minuscole e spazi all'inizio o alla fine non contano."),
                    QStringLiteral("Premere OK oppure il tasto Invio: si apre la finestra "
                                   "iniziale del programma.")}},
            {QStringLiteral("Cambiare la password"), QStringLiteral("password"),
                QStringLiteral("La finestra Cambia password"),
                {QStringLiteral("Conviene sostituire la password iniziale con una propria "
                                "già al primo utilizzo.")},
                {QStringLiteral("Nella finestra di accesso premere Cambia password."),
                    QStringLiteral("Scrivere la password attuale nella casella Vecchia "
                                   "password."),
                    QStringLiteral("Scrivere la nuova password due volte, nelle caselle Nuova "
                                   "password e Conferma nuova password, allo stesso modo in "
                                   "entrambe: se le due caselle differiscono, anche solo nelle "
                                   "maiuscole, il programma chiede di riscriverle. Come per la "
                                   "password iniziale, all'accesso maiuscole, minuscole e spazi "
                                   "all'inizio o alla fine non contano."),
                    QStringLiteral("Premere OK: un messaggio conferma la modifica e la "
                                   "finestra di accesso ricompare vuota."),
                    QStringLiteral("Entrare con la nuova password. La vecchia non è più "
                                   "valida.")}},
        }};
}

// Chapter 3: one untitled section with the home window's picture and three paragraphs, and no
// steps.
ManualChapter home()
{
    // With no titled section, the chapter has no section numbers and adds no section line under
    // its own line in the contents or the bookmarks.
    return {QStringLiteral("La finestra iniziale"),
        {
            {{}, QStringLiteral("home"), QStringLiteral("La finestra iniziale"),
                {QStringLiteral(
                     "Dopo l'accesso appare la finestra iniziale. Le due grandi immagini al "
                     "centro aprono le due app: a sinistra l'Archivio Conducenti, a destra la "
                     "Gestione Fogli di Servizio. Chiudendo un'app si torna qui."),
                    QStringLiteral(
                        "In alto a sinistra l'icona delle informazioni mostra la versione del "
                        "programma e l'indirizzo dell'assistenza; in alto a destra il punto "
                        "interrogativo apre la guida generale. In basso a sinistra si trovano i "
                        "riconoscimenti, al centro il collegamento al sito web e a destra il "
                        "pulsante che chiude il programma."),
                    QStringLiteral(
                        "La finestra si usa anche con la tastiera: il tasto Tab passa da un "
                        "comando all'altro, indicato da una cornice tratteggiata, e Invio o la "
                        "barra spaziatrice lo eseguono.")},
                {}},
        }};
}

// Chapter 4, the longest. The sheet editor's help topic opens it, followed by seven titled
// sections numbered 4.1 to 4.7: issuing, dates, voiding, numbering, printing, the logo and
// completing a sheet after service.
ManualChapter sheets()
{
    // Read when the chapter is built, so the manual prints whatever HelpTopics::sheetEditor()
    // returns at that time, word for word; any edit to that topic changes this chapter as well.
    const HelpTopic topic = HelpTopics::sheetEditor();
    // Only the untitled opening section carries the topic's paragraphs. Picture names such as
    // sheets, datepicker and voided are the keys looked up in Pictures; a missing name leaves its
    // section without picture or caption, and the text is unaffected.
    return {QStringLiteral("Gestione Fogli di Servizio"),
        {
            {{}, QStringLiteral("sheets"),
                QStringLiteral("La finestra Gestione Fogli di "
                               "Servizio"),
                topic.paragraphs, {}},
            {QStringLiteral("Emettere un nuovo Foglio di Servizio"), {}, {}, {},
                {QStringLiteral("Nella finestra iniziale fare clic su Fogli di Servizio."),
                    QStringLiteral("Premere Nuovo: il programma propone il numero progressivo "
                                   "e la data di oggi."),
                    QStringLiteral("Controllare i dati del vettore NCC (la ditta): il "
                                   "programma ricorda quelli dell'ultima volta."),
                    QStringLiteral("Premere la freccia rossa accanto a Nome conducente, "
                                   "cercare il conducente e sceglierlo: nome, codice fiscale, "
                                   "tipo e targa del veicolo vengono copiati nel foglio."),
                    QStringLiteral("Compilare il cliente, le date, i luoghi e i chilometri "
                                   "che già si conoscono; il resto verrà scritto a penna dal "
                                   "conducente."),
                    QStringLiteral("Premere Salva: il foglio viene archiviato e il suo numero "
                                   "di posizione appare fra le frecce in alto.")}},
            {QStringLiteral("Le date"), QStringLiteral("datepicker"),
                QStringLiteral("Il calendario per scegliere una data"),
                {QStringLiteral(
                     "Le caselle delle date non si scrivono direttamente: un clic nella casella, "
                     "oppure un tasto qualsiasi, apre il calendario. La data si può digitare "
                     "subito, senza attendere il calendario: ad esempio 20/12/2026 oppure "
                     "20122026, oppure senza l'anno, 20/12 o 2012: vale la data più vicina a "
                     "oggi, entro sei mesi prima o dopo (digitato a dicembre, 5/1 è il 5 "
                     "gennaio dell'anno successivo). Al posto della barra vanno bene anche il "
                     "trattino e il punto."),
                    QStringLiteral(
                        "Quello che si digita compare sotto il calendario, che si sposta sul "
                        "giorno appena la data è completa; Backspace cancella l'ultimo carattere "
                        "e Invio importa la data nella casella e passa alla casella successiva, "
                        "dove si continua a scrivere. Se la data è incompleta o non "
                        "esiste, ad esempio 31/02/2026, Invio non importa nulla e la riga sotto "
                        "il calendario spiega il motivo."),
                    QStringLiteral(
                        "In alternativa si sceglie il giorno con le frecce, con Pag Su e Pag Giù "
                        "o con il mouse (questo cancella quanto digitato) e si preme Invio o "
                        "Importa, oppure si fa doppio clic sul giorno. Invio senza aver digitato "
                        "nulla importa il giorno evidenziato, all'inizio quello di oggi. Il tasto "
                        "Canc o Backspace nella casella la svuota, Invio passa alla successiva.")},
                {}},
            {QStringLiteral("Annullare un foglio"), QStringLiteral("voided"),
                QStringLiteral("Un foglio annullato"),
                {QStringLiteral(
                     "Un foglio emesso per errore non si cancella e non si riscrive: si annulla. "
                     "Il foglio resta in archivio con i suoi dati e il suo numero, che non "
                     "viene riusato: se si salva un altro foglio con lo stesso numero, il "
                     "programma lo fa notare come per ogni numero già usato."),
                    QStringLiteral(
                        "Un foglio annullato mostra in alto la riga rossa ANNULLATO con la data "
                        "e il motivo; le caselle, Salva e Annulla foglio sono disattivati. In "
                        "stampa e in anteprima la parola ANNULLATO attraversa la pagina, senza "
                        "coprire i dati, e in fondo compaiono la data e il motivo. Nelle "
                        "ricerche la riga del foglio comincia con ANNULLATO e l'esportazione ha "
                        "in fondo la colonna Annullato, con Sì per i fogli annullati."),
                    QStringLiteral(
                        "Il pulsante Ripristina foglio, accanto, toglie l'annullamento dopo una "
                        "domanda. L'annullamento è conservato accanto all'archivio (nel file "
                        "Annullati.pro nella cartella del programma, oppure sul server) con il "
                        "numero del foglio: se in quella posizione dell'archivio si trova ora "
                        "un foglio con un altro numero, l'annullamento non vale per esso e il "
                        "programma lo segnala una volta.")},
                {QStringLiteral("Mostrare il foglio da annullare, già salvato in archivio."),
                    QStringLiteral("Premere Annulla foglio (il foglio con la croce rossa, a "
                                   "destra della fascia blu in alto) oppure Ctrl+J."),
                    QStringLiteral("Rispondere Sì alla domanda; No lascia il foglio com'è."),
                    QStringLiteral("Scrivere, se si vuole, il motivo (al massimo 100 caratteri) "
                                   "e premere OK.")}},
            {QStringLiteral("La numerazione dei fogli"), QStringLiteral("numbering"),
                QStringLiteral("La finestra della numerazione"),
                {QStringLiteral(
                     "Il numero proposto da Nuovo è il numero iniziale più il numero dei "
                     "fogli già in archivio. Il pulsante N. apre la finestra in cui si imposta "
                     "il numero iniziale; il nuovo valore vale dal prossimo Nuovo."),
                    QStringLiteral(
                        "Con la casella Ricomincia da 1 ogni anno la numerazione riparte ogni "
                        "anno: Nuovo propone il numero più alto fra i fogli emessi nell'anno in "
                        "corso più uno, oppure il numero iniziale se nell'anno non ci sono "
                        "ancora fogli. Il controllo dei numeri ripetuti guarda allora solo i "
                        "fogli emessi nello stesso anno.")},
                {}},
            {QStringLiteral("Stampare il foglio"), QStringLiteral("sheetprint"),
                QStringLiteral("La finestra di stampa del foglio"),
                {QStringLiteral("La stampa riporta quello che si vede nella finestra in quel "
                                "momento. Se il foglio è stato modificato e non ancora "
                                "salvato, Stampa e Anteprima chiedono prima se salvarlo in "
                                "archivio, così il numero stampato resta di quel foglio: Sì "
                                "salva e poi stampa, No stampa senza salvare, Annulla non fa "
                                "nulla."),
                    QStringLiteral("Allo stesso modo, chi lascia un foglio o una scheda "
                                   "modificati senza salvarli (frecce, Nuovo, una riga scelta "
                                   "in una ricerca, Esci) si sente chiedere se salvare le "
                                   "modifiche.")},
                {QStringLiteral("Con il foglio sullo schermo, premere Anteprima e poi Mostra "
                                "anteprima per vedere la pagina A4 così come verrà "
                                "stampata."),
                    QStringLiteral("Premere Stampa e, nella finestra che appare, di nuovo "
                                   "Stampa; scegliere la stampante e confermare."),
                    QStringLiteral("Consegnare il foglio stampato al conducente, che lo tiene "
                                   "in vettura durante il servizio.")}},
            {QStringLiteral("Il logo della ditta"), QStringLiteral("logo"),
                QStringLiteral("La finestra del logo"),
                {QStringLiteral("Il logo scelto viene salvato nella cartella del programma "
                                "come Logo.bmp e compare su ogni foglio stampato.")},
                {QStringLiteral("Premere il pulsante rosso LOGO."),
                    QStringLiteral("Premere Sfoglia... e scegliere l'immagine del logo in "
                                   "formato Jpeg o Bitmap; nella finestra, il simbolo dell'euro "
                                   "sceglie il logo predefinito e la gomma nessun logo."),
                    QStringLiteral("Premere Applica e chiudi.")}},
            {QStringLiteral("Completare il foglio dopo il servizio"), {}, {}, {},
                {QStringLiteral("Ritrovare il foglio con Trova oppure con le frecce in "
                                "alto."),
                    QStringLiteral("Ricopiare nelle caselle quello che il conducente ha scritto "
                                   "a penna: date, luoghi, chilometri e orari."),
                    QStringLiteral("Premere Salva: il foglio in archivio viene aggiornato, "
                                   "senza crearne uno nuovo.")}},
        }};
}

// Chapter 5, built like sheets(): the driver editor's help topic in an untitled opening section,
// then four titled sections numbered 5.1 to 5.4.
ManualChapter drivers()
{
    // Printed word for word, as for the sheet editor, so changes to the driver editor's help show
    // up here too.
    const HelpTopic topic = HelpTopics::driverEditor();
    // The print section has a picture and steps but no paragraphs. The last section has a
    // paragraph but no steps, so it prints as text under its picture.
    return {QStringLiteral("Archivio Conducenti"),
        {
            {{}, QStringLiteral("drivers"),
                QStringLiteral("La finestra Archivio "
                               "Conducenti"),
                topic.paragraphs, {}},
            {QStringLiteral("Registrare un conducente"), {}, {}, {},
                {QStringLiteral("Nella finestra iniziale fare clic su Archivio Conducenti."),
                    QStringLiteral("Premere Nuovo per avere una scheda vuota."),
                    QStringLiteral("Scrivere i dati; il tasto Invio passa alla casella "
                                   "successiva. Sono obbligatori cognome e nome, cellulare, "
                                   "marca, modello e targa."),
                    QStringLiteral("Se serve, controllare codice fiscale, partita IVA, carta "
                                   "di credito e IBAN con i segni di spunta verdi accanto alle "
                                   "caselle."),
                    QStringLiteral("Premere Salva.")}},
            {QStringLiteral("Allegare documenti"), QStringLiteral("attachments"),
                QStringLiteral("La finestra Allega file"),
                {QStringLiteral("I documenti allegati vengono conservati nella cartella "
                                "Documenti_Allegati del programma; il pulsante Apri accanto "
                                "a ciascuno lo apre con il programma predefinito.")},
                {QStringLiteral("Mostrare la scheda del conducente e premere Allega file."),
                    QStringLiteral("Per ogni documento, fino a tre, premere Sfoglia..., "
                                   "scegliere il file, ad esempio la patente scannerizzata o il "
                                   "contratto, e scriverne una breve descrizione."),
                    QStringLiteral("Premere Applica e chiudi, poi Salva nella scheda: gli "
                                   "allegati restano legati alla scheda.")}},
            {QStringLiteral("Stampare la scheda"), QStringLiteral("driverprint"),
                QStringLiteral("La finestra di stampa della scheda"), {},
                {QStringLiteral("Mostrare la scheda del conducente."),
                    QStringLiteral("Premere Stampa nella colonna dei comandi e, nella finestra "
                                   "che appare, di nuovo Stampa; scegliere la stampante e "
                                   "confermare.")}},
            {QStringLiteral("Controllare codici e numeri"), QStringLiteral("codfisc"),
                QStringLiteral("Il controllo del codice fiscale"),
                {QStringLiteral(
                    "Ogni controllo si apre in una piccola finestra con il valore della "
                    "casella già scritto: premere Controlla per sapere se è valido. Il "
                    "controllo non modifica la scheda.")},
                {}},
        }};
}

// Chapter 6 has no untitled opening section: its first section starts the chapter directly as 6.1.
// Every one of its four sections names a picture: sheetsearch, monthfigures, inservice and
// availability.
ManualChapter searching()
{
    // The third section speaks in one place for the three driver lists whose windows carry the
    // banners in service, on holiday and available for trips.
    return {QStringLiteral("Ricerche ed elenchi"),
        {
            {QStringLiteral("Cercare fogli e conducenti"), QStringLiteral("sheetsearch"),
                QStringLiteral("La ricerca dei Fogli di Servizio"),
                {QStringLiteral("La ricerca funziona anche con parte di una parola e con più "
                                "criteri insieme."),
                    QStringLiteral(
                        "Le caselle Dal e Al cercano i fogli per periodo, sulla data di "
                        "partenza: si scrivono come le altre date, ad esempio 01/03/2026, "
                        "1/3/2026 o 01032026, e una delle due può restare vuota. Un foglio "
                        "con una data di partenza mancante o illeggibile non rientra in "
                        "nessun periodo.")},
                {QStringLiteral("Premere Trova nella finestra dei Fogli di Servizio o "
                                "dell'Archivio Conducenti."),
                    QStringLiteral("Scrivere una o più parole nei campi di ricerca, lasciando "
                                   "vuoti gli altri, e premere Cerca."),
                    QStringLiteral("Fare doppio clic su un risultato, oppure selezionarlo con le "
                                   "frecce e premere Invio, per mostrarlo nella finestra di "
                                   "lavoro; il pulsante Stampa stampa l'elenco.")}},
            {QStringLiteral("Il riepilogo del mese"), QStringLiteral("monthfigures"),
                QStringLiteral("La finestra Riepilogo mensile"),
                {QStringLiteral(
                     "Il riepilogo mensile raccoglie per ogni conducente i fogli con la data di "
                     "partenza nel mese scelto: il numero dei servizi, i chilometri (arrivo "
                     "meno partenza; 45.120 vale 45120) e le ore dall'inizio alla fine del "
                     "servizio (08:30 o 8.30; una fine prima dell'inizio vale il giorno dopo). "
                     "Lo stesso conducente scritto con maiuscole diverse conta una volta sola."),
                    QStringLiteral(
                        "Nella colonna Da verificare si contano i fogli con chilometri od orari "
                        "che non si possono leggere; il pulsante Fogli da verificare ne elenca "
                        "i numeri, per correggerli nella finestra dei Fogli di Servizio.")},
                {QStringLiteral("Premere il pulsante con il calendario nella finestra iniziale, "
                                "oppure Mese nella finestra dei Fogli di Servizio."),
                    QStringLiteral("Scegliere il mese e l'anno: all'apertura compare il mese "
                                   "precedente a quello in corso."),
                    QStringLiteral("Premere Stampa per la pagina A4 con il grafico dei servizi e "
                                   "dei chilometri per conducente, oppure Esporta per il file "
                                   "di Excel Riepilogo_Mensile.xls nella cartella del "
                                   "programma.")}},
            {QStringLiteral("Conducenti in servizio, in ferie e per trasferte"),
                QStringLiteral("inservice"), QStringLiteral("L'elenco dei conducenti in servizio"),
                {QStringLiteral(
                    "Nell'Archivio Conducenti i pulsanti In servizio, In ferie e Sì "
                    "trasferte mostrano l'elenco dei conducenti al lavoro, di quelli in ferie "
                    "e di quelli disposti a lunghe trasferte, con cellulare, veicolo e targa; "
                    "i primi due elenchi riportano anche il programma ferie, il terzo le note "
                    "della scheda. Gli elenchi si basano sulle caselle In ferie e Sì "
                    "trasferte delle schede: conviene tenerle sempre aggiornate.")},
                {}},
            {QStringLiteral("Chi è libero in un giorno"), QStringLiteral("availability"),
                QStringLiteral("La finestra Disponibilità"),
                {QStringLiteral(
                    "Al salvataggio di un Foglio di Servizio, e quando si importa un conducente "
                    "in un foglio che ha già la data di partenza, il programma avvisa se il "
                    "conducente risulta in ferie quel giorno secondo il suo programma ferie, "
                    "oppure se ha già un altro Foglio di Servizio in un orario che si "
                    "sovrappone; rispondendo No il foglio resta sullo schermo senza essere "
                    "salvato. Un foglio senza orari leggibili occupa l'intera giornata.")},
                {QStringLiteral("Nella finestra iniziale fare clic sull'icona del calendario, "
                                "oppure premere Disponibilità nell'Archivio Conducenti."),
                    QStringLiteral("Scrivere il giorno nella casella Giorno, ad esempio "
                                   "19/12/2026, e premere Invio: compaiono i conducenti "
                                   "disponibili, quelli con un Foglio di Servizio in quel giorno, "
                                   "con numero, orario e destinazione, e quelli in ferie, con il "
                                   "periodo."),
                    QStringLiteral("Fare doppio clic su una voce, oppure selezionarla e premere "
                                   "Invio, per mostrare la scheda del conducente o il Foglio di "
                                   "Servizio; il pulsante Stampa stampa i tre elenchi.")}},
        }};
}

// Chapter 8, which follows the keyboard chapter in chapters(). Its paragraphs are merged from the
// sheet and driver export topics, followed by the export steps common to both windows.
ManualChapter exporting()
{
    // The two export windows explain the same steps in the same words; they are printed once.
    QStringList paragraphs;
    // The sheet export topic comes first, so its paragraphs keep their order and the driver topic
    // adds only those not yet present, in its own order. For example, topics A, B and B, C give A,
    // B, C.
    for (const HelpTopic &topic : {HelpTopics::sheetExport(), HelpTopics::driverExport()}) {
        for (const QString &paragraph : topic.paragraphs) {
            // The match is on the whole string: two paragraphs differing by one character or space
            // are both printed. A paragraph repeated inside a single topic is also kept only once.
            if (!paragraphs.contains(paragraph))
                paragraphs.append(paragraph);
        }
    }
    // The merged paragraphs stand under the sheet export window's picture alone; the driver export
    // window gets no picture of its own in this chapter.
    return {QStringLiteral("Esportazione in Excel"),
        {
            {{}, QStringLiteral("sheetexport"),
                QStringLiteral("La finestra di esportazione dei Fogli di Servizio"), paragraphs,
                {}},
            {QStringLiteral("Esportare un archivio"), {}, {}, {},
                {QStringLiteral("Nella finestra dei Fogli di Servizio premere Esporta, "
                                "oppure nell'Archivio Conducenti premere Esporta archivio."),
                    QStringLiteral("Nella finestra con la griglia dei dati fare clic "
                                   "sull'icona di Excel e rispondere Sì alla domanda se "
                                   "esportare i dati adesso."),
                    QStringLiteral("A esportazione finita, rispondere Sì alla domanda per "
                                   "aprire subito il file (Velmora.xls oppure Conducenti.xls) "
                                   "nel foglio di calcolo, poi salvarlo con il nome che si "
                                   "preferisce.")}},
        }};
}

// Chapter 9, the last. It opens with paragraph 24 of the general topic, then six titled sections
// numbered 9.1 to 9.6: moving the folder, backups, restoring a backup, moving to a new computer,
// the command line and the server archive.
ManualChapter folder()
{
    // Only the backup section names a picture, copies; the other five titled sections print as
    // text and steps alone.
    return {QStringLiteral("Spostare il programma e fare copie di sicurezza"),
        {
            {{}, {}, {}, generalParagraphs({24}), {}},
            {QStringLiteral("Spostare il programma su un altro computer"), {}, {}, {},
                {QStringLiteral("Chiudere il programma."),
                    QStringLiteral("Copiare l'intera cartella del programma, con tutti i file "
                                   "che contiene, su una chiavetta USB o in rete."),
                    QStringLiteral("Sull'altro computer incollare la cartella dove si "
                                   "preferisce, purché si possa scrivere al suo interno."),
                    QStringLiteral("Avviare il programma dalla nuova cartella: archivi, "
                                   "impostazioni, logo e password sono gli stessi.")}},
            {QStringLiteral("Le copie di sicurezza"), QStringLiteral("copies"),
                QStringLiteral("La finestra Copie di sicurezza"),
                {QStringLiteral("Una copia di sicurezza è una cartella che contiene i dati "
                                "della ditta così come li tiene la cartella del programma: i "
                                "due archivi, le impostazioni, la password, il logo e i "
                                "documenti allegati. Il programma dà a ogni copia il nome "
                                "Velmora seguito da data e ora, ad esempio Velmora 2026-03-31 "
                                "18.30.00. Copiando il programma accanto a una copia, la si "
                                "può anche aprire direttamente."),
                    QStringLiteral("Una copia non è mai fatta a metà: il programma la scrive "
                                   "in una cartella provvisoria, rilegge ogni file dal disco e "
                                   "lo confronta con l'originale, e solo alla fine le dà il "
                                   "suo nome. Mentre copia gli archivi, un'altra postazione "
                                   "che usa gli stessi archivi in rete attende qualche istante "
                                   "prima di salvare. Se un documento allegato ha un nome che "
                                   "la cartella delle copie non accetta (ad esempio perché il "
                                   "percorso diventa troppo lungo), la copia lo indica per "
                                   "nome."),
                    QStringLiteral("Se nella finestra è indicata una cartella, uscendo dal "
                                   "programma dalla finestra iniziale viene creata una copia, "
                                   "al massimo una al giorno, e le copie più vecchie oltre il "
                                   "numero da conservare vengono eliminate; il programma "
                                   "elimina solo le cartelle a cui ha dato il nome esso "
                                   "stesso. Se la copia non riesce, ad esempio perché la "
                                   "chiavetta USB non è inserita, il programma lo dice e si "
                                   "chiude comunque.")},
                {QStringLiteral("Nella finestra iniziale fare clic sull'icona Copie di "
                                "sicurezza, in alto a destra."),
                    QStringLiteral("Premere Sfoglia... e scegliere la cartella delle copie, "
                                   "meglio su un disco esterno o in rete."),
                    QStringLiteral("Indicare quante copie conservare (30 se non si cambia)."),
                    QStringLiteral("Premere Copia adesso per fare subito una copia; con molti "
                                   "documenti allegati una barra mostra l'avanzamento. La copia "
                                   "compare nell'elenco con data, numero di Fogli di Servizio e "
                                   "di schede conducenti e dimensione.")}},
            {QStringLiteral("Tornare a una copia"), {}, {},
                {QStringLiteral("Prima di sostituire i dati il programma controlla la copia "
                                "(archivi interi e leggibili, impostazioni e password "
                                "leggibili) e crea una copia dei dati attuali, così anche il "
                                "ripristino si può annullare. Se un'altra postazione sta "
                                "salvando negli archivi il ripristino non viene eseguito e il "
                                "programma spiega perché; se qualcosa non riesce a metà, i "
                                "dati tornano come erano. La cartella e il numero di copie "
                                "scelti su questo computer restano quelli di prima.")},
                {QStringLiteral("Nella finestra Copie di sicurezza selezionare la copia "
                                "nell'elenco."),
                    QStringLiteral("Premere Ripristina e rispondere Sì alla domanda."),
                    QStringLiteral("Al termine il messaggio indica dove si trova la copia dei "
                                   "dati precedenti. Le finestre dei Fogli di Servizio e "
                                   "dell'Archivio Conducenti mostrano i dati ripristinati.")}},
            {QStringLiteral("Passare a un nuovo computer"), {}, {},
                {QStringLiteral("Il pulsante Ripristina da un'altra cartella… prende i dati da "
                                "qualunque cartella che contenga i file del programma: la "
                                "cartella del programma del vecchio computer copiata su una "
                                "chiavetta USB, oppure una copia fatta a mano.")},
                {QStringLiteral("Sul vecchio computer chiudere il programma e copiare la sua "
                                "cartella su una chiavetta USB (oppure fare una copia con "
                                "Copia adesso)."),
                    QStringLiteral("Sul nuovo computer installare il programma, avviarlo e "
                                   "aprire la finestra Copie di sicurezza."),
                    QStringLiteral("Premere Ripristina da un'altra cartella…, scegliere la "
                                   "cartella sulla chiavetta e rispondere Sì alla domanda."),
                    QStringLiteral("La password da usare è quella del vecchio computer.")}},
            {QStringLiteral("Copie dalla riga di comando"), {}, {},
                {QStringLiteral("Per le operazioni pianificate, Velmora --copia-in CARTELLA "
                                "crea una copia dentro CARTELLA e Velmora --ripristina-da "
                                "CARTELLA ripristina la copia contenuta in CARTELLA. Non si apre "
                                "alcuna finestra e non serve la password: il programma scrive "
                                "una riga di riepilogo e termina con il codice 0 se è riuscito; "
                                "altrimenti scrive il motivo e termina con un codice diverso da "
                                "0 (3 se la copia è stata fatta ma alcuni allegati non sono "
                                "stati copiati).")},
                {}},
            {QStringLiteral("L'archivio sul server"), {}, {},
                {QStringLiteral("Una ditta con più sedi o molte postazioni può tenere i "
                                "Fogli di Servizio, l'Archivio Conducenti, le impostazioni, il "
                                "logo e i documenti allegati su un server PostgreSQL, al posto "
                                "dei file nella cartella del programma. Ogni postazione indica "
                                "il server con una riga di connessione; la password non si "
                                "scrive nel programma ma nel file delle password di "
                                "PostgreSQL (pgpass.conf) del computer. La password di accesso "
                                "a Velmora resta quella di ciascun computer."),
                    QStringLiteral("Se all'avvio il server non risponde, il programma lo dice "
                                   "subito con il nome del server e il motivo. Le copie di "
                                   "sicurezza, il ripristino e i comandi --copia-in e "
                                   "--ripristina-da funzionano allo stesso modo anche con "
                                   "l'archivio sul server: una copia è sempre una cartella di "
                                   "file del programma, da cui si può tornare ai file.")},
                {QStringLiteral("Nella finestra iniziale fare clic sull'icona Archivio su "
                                "server, in alto a destra."),
                    QStringLiteral("Scrivere la riga di connessione ricevuta "
                                   "dall'amministratore del server e premere Prova connessione."),
                    QStringLiteral("Per portare sul server i dati di questo computer premere "
                                   "Sposta i dati sul server… e rispondere Sì alla domanda; "
                                   "per usare il server senza portarvi nulla premere Salva.")}},
        }};
}

// The editors' shortcuts, read from their command tables, so the manual names exactly the
// keys the program has; each with the command's hint.
template<typename Commands> QList<ManualKey> shortcutRows(const QString &editor)
{
    // The first row names the editor and leaves the meaning empty. Manual's key table turns such a
    // row into a bold heading spanning both columns, so each editor's keys stand under its own
    // title.
    QList<ManualKey> rows {{editor, {}}};
    // Rows keep the command table's order. Commands must offer a static table() whose rows have
    // shortcut and hint members.
    for (const auto &row : Commands::table()) {
        // Commands with no shortcut are left out. The shortcut is turned into text by
        // CommandBuilder::shortcutText, and the command's hint becomes the meaning column.
        if (!row.shortcut.isEmpty())
            rows.append({CommandBuilder::shortcutText(row.shortcut), row.hint});
    }
    // Never empty: with no shortcuts at all, the list still holds the heading row, which prints as
    // a title over no keys.
    return rows;
}

// Chapter 7: how the keyboard moves through fields, lists and check windows, then a single key
// table covering both editors.
ManualChapter keyboard()
{
    // The opening section is untitled, so its two paragraphs follow the chapter heading directly.
    // In Tasti rapidi the two editors' rows are joined into one list, passed as the section's keys
    // member. The table therefore has two heading rows, the sheet editor's first, each followed by
    // that editor's shortcuts.
    return {QStringLiteral("Lavorare con la tastiera"),
        {
            {{}, {}, {},
                {QStringLiteral(
                     "Chi compila molti fogli e schede può lasciare le mani sulla tastiera. "
                     "Nelle caselle il tasto Invio passa alla casella successiva; nei "
                     "calendari la data si può digitare (capitolo sui Fogli di Servizio); negli "
                     "elenchi dei risultati delle ricerche, dell'importazione del conducente e "
                     "dei conducenti in servizio, in ferie e per trasferte la prima voce è "
                     "selezionata all'apertura, le frecce si spostano fra le voci e Invio "
                     "richiama la voce selezionata, come il doppio clic. Nelle finestre di "
                     "controllo (codice fiscale, partita IVA, carta di credito, IBAN) Invio "
                     "preme Controlla; nell'ultima casella della finestra Cambia password "
                     "Invio preme OK quando le tre caselle sono compilate."),
                    QStringLiteral(
                        "Nelle caselle che accettano solo cifre (partita IVA, carta di credito, "
                        "numerazione dei fogli e controlli) gli altri caratteri non entrano, "
                        "nemmeno con i tasti Ctrl, Alt o Alt Gr; Inizio, Fine, le frecce con "
                        "il tasto Maiusc e Ctrl+A spostano il cursore e selezionano.")},
                {}},
            {QStringLiteral("Tasti rapidi"), {}, {},
                {QStringLiteral(
                    "Nelle finestre Gestione Fogli di Servizio e Archivio Conducenti i comandi "
                    "principali hanno un tasto rapido, che fa esattamente quello che fa un clic "
                    "sul pulsante, con le stesse domande e gli stessi messaggi. Fermando il "
                    "puntatore del mouse su un pulsante, il suggerimento ricorda il suo tasto. "
                    "Alt con una lettera non scrive nulla nelle caselle.")},
                {},
                shortcutRows<SheetCommands>(QStringLiteral("Gestione Fogli di Servizio"))
                    + shortcutRows<DriverCommands>(QStringLiteral("Archivio Conducenti"))},
        }};
}

} // namespace

// Builds every chapter afresh on each call, so help topics and command tables are read again each
// time the manual is written.
QList<ManualChapter> chapters()
{
    // The order here is the chapter numbering in the printed text, the contents and the bookmarks;
    // moving an entry renumbers that chapter and all its sections. The keyboard chapter refers to
    // the sheets chapter by name rather than by number, so its wording stays right after a
    // reorder.
    return {introduction(), access(), home(), sheets(), drivers(), searching(), keyboard(),
        exporting(), folder()};
}

} // namespace ManualContent
