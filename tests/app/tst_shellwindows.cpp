#include "app/Contacts.h"
#include "app/FontWarmUp.h"
#include "app/Startup.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmInfo.h"
#include "app/TfrmPassword.h"
#include "app/TfrmSplash.h"
#include "desktop/DesktopOpener.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "desktop/LinkText.h"
#include "desktop/TMisc.h"
#include "desktop/TfrmGuida.h"
#ifdef VELMORA_SERVER_STORE
#include "storage/server/PqLibrary.h"
#endif

#include "checks/TfrmCarta.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "sheets/TfrmCalendario.h"
#include "sheets/TfrmFogliAperti.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include "OpenRecorder.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/types.h>
#endif

namespace {

// The home window with two stand-in editors.
struct Home
{
    Home()
    {
        home.setApps([this] { return &drivers; }, [this] { return &sheets; });
        home.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
    }

    void click(const char *name)
    {
        auto *picture = home.findChild<CommandPicture *>(QLatin1String(name));
        if (!picture)
            qFatal("no %s", name);
        QTest::mouseClick(picture, Qt::LeftButton);
    }

    QMainWindow drivers;
    QMainWindow sheets;
    TfrmAvvio home;
};

template<typename T> T *child(QWidget *window, const char *name)
{
    auto *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s in %s", name, qPrintable(window->objectName()));
    return found;
}

// Clicks the link text or its icon of the modal `window` and checks the colours on the way.
void clickLink(QWidget *window, const char *icon)
{
    auto *link = child<LinkText>(window, "lnkWeb");
    QWidget *target = icon ? child<QWidget>(window, icon) : link;
    QCOMPARE(link->colour(), LinkText::Rest);
    QTest::mousePress(target, Qt::LeftButton);
    QCOMPARE(link->colour(), LinkText::Pressed);
    QTest::mouseRelease(target, Qt::LeftButton);
    QCOMPARE(link->colour(), LinkText::Rest);
}

} // namespace

class TestShellWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openHandsTheDesktopAUrl_data();
    void openHandsTheDesktopAUrl();
    void helpBodyJoinsParagraphs();
    void generalTopicAsWritten();
    void generalTopicParagraphs_data();
    void generalTopicParagraphs();
    void tilesOpenTheEditors_data();
    void tilesOpenTheEditors();
    void companionLinks_data();
    void companionLinks();
    void helpWindowShowsTheGeneralTopicFromTheTop();
    void manualLinkWorksInAFolderWithBlanks();
    void homeContentStaysWhole_data();
    void homeContentStaysWhole();
    void homeClosingEndsTheProgram_data();
    void homeClosingEndsTheProgram();
    void startupShowsOnlyTheLogin();
    void startupGivesTheSheetEditorTheDriverSearch();
    void whatCannotBeOpenedIsSaid_data();
    void whatCannotBeOpenedIsSaid();
    void desktopEntryCommands_data();
    void desktopEntryCommands();
    void spreadsheetsOpenWithTheDefaultApplication();
    void slowDesktopQueryEndsWithItsHelpers();
    void helpTextKeysAndMargin();
    void homeWorksFromTheKeyboard();
    void fixedWindowsAskForNoTitleBarButtons();
};

void TestShellWindows::openHandsTheDesktopAUrl_data()
{
    // %1 stands for a temporary folder where the files exist.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url");
    QTest::newRow("quoted path with blanks") << "\"%1/cartella con spazi/Guida.pdf\""
                                             << "file://%1/cartella con spazi/Guida.pdf";
    QTest::newRow("quoted path with a hash") << "\"%1/Fogli #2/Velmora.xls\""
                                             << "file://%1/Fogli #2/Velmora.xls";
    QTest::newRow("quoted mailto") << "\"mailto:assistenza@velmora.example\""
                                   << "mailto:assistenza@velmora.example";
    QTest::newRow("bare web site") << "www.velmora.example"
                                   << "https://www.velmora.example";
    QTest::newRow("full web address") << "http://velmora.example/a b"
                                      << "http://velmora.example/a%20b";
}

void TestShellWindows::openHandsTheDesktopAUrl()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    TempProgramFolder temp;
    const bool local = url.startsWith("file://");
    if (local)
        target = target.arg(temp.path());
    const QString path = local ? url.mid(7).arg(temp.path()) : QString();
    if (local) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QUrl expected = local ? QUrl::fromLocalFile(path) : QUrl(url);

    Messages::Recorder messages;
    OpenRecorder desktop;
    TMisc::Open(target);
    QCOMPARE(desktop.opened, QList<QUrl> {expected});
    if (local)
        QCOMPARE(desktop.opened.first().toLocalFile(), path);

    // Nothing to open: the desktop is not bothered.
    TMisc::Open(QStringLiteral("\"\""));
    QCOMPARE(desktop.opened.size(), 1);
    QVERIFY(messages.isEmpty());
}

void TestShellWindows::helpBodyJoinsParagraphs()
{
    QCOMPARE((HelpTopic {"T", {"uno", "due", "tre"}}).body(),
        QStringLiteral("uno\r\n\r\ndue\r\n\r\ntre"));
    QCOMPARE((HelpTopic {"T", {"solo"}}).body(), QStringLiteral("solo"));
    QCOMPARE((HelpTopic {"T", {}}).body(), QString());
}

