// The three availability lists: who each lists by the stored flags, their lines, and the
// windows built on showing, with Trova and the hand-over to the driver editor.

#include "DriverTestSupport.h"

#include "drivers/DriverSearch.h"
#include "drivers/DriverSummary.h"
#include "drivers/TfrmFerie.h"
#include "drivers/TfrmServizio.h"
#include "drivers/TfrmTrasferte.h"
#include "drivers/TfrmTrovaAnagrafica.h"
#include "ui/Dialogs.h"
#include "ui/ResultList.h"

#include <QDir>
#include <QPrinter>

using Kind = DriverSummary::Kind;

namespace {

// Fixed phone, car, plate, programme and note for every card. The flags are left to
// storeWithFlags, which writes them as raw bytes.
TRecConducente card(const QString &name)
{
    TRecConducente r;
    r.Conducente = name;
    r.TelCel = QStringLiteral("333 1234567");
    r.Marca = QStringLiteral("Fiat");
    r.Modello = QStringLiteral("Tipo");
    r.Targa = QStringLiteral("AB123CD");
    r.Programma = QStringLiteral("Ferie dal 01/08 al 20/08");
    r.Note = QStringLiteral("Solo mattine");
    return r;
}

// Writes the cards, then the raw flag bytes, so flags other programs may write are covered.
void storeWithFlags(const QList<std::tuple<QString, QByteArray, QByteArray>> &cards)
{
    // Where the two flag fields sit inside an encoded record.
    const TextField::Slot ferie = TRecConducente::slot(&TRecConducente::Ferie);
    const TextField::Slot trasferte = TRecConducente::slot(&TRecConducente::Trasferte);
    QList<QByteArray> records;
    for (const auto &[name, ferieBytes, trasferteBytes] : cards) {
        QByteArray bytes = card(name).encode();
        // Each flag value overwrites exactly its own length at the field's offset, so the record
        // keeps its size. The one-byte Empty changes only the field's first byte.
        bytes.replace(ferie.offset, ferieBytes.size(), ferieBytes);
        bytes.replace(trasferte.offset, trasferteBytes.size(), trasferteBytes);
        records.append(bytes);
    }
    // Writes the records as they are into the driver archive file, so values encode() would never
    // produce can be stored.
    storeRawRecords(TRecConducente::FileName, TRecConducente::Size, records);
}

QStringList names(const QStringList &lines)
{
    QStringList result;
    // Everything before the first "  Cel." is the name, however wide the name column has grown,
    // because the phone column starts with that marker in each line format these tests check.
    for (const QString &line : lines)
        result.append(line.section(QStringLiteral("  Cel."), 0, 0).trimmed());
    return result;
}

// Builds the chosen summary's lines from the archive and keeps only the names.
QStringList listed(Kind kind)
{
    QStringList lines;
    DriverSummary::build(kind, lines);
    return names(lines);
}

// Raw flag values written over the fields; Empty is a single zero byte. Which lists each one puts
// a card in is shown by flagsDecideTheLists, not by the names.
const QByteArray Si("\x02S\xEC", 3);
const QByteArray No("\x02No", 3);
const QByteArray SiCapitals("\x02SI", 3);
const QByteArray Empty("\x00", 1);
const QByteArray SiWithBlank("\x02\xEC ", 3); // "ì " : neither

} // namespace

class TestDriverSummaries : public QObject
{
    Q_OBJECT

private slots:
    void flagsDecideTheLists();
    void holidayLineAndTripsLine();
    void longPhoneStandsWhole();
    void windowsListOnShowing_data();
    void windowsListOnShowing();
    void doubleClickShowsTheLaterCardWithTheSameLine();
    void enterOpensTheSelectedLine_data();
    void enterOpensTheSelectedLine();
    void emptyArchiveListsNothingAndTrovaSaysSo();
    void archiveFailureLeavesTheWindowOpenAndQuiet();
    void editorCommandsOpenTheirWindows();
    void stampaPrintsUnderEachWindowsTitle();
};