void TestShellWindows::generalTopicAsWritten()
{
    const HelpTopic topic = HelpTopics::general();
    QCOMPARE(topic.title, QStringLiteral("Uno sguardo a Velmora"));
    QCOMPARE(topic.paragraphs.size(), 26);
    for (const QString &paragraph : topic.paragraphs) {
        QVERIFY(!paragraph.contains(u'\n'));
        QCOMPARE(paragraph.trimmed(), paragraph);
    }
}

void TestShellWindows::generalTopicParagraphs_data()
{
    // Every paragraph as the user reads it, so a typo anywhere fails.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1")
        << 0
        << QStringLiteral(
               "Velmora è un software rivolto alle ditte di servizi di noleggio con conducente "
               "che consente di compilare, stampare e archiviare i Fogli di Servizio cartacei "
               "da tenere obbligatoriamente per legge all'interno della vettura. Il programma "
               "è costituito da due app interagenti studiate per archiviare l'anagrafica dei "
               "conducenti e gestire l'emissione dei Fogli di Servizio cartacei. La stampa del "
               "Foglio di "
               "Servizio NCC occupa una pagina in formato A4 e può essere visualizzata in "
               "anteprima.");
    QTest::newRow("2")
        << 1
        << QStringLiteral(
               "L'app Archivio Conducenti è una rubrica elettronica che consente di registrare "
               "i dati personali dei conducenti dei veicoli del proprio parco auto. Ad ogni "
               "conducente si può associare un veicolo della flotta aziendale, indicando il "
               "tipo di mezzo, la marca, il modello, il colore, il tipo di alimentazione e il "
               "numero di targa. I dati essenziali del conducente (cognome e nome e codice "
               "fiscale) unitamente al tipo di veicolo assegnato e al numero di targa potranno "
               "essere importati nei Fogli di Servizio velocizzandone la compilazione.");
    QTest::newRow("3")
        << 2
        << QStringLiteral(
               "Sono presenti vari campi nei quali inserire il cognome e il nome del "
               "conducente, l'indirizzo e la città di residenza, le patenti di guida "
               "possedute, i dati dell'automezzo assegnato, i compensi pattuiti con la ditta "
               "di NCC, i recapiti telefonici di casa, ufficio, cellulare e posta elettronica "
               "certificata, l'indirizzo e-mail, il recapito preferenziale dove il conducente "
               "desidera essere contattato, il codice fiscale, il numero di partita IVA, il "
               "numero di carta di credito con relativa data di scadenza e l'IBAN bancario. "
               "Ogni scheda può essere corredata di eventuali annotazioni.");
    QTest::newRow("4")
        << 3
        << QStringLiteral(
               "Per inserire una nuova scheda in archivio, è sufficiente fare clic sul "
               "pulsante Nuovo, immettere i dati nelle caselle di testo e premere Salva. Si "
               "tenga presente che, per salvare la scheda, occorre compilare obbligatoriamente "
               "i campi riguardanti il nome del conducente, il suo numero di cellulare, la "
               "marca, il modello e la targa del veicolo a lui abbinato.");
    QTest::newRow("5")
        << 4
        << QStringLiteral(
               "Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di "
               "lavoro, apportare le modifiche e premere Salva. Una scheda già registrata può "
               "essere richiamata utilizzando la funzione di ricerca o le frecce di "
               "scorrimento, le quali consentono di visualizzare il record precedente o quello "
               "successivo, oppure di posizionarsi in testa o in coda all'archivio.");
    QTest::newRow("6")
        << 5
        << QStringLiteral(
               "Il pulsante Duplica permette di registrare una nuova scheda partendo dai dati "
               "di un'altra scheda già presente in archivio. Questa funzione è utile se si "
               "vuole abbinare un ulteriore veicolo allo stesso conducente evitando di "
               "riscrivere le informazioni anagrafiche. Per duplicare una scheda, bisogna "
               "innanzitutto visualizzarla usando la funzione di ricerca o le frecce di "
               "scorrimento dei record, premere il pulsante Duplica, modificare i dati del "
               "veicolo abbinato e, infine, fare clic su Salva.");
    QTest::newRow("7")
        << 6
        << QStringLiteral(
               "Appositi pulsanti consentono di controllare la validità del codice fiscale del "
               "conducente, del numero di carta di credito, dell'IBAN bancario e del numero di "
               "partita IVA. Se il numero di partita IVA è esatto, il software indicherà quale "
               "Ufficio provinciale lo ha rilasciato. Il campo \"E-mail\" è affiancato da un "
               "pulsante che permette di lanciare l'applicazione predefinita presente sul "
               "proprio computer per la gestione della posta elettronica compilando in "
               "automatico la casella dell'indirizzo del destinatario.");
    QTest::newRow("8")
        << 7
        << QStringLiteral(
               "Per annotare che il conducente acconsente a lavorare in trasferta, è "
               "sufficiente spuntare la relativa casella. Il pulsante Sì trasferte visualizza "
               "l'elenco di tutte le schede in cui è stato messo il segno di spunta su tale "
               "casella.");
    QTest::newRow("9")
        << 8
        << QStringLiteral(
               "La funzione Allega file permette di abbinare alla scheda di ciascun conducente "
               "fino a tre file da richiamare velocemente con un clic. Tali file potrebbero "
               "contenere, ad esempio, la copia digitale del contratto stipulato dal "
               "conducente con l'azienda di NCC, l'immagine scannerizzata della sua patente di "
               "guida o carta di identità, e così via.");
    QTest::newRow("10")
        << 9
        << QStringLiteral(
               "Il pulsante Trova consente di effettuare ricerche avanzate in archivio "
               "funzionanti anche con chiave parziale, ossia indicando una o più parole "
               "consecutive contenute nei campi di testo. Per ogni ricerca è possibile "
               "utilizzare uno o più filtri contemporaneamente. Ciò consente, ad esempio, di "
               "ottenere l'elenco di tutti i conducenti che possiedono un certo tipo di "
               "patente, oppure di quelli che risiedono in una certa città. I risultati di "
               "ciascuna ricerca possono essere stampati.");
    QTest::newRow("11")
        << 10
        << QStringLiteral(
               "L'utente che si occupa dell'archiviazione delle schede anagrafiche dei "
               "conducenti dovrebbe costantemente aggiornare la situazione delle ferie di "
               "ognuno di essi e, a seconda dei casi, mettere o togliere il segno di spunta "
               "sulla casella In ferie. Nel campo \"Programma ferie\" andrebbe indicata la "
               "durata delle ferie del conducente. Così facendo, l'utente potrà trovare "
               "immediatamente un autista disponibile quando ce ne sarà bisogno. A tal fine, "
               "basta premere il pulsante In servizio per visualizzare l'elenco di tutti i "
               "conducenti che al momento sono al lavoro con le relative annotazioni sul "
               "periodo di disponibilità. Qualora tale elenco risultasse vuoto, potrebbe "
               "essere utile visualizzare la lista degli autisti attualmente in ferie premendo "
               "il pulsante In ferie per verificare nelle annotazioni quando ciascuno di loro "
               "tornerà al lavoro.");
    QTest::newRow("12")
        << 11
        << QStringLiteral(
               "Il pulsante Stampa permette di ottenere su carta le informazioni presenti "
               "nella scheda di ciascun conducente. Il software è anche in grado di esportare "
               "l'intero archivio anagrafico in un file di Excel.");
    QTest::newRow("13")
        << 12
        << QStringLiteral(
               "L'app Gestione Fogli di Servizio permette la compilazione, l'archiviazione e "
               "la stampa dei Fogli di Servizio cartacei da consegnare agli autisti della "
               "propria ditta di NCC quando devono svolgere servizi di noleggio con "
               "conducente. E' importante sottolineare che, come previsto dalla legge, è fatto "
               "obbligo di tenere copia del Foglio di Servizio cartaceo all'interno della "
               "vettura. Il Foglio di Servizio NCC può essere compilato anche solo "
               "parzialmente, stampato e rilasciato dal vettore NCC al conducente all'inizio "
               "del servizio. Il conducente avrà quindi cura di scrivere a penna le "
               "informazioni mancanti negli appositi campi del documento cartaceo durante "
               "l'espletamento del servizio.");
    QTest::newRow("14")
        << 13
        << QStringLiteral(
               "Per creare un nuovo Foglio di Servizio NCC bisogna fare clic sul pulsante "
               "Nuovo, compilare i campi di testo di interesse e premere Salva. In ogni scheda "
               "è possibile indicare i seguenti dati: il numero progressivo attribuito dal "
               "vettore al Foglio di Servizio cartaceo; i dati del vettore NCC unitamente al "
               "logo della ditta; il nominativo e il codice fiscale del conducente; il tipo e "
               "la targa del veicolo utilizzato per l'espletamento del servizio NCC; i dati "
               "del cliente fruitore del servizio; la data, il luogo e i chilometri di "
               "partenza e di arrivo; l'orario di inizio e di fine servizio e la destinazione.");
    QTest::newRow("15")
        << 14
        << QStringLiteral(
               "Quando si preme il pulsante Nuovo, l'app attribuisce al Foglio di Servizio NCC "
               "un numero che tiene conto di quante schede sono già presenti in archivio, "
               "partendo da 1 se l'archivio è vuoto. Se si vuole far partire la numerazione "
               "automatica dei Fogli di Servizio da un numero superiore, è necessario "
               "utilizzare l'apposita funzione accessibile tramite il pulsante contraddistinto "
               "dalla lettera \"N\".");
    QTest::newRow("16")
        << 15
        << QStringLiteral(
               "E' possibile utilizzare il logo personalizzato del vettore NCC da far apparire "
               "nella stampa dei Fogli di Servizio. A tal fine, è sufficiente premere il "
               "pulsante Logo e, nella finestra che appare, importare l'immagine desiderata in "
               "formato Jpeg.");
    QTest::newRow("17")
        << 16
        << QStringLiteral(
               "Le informazioni riguardanti il vettore NCC (che normalmente è sempre lo "
               "stesso) sono salvate in automatico quando si esce dalla schermata di lavoro, "
               "cosicché tali campi di testo appariranno già compilati alla riapertura della "
               "finestra. E' comunque possibile modificare in ogni momento il contenuto dei "
               "campi. Per aggiornare un Foglio di Servizio NCC in archivio, bisogna "
               "visualizzarlo nella finestra di lavoro, apportare le modifiche desiderate e "
               "premere il pulsante Salva.");
    QTest::newRow("18")
        << 17
        << QStringLiteral(
               "La compilazione del Foglio di Servizio NCC è facilitata dalla possibilità di "
               "importare dall'archivio anagrafico il nome e il codice fiscale del conducente "
               "nonché il tipo e la targa del veicolo. Per effettuare l'importazione dei dati, "
               "bisogna utilizzare il pulsante con la freccia rossa posizionato a destra del "
               "campo riservato al conducente.");
    QTest::newRow("19")
        << 18
        << QStringLiteral(
               "Al termine del servizio NCC, quando il conducente avrà riconsegnato al vettore "
               "il Foglio di Servizio cartaceo debitamente compilato, si dovrà provvedere a "
               "inserire nell'app le informazioni scritte a penna per salvarle in formato "
               "digitale.");
    QTest::newRow("20")
        << 19
        << QStringLiteral(
               "La funzione Trova permette di ottenere riepiloghi dei Fogli di Servizio "
               "utilizzando più "
               "criteri di ricerca contemporaneamente. Ad esempio, è possibile ottenere il "
               "riepilogo dei Fogli di Servizio riferiti a un determinato committente, "
               "conducente o veicolo.");
    QTest::newRow("21")
        << 20
        << QStringLiteral(
               "Ogni singolo Foglio di Servizio NCC può essere visualizzato in anteprima o "
               "stampato su una pagina in formato A4, mentre l'intero archivio dei Fogli di "
               "Servizio può essere esportato in un file di Excel.");
    QTest::newRow("22")
        << 21
        << QStringLiteral(
               "Velmora è fortemente integrato con Excel, dal momento che le due app che "
               "compongono il software consentono di esportare i dati nel formato del "
               "programma della Microsoft. A tal fine, è sufficiente che nel proprio PC sia "
               "installata una qualsiasi applicazione per la gestione dei file in formato XLS "
               "(ad esempio, Open Office, Libre Office o Microsoft Office).");
    QTest::newRow("23")
        << 22
        << QStringLiteral(
               "Il software può essere usato anche in una rete locale se si ha necessità di "
               "condividere gli archivi fra più postazioni di lavoro.");
    QTest::newRow("24")
        << 23
        << QStringLiteral(
               "Velmora può essere utilizzato anche su chiavetta USB. A tal fine, basta "
               "copiare la cartella del programma su pen-drive e fare doppio clic sull'icona "
               "dell'applicazione per eseguirla. La copia della cartella su dispositivo "
               "esterno è anche il metodo più veloce per effettuare il backup di tutti gli "
               "archivi.");
    QTest::newRow("25")
        << 24
        << QStringLiteral(
               "L'accesso al software è protetto da una password aggiornabile dall'utente che "
               "può essere cambiata tutte le volte che si desidera. Per il primo accesso al "
               "programma, bisogna utilizzare la parola chiave \"portaledigiano\" (scritta senza "
               "le virgolette).");
    QTest::newRow("26")
        << 25
        << QStringLiteral(
               "Velmora è quindi il programma ideale per le ditte di noleggio con conducente "
               "che vogliono gestire in modo professionale l'emissione dei Fogli di Servizio "
               "cartacei e l'anagrafica dei propri autisti. L'utente resterà piacevolmente "
               "sorpreso nel constatare come il software richieda tempi di apprendimento "
               "praticamente nulli.");
}