void TestDriverSummaries::flagsDecideTheLists()
{
    TempProgramFolder folder;
    storeWithFlags({
        {"Ferie Si Trasferte Si", Si, Si},
        {"Ferie No Trasferte No", No, No},
        {"Ferie SI maiuscole", SiCapitals, No},
        {"Ferie vuoto Trasferte Si", Empty, Si},
        {"Ferie strano", SiWithBlank, SiCapitals},
    });
    // Together with windowsListOnShowing, this pins the rules. In service follows Ferie holding
    // No, on holiday Ferie holding Si, and trips Trasferte holding Si, whatever the other flag
    // says. The capitalised, blank-padded and empty values count as neither, so those cards fall
    // out of the lists that need them.
    QCOMPARE(listed(Kind::InService), QStringList {"Ferie No Trasferte No"});
    QCOMPARE(listed(Kind::OnHoliday), QStringList {"Ferie Si Trasferte Si"});
    QCOMPARE(
        listed(Kind::Trips), (QStringList {"Ferie Si Trasferte Si", "Ferie vuoto Trasferte Si"}));
}

void TestDriverSummaries::holidayLineAndTripsLine()
{
    TRecConducente r = card(QStringLiteral("Bartolomeo Alessandro di Montefeltro"));
    r.Marca = QStringLiteral("Mercedes-Benz");
    r.Modello = QStringLiteral("Classe E 220 d");
    // The holiday line ends with the programme where the search line ends with the note; the other
    // columns match.
    QCOMPARE(DriverSummary::holidayLine(r),
        QStringLiteral("Bartolomeo Alessandro di Montefeltro  Cel. 333 1234567     "
                       "Mercedes-Benz Classe E 220 d  Targa: AB123CD       "
                       "Ferie dal 01/08 al 20/08"));
    const QByteArray stored = r.encode();
    // The line read from stored bytes equals the card's line. The trips list uses exactly the
    // driver search's line.
    QCOMPARE(
        DriverSummary::line(Kind::OnHoliday, stored.constData()), DriverSummary::holidayLine(r));
    QCOMPARE(DriverSummary::line(Kind::Trips, stored.constData()), DriverSearch::line(r));
    QVERIFY(
        DriverSearch::line(r).startsWith(QStringLiteral("Bartolomeo Alessandro di Montefeltro  ")));

    // Where a printed line goes on when it is too long: the free last column of each format.
    r.Conducente = QStringLiteral("Rossi Anna");
    r.Modello = QStringLiteral("Classe E");
    r.Note = QStringLiteral("Solo aeroporti");
    const QByteArray noted = r.encode();
    // lastColumn gives where the free last column starts. Holiday and in-service lines end in the
    // programme, the search line in the note, and the trips line starts that column where the
    // search does.
    QCOMPARE(DriverSummary::line(Kind::OnHoliday, noted.constData())
                 .mid(DriverSummary::lastColumn(Kind::OnHoliday)),
        r.Programma);
    QCOMPARE(DriverSummary::line(Kind::InService, noted.constData())
                 .mid(DriverSummary::lastColumn(Kind::InService)),
        r.Programma);
    QCOMPARE(DriverSearch::line(r).mid(DriverSearch::lastColumn()), r.Note);
    QCOMPARE(DriverSummary::lastColumn(Kind::Trips), DriverSearch::lastColumn());
}