void TestShellWindows::generalTopicParagraphs()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    const HelpTopic topic = HelpTopics::general();
    QCOMPARE(topic.paragraphs.size(), 26);
    QCOMPARE(topic.paragraphs[index], expected);
}

void TestShellWindows::tilesOpenTheEditors_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("drivers");
    QTest::newRow("driver picture") << QByteArray("imgApp01") << true;
    QTest::newRow("driver button") << QByteArray("btnApp01") << true;
    QTest::newRow("sheet picture") << QByteArray("imgApp02") << false;
    QTest::newRow("sheet button") << QByteArray("btnApp02") << false;
}

void TestShellWindows::tilesOpenTheEditors()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, drivers);
    Home home;
    home.click(command.constData());
    QMainWindow &opened = drivers ? home.drivers : home.sheets;
    QMainWindow &other = drivers ? home.sheets : home.drivers;
    QVERIFY(opened.isVisible());
    QVERIFY(opened.isMaximized());
    QVERIFY(!other.isVisible());
    QVERIFY(!home.home.isVisible());

    // Leaving the editor brings the home window back as it was.
    opened.hide();
    home.home.show();
    QVERIFY(home.home.isMaximized());
}

void TestShellWindows::companionLinks_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QUrl>("url");

    const QUrl mail("mailto:assistenza@velmora.example");
    const QUrl site("https://www.velmora.example");
    QTest::newRow("info, link") << QByteArray("imgInfo") << "TfrmInfo"
                                << " Informazioni su Velmora" << Contacts::SupportEmail
                                << QByteArray() << mail;
    QTest::newRow("info, envelope")
        << QByteArray("imgInfo") << "TfrmInfo"
        << " Informazioni su Velmora" << Contacts::SupportEmail << QByteArray("imgEmail") << mail;
    QTest::newRow("credits, link") << QByteArray("imgCopyright") << "TfrmSplash"
                                   << " Velmora - realizzato dal Progetto Velmora"
                                   << Contacts::WebSite << QByteArray() << site;
    QTest::newRow("credits, globe") << QByteArray("imgCopyright") << "TfrmSplash"
                                    << " Velmora - realizzato dal Progetto Velmora"
                                    << Contacts::WebSite << QByteArray("imgWeb") << site;
}

void TestShellWindows::companionLinks()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, linkText);
    QFETCH(QByteArray, icon);
    QFETCH(QUrl, url);

    OpenRecorder desktop;
    Home home;
    bool seen = false;
    whenModalOpens([&](QWidget *modal) {
        seen = true;
        QCOMPARE(modal->objectName(), window);
        QCOMPARE(modal->parentWidget(), &home.home);
        QCOMPARE(modal->windowTitle(), caption);
        QVERIFY(!(modal->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(child<QLabel>(modal, "lnkWeb")->text(), linkText);
        clickLink(modal, icon.isEmpty() ? nullptr : icon.constData());
        QTest::mouseClick(child<QPushButton>(modal, "btnChiudi"), Qt::LeftButton);
    });
    home.click(command.constData());
    QVERIFY(seen);
    QCOMPARE(desktop.opened, QList<QUrl> {url});
    // The window was destroyed on closing.
    QVERIFY(!home.home.findChild<QDialog *>());

    // The web site strip of the home window opens the same site as the credits.
    desktop.opened.clear();
    home.click("imgSito");
    QCOMPARE(desktop.opened, QList<QUrl> {QUrl("https://www.velmora.example")});
}

void TestShellWindows::helpWindowShowsTheGeneralTopicFromTheTop()
{
    OpenRecorder desktop;
    Home home;
    const HelpTopic general = HelpTopics::general();
    for (int opening = 0; opening < 2; ++opening) {
        bool seen = false;
        whenModalOpens([&](QWidget *modal) {
            seen = true;
            QCOMPARE(modal->objectName(), QStringLiteral("TfrmGuida"));
            QCOMPARE(modal->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
            QCOMPARE(modal->size(), QSize(670, 572));
            QCOMPARE(child<QLabel>(modal, "lblTitolo")->text(), general.title);
            auto *text = child<QPlainTextEdit>(modal, "txtGuida");
            QVERIFY(text->isReadOnly());
            QCOMPARE(text->toPlainText(), general.paragraphs.join("\n\n"));
            // Where the previous opening was left does not matter: a new window.
            QCOMPARE(text->verticalScrollBar()->value(), 0);
            text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
            QTest::mouseClick(child<QPushButton>(modal, "btnChiudi"), Qt::LeftButton);
        });
        home.click("imgGuida");
        QVERIFY(seen);
    }
    QVERIFY(desktop.opened.isEmpty());
}

void TestShellWindows::manualLinkWorksInAFolderWithBlanks()
{
    TempProgramFolder temp;
    const QString folder = temp.filePath(QStringLiteral("Programmi NCC/Velmora"));
    const ProgramFolderAt withBlanks(folder);
    QVERIFY(QDir().mkpath(folder));
    QFile manualFile(folder + QStringLiteral("/Guida.pdf"));
    QVERIFY(manualFile.open(QIODevice::WriteOnly));
    manualFile.close();
    OpenRecorder desktop;
    QWidget owner;
    for (const char *icon : {"imgPDF", static_cast<const char *>(nullptr)}) {
        whenModalOpens([&](QWidget *modal) {
            QCOMPARE(child<QLabel>(modal, "lnkWeb")->text(),
                QStringLiteral("Visualizza guida in formato PDF"));
            clickLink(modal, icon);
            QTest::mouseClick(child<QPushButton>(modal, "btnChiudi"), Qt::LeftButton);
        });
        showHelp(&owner, {QStringLiteral("Titolo"), {QStringLiteral("Testo.")}});
    }
    const QUrl manual = QUrl::fromLocalFile(folder + QStringLiteral("/Guida.pdf"));
    QCOMPARE(desktop.opened, (QList<QUrl> {manual, manual}));
    QCOMPARE(desktop.opened.first().toLocalFile(), folder + QStringLiteral("/Guida.pdf"));
}

void TestShellWindows::homeContentStaysWhole_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("large screen") << QSize(1920, 1050);
    QTest::newRow("design size") << QSize(1016, 713);
    QTest::newRow("laptop with task bar") << QSize(1366, 660);
    QTest::newRow("small window") << QSize(700, 500);
}

void TestShellWindows::homeContentStaysWhole()
{
    QFETCH(QSize, window);
    TfrmAvvio home;
    home.resize(window);
    home.show();
    const QRect inside(QPoint(0, 0), window);
    QRect content;
    const auto pictures = home.findChildren<QWidget *>();
    QVERIFY(pictures.size() >= 12);
    for (QWidget *picture : pictures) {
        QVERIFY2(inside.contains(picture->geometry()), qPrintable(picture->objectName()));
        content |= picture->geometry();
    }
    // Centred, and never larger than designed.
    QVERIFY(qAbs(content.center().x() - inside.center().x()) <= 2);
    QVERIFY(home.findChild<QWidget *>("imgApp01")->width() <= 400);
    if (window.width() >= 1016 && window.height() >= 713)
        QCOMPARE(home.findChild<QWidget *>("imgApp01")->size(), QSize(400, 300));
}

void TestShellWindows::homeClosingEndsTheProgram_data()
{
    QTest::addColumn<bool>("exitPicture");
    QTest::newRow("exit picture") << true;
    QTest::newRow("window closed") << false;
}

void TestShellWindows::homeClosingEndsTheProgram()
{
    QFETCH(bool, exitPicture);
    Home home;
    QTimer::singleShot(0, [&] {
        if (exitPicture)
            home.click("imgEsci");
        else
            home.home.close();
    });
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    const int result = QCoreApplication::exec();
    safety.stop();
    QCOMPARE(result, 0);
}

void TestShellWindows::startupShowsOnlyTheLogin()
{
    TempProgramFolder folder;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Startup startup(*qApp);

    // Nothing but the login is made before it is needed: the other windows cost start-up
    // time and memory for a user who has not logged in yet.
    QStringList made;
    for (QWidget *window : QApplication::topLevelWidgets())
        made.append(window->objectName());
    QVERIFY2(!made.contains(QStringLiteral("TfrmAvvio")), qPrintable(made.join(u' ')));
    QVERIFY(!made.contains(QStringLiteral("TfrmAnagrafica")));
    QVERIFY(!made.contains(QStringLiteral("TfrmFogli_Servizio")));
    QVERIFY(!made.contains(QStringLiteral("TfrmCambiaPassword")));

    QVERIFY(startup.login() && startup.home() && startup.changePassword()
        && startup.driverRegistry() && startup.serviceSheets());
    QList<QWidget *> visible;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            visible.append(window);
    QCOMPARE(visible, QList<QWidget *> {startup.login()});
    QCOMPARE(startup.login()->windowTitle(), QStringLiteral(" Velmora - Autenticazione"));
    QCOMPARE(startup.login()->size(), QSize(388, 405));

    // Whatever the system says, decimals are written with a comma for the whole process.
    QCOMPARE(QLocale().toString(12.5, 'f', 1), QStringLiteral("12,5"));

#ifdef Q_OS_LINUX
    // The font configuration is read ahead on the second core (a build that left it out
    // once made the login wait 8 ms for it).
    QVERIFY(FontWarmUp::readsAhead());
#endif

#ifdef VELMORA_SERVER_STORE
    // A firm on the files never loads libpq, nor the libraries it brings with it.
    if (!TestServer::inUse()) {
        QVERIFY(!PqLibrary::isLoaded());
#ifdef Q_OS_LINUX
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libpq.so"));
#endif
    }
#endif
}

void TestShellWindows::startupGivesTheSheetEditorTheDriverSearch()
{
    // The sheet editor cannot make the driver search itself: only the start-up joins them.
    TempProgramFolder folder;
    Messages::Recorder messages;
    Startup startup(*qApp);
    TfrmFogli_Servizio *editor = startup.serviceSheets();
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QString opened;
    QString marker;
    whenModalOpens([&](QWidget *modal) {
        opened = modal->objectName();
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("lblMemory")))
            marker = label->text();
        static_cast<QDialog *>(modal)->reject();
    });
    auto *picture = editor->findChild<QAbstractButton *>(QStringLiteral("impConducente"));
    QVERIFY(picture);
    picture->click();
    QCOMPARE(opened, QStringLiteral("TfrmTrovaAnagrafica"));
    QCOMPARE(marker, QStringLiteral("fogli"));
    editor->hide();
    QVERIFY(messages.isEmpty());
}