// A 15-character phone stands whole in every list, its column as wide as it for every line,
// and the line leads to its own card: cut, it would equal the line of a later card whose
// phone is the same number less its last digit.
void TestDriverSummaries::longPhoneStandsWhole()
{
    EditorFixture f;
    const QString longPhone = QStringLiteral("+39 333 4412907");
    QCOMPARE(longPhone.size(), 15);
    const TextField::Slot ferie = TRecConducente::slot(&TRecConducente::Ferie);
    const TextField::Slot trasferte = TRecConducente::slot(&TRecConducente::Trasferte);
    QList<QByteArray> records;
    // The long phone is stored first. The same name with the phone one digit shorter is third.
    // Ferie No and Trasferte Si put all three cards in the in-service list, the trips list and an
    // unfiltered search.
    for (const auto &[name, phone] : QList<std::pair<QString, QString>> {{"Rossi Anna", longPhone},
             {"Bianchi Luca", "333 1234567"}, {"Rossi Anna", longPhone.chopped(1)}}) {
        TRecConducente r = card(name);
        r.TelCel = phone;
        QByteArray bytes = r.encode();
        bytes.replace(ferie.offset, No.size(), No);
        bytes.replace(trasferte.offset, Si.size(), Si);
        records.append(bytes);
    }
    storeRawRecords(TRecConducente::FileName, TRecConducente::Size, records);
    QVERIFY(f.showActive());

    // The same checks run for the in-service list, the trips list and the search with empty
    // criteria.
    for (int which = 0; which < 3; ++which) {
        std::unique_ptr<ListWindow> window;
        if (which == 0)
            window = std::make_unique<TfrmServizio>(&f.editor);
        else if (which == 1)
            window = std::make_unique<TfrmTrasferte>(&f.editor);
        else
            window = std::make_unique<TfrmTrovaAnagrafica>(&f.editor);
        window->show();
        if (auto *search = qobject_cast<TfrmTrovaAnagrafica *>(window.get()))
            search->btnCercaClick();
        ResultList *list = window->results()->list();
        const QStringList lines = list->lines();
        QCOMPARE(lines.size(), 3);
        int withLongPhone = -1;
        for (int i = 0; i < lines.size(); ++i) {
            // The car column starts at the same place on every line, so the phone column widens
            // for all lines, not just the long one.
            QCOMPARE(lines[i].indexOf(QStringLiteral("Fiat Tipo")),
                lines[0].indexOf(QStringLiteral("Fiat Tipo")));
            if (lines[i].contains(longPhone + QStringLiteral("  ")))
                withLongPhone = i;
        }
        QVERIFY2(withLongPhone >= 0, qPrintable(lines.join(u'\n')));
        // Shown whole on screen: the list is as wide as its widest line.
        QVERIFY(list->visualRect(list->model()->index(withLongPhone, 0)).width()
            >= list->fontMetrics().horizontalAdvance(lines[withLongPhone]));
        list->selectRow(withLongPhone);
        window->lstRecordsDblClick();
        QVERIFY(!window->isVisible());
        QCOMPARE(f.box(QStringLiteral("txtTelCel"))->text(), longPhone);
        // Position 1 is the long-phone card. A cut line would have led to the card at 3.
        QCOMPARE(f.position(), QStringLiteral("1"));
        // Clears the editor's position so the next pass does not start from the card just opened.
        f.editor.records().setPosition(std::nullopt);
    }
}

void TestDriverSummaries::windowsListOnShowing_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("expected");
    // Captions begin with a blank. Lists sort with case ignored: rossi anna comes before Verdi
    // Ugo, although a plain character order would put V first.
    QTest::newRow("in service") << 0 << " Riepilogo conducenti in servizio"
                                << QStringList {"Bianchi Luca", "rossi anna"};
    QTest::newRow("on holiday") << 1 << " Riepilogo conducenti in ferie"
                                << QStringList {"Verdi Ugo"};
    QTest::newRow("trips") << 2 << " Riepilogo conducenti disponibili per trasferte"
                           << QStringList {"rossi anna", "Verdi Ugo"};
}

void TestDriverSummaries::windowsListOnShowing()
{
    QFETCH(int, which);
    QFETCH(QString, caption);
    QFETCH(QStringList, expected);
    EditorFixture f;
    storeWithFlags({
        {"Verdi Ugo", Si, Si},
        {"rossi anna", No, Si},
        {"Bianchi Luca", No, No},
    });
    std::unique_ptr<ListWindow> window;
    if (which == 0)
        window = std::make_unique<TfrmServizio>(&f.editor);
    else if (which == 1)
        window = std::make_unique<TfrmFerie>(&f.editor);
    else
        window = std::make_unique<TfrmTrasferte>(&f.editor);
    QCOMPARE(window->windowTitle(), caption);
    // Text left in the find box is cleared when the window is shown.
    window->results()->findBox()->setText(QStringLiteral("left from before"));
    window->show();
    QCOMPARE(names(window->results()->list()->lines()), expected);
    // The first line is selected, so Enter opens it.
    QCOMPARE(window->results()->list()->selectedRow(), expected.isEmpty() ? -1 : 0);
    QCOMPARE(window->results()->findBox()->text(), QString());
    QVERIFY(!window->results()->countLabel()->isVisible());
    // Closing the window also empties its list.
    window->btnChiudiClick();
    QCOMPARE(window->results()->list()->count(), 0);
}