void TestShellWindows::whatCannotBeOpenedIsSaid_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("desktopCan");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing manual") << "\"/tmp/nessuna cartella/Guida.pdf\"" << true
                                    << "Impossibile aprire il file \""
            + QDir::toNativeSeparators("/tmp/nessuna cartella/Guida.pdf") + "\": non esiste.";
    QTest::newRow("no mail program")
        << "\"mailto:mario@esempio.it\"" << false
        << "Nessun programma disponibile per aprire un nuovo messaggio di posta elettronica per "
           "mario@esempio.it.\n\nInstallare e configurare un programma di posta elettronica.";
    QTest::newRow("no browser")
        << "www.velmora.example" << false
        << "Nessun programma disponibile per aprire il sito web https://www.velmora.example."
           "\n\nInstallare un browser web.";
    QTest::newRow("opened") << "www.velmora.example" << true << QString();
}

void TestShellWindows::whatCannotBeOpenedIsSaid()
{
    QFETCH(QString, target);
    QFETCH(bool, desktopCan);
    QFETCH(QString, message);
    Messages::Recorder messages;
    QList<QUrl> handed;
    {
        const ReplacedSeam<&TMisc::setOpener> desktop([&](const QUrl &url) {
            handed.append(url);
            return desktopCan;
        });
        TMisc::Open(target);
    }

    if (message.isEmpty()) {
        QVERIFY(messages.isEmpty());
        QCOMPARE(handed.size(), 1);
        return;
    }
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(messages.last().text, message);
    // A file that is not there is never handed on.
    QCOMPARE(handed.isEmpty(), target.contains("Guida.pdf"));

    // A failure the desktop finds later reads the same way.
    messages.clear();
    TMisc::reportFailure(QUrl("mailto:"), TMisc::Failure::ProgramFailed);
    QCOMPARE(messages.last().text,
        QStringLiteral("Nessun programma è riuscito ad aprire un nuovo messaggio di posta "
                       "elettronica.\n\nInstallare e configurare un programma di posta "
                       "elettronica."));
}