void TestDriverSummaries::doubleClickShowsTheLaterCardWithTheSameLine()
{
    // The later card is on holiday, so the in-service list does not show it, yet its line
    // is the same: the scan behind a double click looks at every card.
    EditorFixture f;
    TRecConducente listedCard = card(QStringLiteral("Neri Paolo"));
    listedCard.Ferie = QStringLiteral("No");
    listedCard.Trasferte = QStringLiteral("No");
    // The copy keeps name, phone, car and plate, so its line matches. It differs only by being on
    // holiday and in Bari.
    TRecConducente later = listedCard;
    later.Ferie = QStringLiteral("Sì");
    later.Citta = QStringLiteral("Bari"); // outside the line
    {
        DriverArchive archive;
        archive.append(listedCard);
        archive.append(card(QStringLiteral("Altro")));
        archive.append(later);
    }
    QVERIFY(f.showActive());
    TfrmServizio window(&f.editor);
    window.show();
    QCOMPARE(window.results()->list()->count(), 1);
    window.results()->list()->selectRow(0);
    window.lstRecordsDblClick();
    QVERIFY(!window.isVisible());
    // Position 3 and Bari show that the later card opened, although the list never showed it.
    QCOMPARE(f.position(), QStringLiteral("3"));
    QCOMPARE(f.box(QStringLiteral("txtCitta"))->text(), QStringLiteral("Bari"));
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSummaries::enterOpensTheSelectedLine_data()
{
    QTest::addColumn<int>("which"); // 0 to 2 the summaries, 3 the driver search
    QTest::addColumn<QList<int>>("keys"); // pressed in the list as it opened, before Enter
    QTest::addColumn<QString>("shown"); // the name the editor shows after
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    // Stored order is Verdi, rossi, Bianchi. In service lists Bianchi Luca then rossi anna; trips
    // lists rossi anna then Verdi Ugo. Down then Up therefore lands back on the first line.
    QTest::newRow("in service, first line") << 0 << QList<int> {} << "Bianchi Luca";
    QTest::newRow("in service, Down") << 0 << QList<int> {down} << "rossi anna";
    QTest::newRow("on holiday") << 1 << QList<int> {} << "Verdi Ugo";
    QTest::newRow("trips, Down") << 2 << QList<int> {down} << "Verdi Ugo";
    QTest::newRow("trips, Down Up") << 2 << QList<int> {down, up} << "rossi anna";
    // Only rossi anna matches "rossi", so the search opens with her line selected.
    QTest::newRow("driver search") << 3 << QList<int> {} << "rossi anna";
}

// The line highlighted when the list opens is the current one: Enter opens it, as a double
// click does, and Down goes to the line under it. The focus gets there by Tab.
void TestDriverSummaries::enterOpensTheSelectedLine()
{
    QFETCH(int, which);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    EditorFixture f;
    storeWithFlags({
        {"Verdi Ugo", Si, Si},
        {"rossi anna", No, Si},
        {"Bianchi Luca", No, No},
    });
    QVERIFY(f.showActive());
    std::unique_ptr<ListWindow> window;
    if (which == 0)
        window = std::make_unique<TfrmServizio>(&f.editor);
    else if (which == 1)
        window = std::make_unique<TfrmFerie>(&f.editor);
    else if (which == 2)
        window = std::make_unique<TfrmTrasferte>(&f.editor);
    else
        window = std::make_unique<TfrmTrovaAnagrafica>(&f.editor);
    window->show();
    // The window must be active for the Tab and arrow key events to reach it.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (auto *search = qobject_cast<TfrmTrovaAnagrafica *>(window.get())) {
        search->criteriaBox(QStringLiteral("txtConducente"))->setText(QStringLiteral("rossi"));
        search->btnCercaClick();
    }
    ResultList *list = window->results()->list();
    QVERIFY(list->count() > 0);
    // At most six Tabs reach the list; the compare after fails if the tab order puts it further
    // away.
    for (int i = 0; i < 6 && QApplication::focusWidget() != list; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    for (const int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QCOMPARE(f.box(QStringLiteral("txtConducente"))->text(), shown);
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSummaries::emptyArchiveListsNothingAndTrovaSaysSo()
{
    EditorFixture f;
    TfrmFerie window(&f.editor);
    window.show();
    // Showing the holiday window creates the missing archive.
    QVERIFY(archiveExists(TRecConducente::FileName));
    QCOMPARE(window.results()->list()->count(), 0);
    window.results()->findBox()->setText(QStringLiteral("rossi"));
    // Trova on the empty list gives exactly one plain message.
    window.btnTrovaClick();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestDriverSummaries::archiveFailureLeavesTheWindowOpenAndQuiet()
{
    EditorFixture f;
    QVERIFY(makeArchiveUnreadable(TRecConducente::FileName));
    TfrmTrasferte window(&f.editor);
    window.show();
    // With an unreadable archive the summary window opens with an empty list and says nothing. The
    // search window's Cerca, by contrast, reports the failure.
    QVERIFY(window.isVisible());
    QCOMPARE(window.results()->list()->count(), 0);
    QVERIFY(f.messages.isEmpty());
    // A double click with nothing to show closes quietly too.
    window.lstRecordsDblClick();
    QVERIFY(!window.isVisible());
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSummaries::editorCommandsOpenTheirWindows()
{
    EditorFixture f;
    QVERIFY(f.showActive());
    const QList<std::pair<QString, QString>> commands = {
        {"cmdTrova", "TfrmTrovaAnagrafica"},
        {"cmdFerie", "TfrmFerie"},
        {"cmdServizio", "TfrmServizio"},
        {"cmdTrasferte", "TfrmTrasferte"},
    };
    for (const auto &[command, window] : commands) {
        QString opened;
        QString marker;
        // Each modal is caught as it opens. Its object name and lblMemory text are noted, and it
        // is rejected so the click returns.
        whenModalOpens([&](QWidget *modal) {
            opened = modal->objectName();
            if (auto *tag = modal->findChild<QLabel *>(QStringLiteral("lblMemory")))
                marker = tag->text();
            static_cast<QDialog *>(modal)->reject();
        });
        f.click(command);
        QCOMPARE(opened, window);
        if (command == QLatin1StringView("cmdTrova"))
            QCOMPARE(marker, QStringLiteral("anagrafica"));
        // No modal may remain open before the next command is clicked.
        QVERIFY(!QApplication::activeModalWidget());
    }
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSummaries::stampaPrintsUnderEachWindowsTitle()
{
    EditorFixture f;
    storeWithFlags({{"Verdi Ugo", Si, Si}});
    QString printed;
    // Replaces the print dialog for this scope. Returning false stands for a cancel, so nothing
    // prints, yet the document name set before the dialog is still seen.
    const ReplacedSeam<&Dialogs::setPrintDialogFunction> dialog([&](QWidget *, QPrinter *printer) {
        printed = printer->docName();
        return false; // cancelled: nothing printed, nothing said
    });
    // The search window prints its list as all archived drivers.
    const QList<std::pair<std::function<ListWindow *()>, QString>> windows = {
        {[&] { return new TfrmServizio(&f.editor); }, "Riepilogo conducenti in servizio"},
        {[&] { return new TfrmFerie(&f.editor); }, "Riepilogo conducenti in ferie"},
        {[&] { return new TfrmTrasferte(&f.editor); },
            "Riepilogo conducenti disponibili per trasferte"},
        {[&] { return new TfrmTrovaAnagrafica(&f.editor); }, "Riepilogo conducenti in archivio"},
    };
    for (const auto &[make, title] : windows) {
        // Each window is made fresh and owned here, so it is destroyed before the next one opens.
        std::unique_ptr<ListWindow> window(make());
        window->show();
        printed.clear();
        window->btnStampaClick();
        // The printed title is the caption without its leading blank.
        QCOMPARE(printed, title);
        // Cancelling printing leaves the window open.
        QVERIFY(window->isVisible());
    }
    QVERIFY(f.messages.isEmpty());
}

QTEST_MAIN(TestDriverSummaries)
#include "tst_driversummaries.moc"