void TestShellWindows::helpTextKeysAndMargin()
{
    QWidget owner;
    HelpTopic topic {QStringLiteral("Titolo"), {}};
    for (int i = 0; i < 40; ++i)
        topic.paragraphs.append(
            QStringLiteral("Paragrafo lungo abbastanza da andare a capo. ").repeated(3));
    whenModalOpens([&](QWidget *modal) {
        auto *text = child<QPlainTextEdit>(modal, "txtGuida");
        QVERIFY(text->document()->documentMargin() >= 8);
        QScrollBar *bar = text->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        QTest::mouseClick(child<QPushButton>(modal, "btnChiudi"), Qt::LeftButton);
    });
    showHelp(&owner, topic);
}

void TestShellWindows::homeWorksFromTheKeyboard()
{
    Home home;
    home.home.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&home.home));
    // The first app has the keyboard, unmarked until the keyboard is used; Tab walks the
    // pictures in reading order.
    auto *first = child<CommandPicture>(&home.home, "imgApp01");
    QCOMPARE(QApplication::focusWidget(), first);
    const QImage unmarked = first->grab().toImage();
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), first);
    QVERIFY(first->grab().toImage() != unmarked);
    QStringList walked;
    for (int i = 0; i < 13; ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        walked.append(focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(walked,
        (QStringList {"imgApp01", "btnApp01", "imgApp02", "btnApp02", "imgCopyright", "imgSito",
            "imgDisponibilita", "imgEsci", "imgInfo", "cmdRiepilogoMese", "imgServer", "imgCopie",
            "imgGuida"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imgApp01"));

    // A mouse click takes no focus, so the pictures look as they did.
    auto *sheets = child<CommandPicture>(&home.home, "btnApp02");
    QCOMPARE(sheets->focusPolicy(), Qt::TabFocus);

    QTest::keyClick(sheets, Qt::Key_Return);
    QVERIFY(home.sheets.isVisible());
    QVERIFY(!home.home.isVisible());
    home.sheets.hide();
    home.home.show();
    QTest::keyClick(child<CommandPicture>(&home.home, "imgApp01"), Qt::Key_Space);
    QVERIFY(home.drivers.isVisible());
}

void TestShellWindows::fixedWindowsAskForNoTitleBarButtons()
{
    // A title and nothing else: window managers that honour the hints draw no buttons.
    // (Openbox draws its buttons whatever a window asks; they close or cancel as the
    // window's own Chiudi or Annulla would.)
    TempProgramFolder folder;
    QWidget owner;
    TfrmPassword login;
    TfrmCambiaPassword change(&login);
    TfrmGuida help(&owner);
    TfrmInfo info(&owner);
    TfrmSplash credits(&owner);
    TfrmFogliAperti numbering(&owner);
    TfrmCalendario picker(nullptr, &owner);
    TfrmCodFisc codFisc(&owner);
    TfrmPartitaIva partitaIva(&owner);
    TfrmCarta carta(&owner);
    TfrmIban iban(&owner);
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    for (QWidget *window : std::initializer_list<QWidget *> {&login, &change, &help, &info,
             &credits, &numbering, &picker, &codFisc, &partitaIva, &carta, &iban}) {
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY2(flags & Qt::CustomizeWindowHint, qPrintable(window->objectName()));
        QVERIFY2(flags & Qt::WindowTitleHint, qPrintable(window->objectName()));
        QVERIFY2(!(flags & buttons), qPrintable(window->objectName()));
        window->show();
        QCOMPARE(window->minimumSize(), window->maximumSize());
        window->hide();
    }
}

void TestShellWindows::desktopEntryCommands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("command");
    const QString head = QStringLiteral("[Desktop Entry]\nType=Application\nName=Calc\n");
    QTest::newRow("file list code") << head + "Exec=libreoffice --calc %U\n"
                                    << QStringList {"libreoffice", "--calc", "/d/Velmora.xls"};
    QTest::newRow("quoted program with a blank")
        << head + "Exec=\"/opt/Office Suite/calc\" -o %f\n"
        << QStringList {"/opt/Office Suite/calc", "-o", "/d/Velmora.xls"};
    QTest::newRow("escapes inside quotes") << head + "Exec=calc \"a\\\\\"b\" %u\n"
                                           << QStringList {"calc", "a\"b", "/d/Velmora.xls"};
    QTest::newRow("other codes dropped, percent kept")
        << head + "Exec=calc %i %c --ratio=50%% %k %F\n"
        << QStringList {"calc", "--ratio=50%", "/d/Velmora.xls"};
    QTest::newRow("code inside a word") << head + "Exec=calc --file=%f\n"
                                        << QStringList {"calc", "--file=/d/Velmora.xls"};
    QTest::newRow("no file code: the file goes last") << head + "Exec=gnumeric\n"
                                                      << QStringList {"gnumeric", "/d/Velmora.xls"};
    QTest::newRow("Exec of another group ignored")
        << head + "Exec=calc %U\n[Desktop Action New]\nExec=calc --new\n"
        << QStringList {"calc", "/d/Velmora.xls"};
    QTest::newRow("hidden entry") << head + "Hidden=true\nExec=calc %U\n" << QStringList();
    QTest::newRow("no Exec") << head + "DBusActivatable=true\n" << QStringList();
}

void TestShellWindows::desktopEntryCommands()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, command);
    QCOMPARE(DesktopOpener::commandFor(entry, QStringLiteral("/d/Velmora.xls")), command);
}

void TestShellWindows::spreadsheetsOpenWithTheDefaultApplication()
{
#ifdef Q_OS_WIN
    QSKIP("Desktop entries are the Linux desktop's; Windows' shell opens by the extension");
#endif
    // A desktop of our own: its applications folder holds one spreadsheet program's entry,
    // and nothing is ever started.
    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("applications/prova"));
    const auto writeEntry = [&](const QString &name, const QByteArray &exec) {
        QFile file(data.filePath(QStringLiteral("applications/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Foglio\nExec=" + exec + "\n");
    };
    writeEntry(QStringLiteral("velmora-prova-calc.desktop"), "/opt/prova/calc --calc %U");
    writeEntry(QStringLiteral("prova/foglio.desktop"), "/opt/prova/foglio %f");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));

    struct Case
    {
        const char *file;
        QString defaultId; // what the desktop answers for the spreadsheet type
        bool starts; // whether the program starts
        QStringList started; // expected command; empty: nothing started
        bool generic; // whether the generic opener gets the file
    };
    const QString xls = QStringLiteral("/archivio/Velmora.xls");
    const QList<Case> cases = {
        {"/archivio/Velmora.xls", "velmora-prova-calc.desktop", true,
            {"/opt/prova/calc", "--calc", xls}, false},
        {"/archivio/Velmora.xls", "prova-foglio.desktop", true, {"/opt/prova/foglio", xls}, false},
        {"/archivio/Velmora.xls", "", true, {}, true},
        {"/archivio/Velmora.xls", "assente.desktop", true, {}, true},
        {"/archivio/Velmora.xls", "velmora-prova-calc.desktop", false,
            {"/opt/prova/calc", "--calc", xls}, true},
        {"/archivio/Guida.pdf", "velmora-prova-calc.desktop", true, {}, true},
    };
    for (const Case &c : cases) {
        QStringList askedTypes;
        QStringList started;
        QList<QUrl> generic;
        const DesktopOpener::Desktop desktop {[&](const QString &type) {
                                                  askedTypes.append(type);
                                                  return c.defaultId;
                                              },
            [&](const QStringList &command) {
                started = command;
                return c.starts;
            },
            [&](const QUrl &url) {
                generic.append(url);
                return true;
            }};
        const QUrl url = QUrl::fromLocalFile(QString::fromLatin1(c.file));
        QVERIFY(DesktopOpener::openOnLinux(url, desktop));
        const bool spreadsheet = QString::fromLatin1(c.file).endsWith(QStringLiteral(".xls"));
        QCOMPARE(askedTypes,
            spreadsheet ? QStringList {QStringLiteral("application/vnd.ms-excel")} : QStringList());
        QCOMPARE(started, c.started);
        QCOMPARE(generic, c.generic ? QList<QUrl> {url} : QList<QUrl>());
    }
    if (previous.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

#ifdef Q_OS_UNIX
namespace {

// True while the process runs; a zombie waiting for its parent has ended.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}

qint64 pidIn(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

} // namespace
#endif

void TestShellWindows::slowDesktopQueryEndsWithItsHelpers()
{
#if !defined(Q_OS_UNIX)
    QSKIP("xdg-mime is the Linux desktop's; Windows' shell opens by the extension");
#else
    if (!QFile::exists(QStringLiteral("/proc/self/stat")))
        QSKIP("No /proc to tell whether a process runs");
    // An xdg-mime that never answers: it waits on a child of its own, as the real script
    // waits on a grep reading a pipe among the desktop entries.
    QTemporaryDir bin;
    const QString script = bin.filePath(QStringLiteral("xdg-mime"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray childFile = QFile::encodeName(bin.filePath(QStringLiteral("child")));
        const QByteArray helperFile = QFile::encodeName(bin.filePath(QStringLiteral("helper")));
        file.write("#!/bin/sh\nsleep 60 &\necho $! > '" + childFile + "'\necho $$ > '" + helperFile
            + "'\nwait\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    QElapsedTimer clock;
    clock.start();
    const QString answer
        = DesktopOpener::queryDefaultApplication(QStringLiteral("application/vnd.ms-excel"), 1000);
    qputenv("PATH", path);
    QVERIFY(answer.isEmpty());
    QVERIFY(clock.elapsed() < 4000);

    const qint64 helper = pidIn(bin.filePath(QStringLiteral("helper")));
    const qint64 child = pidIn(bin.filePath(QStringLiteral("child")));
    QVERIFY(helper > 0 && child > 0);
    // Nothing of ours may outlive the test, whatever it finds.
    const auto cleanUp = qScopeGuard([&] {
        for (qint64 pid : {child, helper})
            if (running(pid))
                ::kill(pid_t(pid), SIGKILL);
    });
    // A killed process takes a moment to be gone; one left behind sleeps on for a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!running(helper), 3000);
    QTRY_VERIFY2_WITH_TIMEOUT(!running(child), "the helper's child was left running", 3000);
#endif
}

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
