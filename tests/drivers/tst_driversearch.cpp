// The driver search: criteria, line and order over small archives, and the window in its
// two modes, handing a card to the driver editor or a driver to the sheet being written.

#include "DriverTestSupport.h"

#include "drivers/DriverSearch.h"
#include "drivers/TfrmTrovaAnagrafica.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "ui/ResultList.h"

#include <QDir>
#include <QPushButton>

namespace {

// Only the three fields the search tests vary; driver() turns them into a full card.
struct Driver
{
    const char *conducente;
    const char *citta;
    const char *patenti;
};

// Builds a card from the three given texts, with the phone, make, model, plate and both flags the
// same on every card. Fixture lines then differ only by name, because city and licences never
// appear in a search line.
TRecConducente driver(const Driver &d)
{
    TRecConducente r;
    r.Conducente = QString::fromUtf8(d.conducente);
    r.Citta = QString::fromUtf8(d.citta);
    r.Patenti = QString::fromUtf8(d.patenti);
    r.TelCel = QStringLiteral("333 1234567");
    r.Marca = QStringLiteral("Fiat");
    r.Modello = QStringLiteral("Tipo");
    r.Targa = QStringLiteral("AB123CD");
    r.Ferie = QStringLiteral("No");
    r.Trasferte = QStringLiteral("No");
    return r;
}

// The five cards are stored in this order, which is not the sorted order the search returns. They
// make rows hit case folding and accented letters. One name is contained in others: Rossi sits
// inside Rossi Mario and, as "ross", inside Grossi. Two cards hold more than one licence.
const QList<Driver> Drivers = {
    {"Rossi Mario", "Roma", "B KB"},
    {"Mario Grossi", "Roma", "B"},
    {"Rossi", "Forlì", "KB"},
    {"Perè Luca", "Milano", "B"},
    {"Bianchi Anna", "Roma", "D KB"},
};

// Appends each card in list order and closes the archive, so a card's stored position follows its
// place in the list. A second call adds to the cards already stored: the trova test finds its
// extra card together with the fixture.
void store(const QList<TRecConducente> &cards)
{
    DriverArchive archive;
    for (const TRecConducente &card : cards)
        archive.append(card);
    archive.close();
}

// Stores the five Drivers entries in their listed order.
void storeFixture()
{
    QList<TRecConducente> cards;
    for (const Driver &d : Drivers)
        cards.append(driver(d));
    store(cards);
}

// Turns name/text pairs into what search() takes: one text per criteria box, in criteriaBoxes()
// order. A box is empty unless a pair names it. For example, {{"txtCitta", "roma"}} gives a list
// as long as the boxes, with "roma" only at txtCitta's index. A name matching no box is dropped.
// If a name is given twice, the later pair wins.
QStringList criteria(std::initializer_list<std::pair<const char *, QString>> set)
{
    const QList<DriverSearch::CriteriaBox> &boxes = DriverSearch::criteriaBoxes();
    QStringList texts(boxes.size());
    for (const auto &[name, text] : set)
        for (qsizetype i = 0; i < boxes.size(); ++i)
            if (qstrcmp(boxes[i].name, name) == 0)
                texts[i] = text;
    return texts;
}

// The names at the start of the lines, in list order.
QStringList names(const QStringList &lines)
{
    QStringList result;
    // Cutting at 30 characters and trimming the padding works only because every fixture name is
    // shorter than 30. A longer name, as lineColumns shows, would be cut here even though the line
    // keeps it whole.
    for (const QString &line : lines)
        result.append(line.left(30).trimmed());
    return result;
}

// findChild returns null when no child has that type and name, so a renamed widget fails at the
// dereference in the caller.
template<typename T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs each private slot as one test; criteria_data() feeds criteria() one row at a time.
class TestDriverSearch : public QObject
{
    Q_OBJECT

private slots:
    void lineColumns();
    void criteria_data();
    void criteria();
    void emptyArchiveIsCreatedListsNothingAndFindsNothing();
    void archiveFailureKeepsTheCriteriaShown();
    void enterCyclesThroughTheBoxesAndTheFindBoxMovesToTrova();
    void trovaCyclesThroughThreeMatchesAndWraps();
    void registryModeShowsTheLaterOfTwoEqualCards();
    void importModeFillsOnlyTheFourDriverBoxes();
    void importByKeys();
};

void TestDriverSearch::lineColumns()
{
    // A 36-character name and a make and model longer than usual show the columns stretching. City
    // and licences are left out of the expected line because the line never shows them.
    TRecConducente r = driver({"Bartolomeo Alessandro di Montefeltro", "Urbino", ""});
    r.Marca = QStringLiteral("Mercedes-Benz");
    r.Modello = QStringLiteral("Classe E 220 d Business Sport");
    r.Targa = QStringLiteral("AB123CD");
    r.Note = QStringLiteral("Note lunghe, tutte intere");
    // Values longer than their column's width are never cut: the column grows.
    QCOMPARE(DriverSearch::line(r),
        QStringLiteral("Bartolomeo Alessandro di Montefeltro  Cel. 333 1234567     "
                       "Mercedes-Benz Classe E 220 d Business Sport  Targa: AB123CD       "
                       "Note: Note lunghe, tutte intere"));
    // The line built from the raw encoded bytes must equal the one built from the card. Lines read
    // straight from the archive can then be compared with lines of loaded cards.
    QCOMPARE(DriverSearch::line(r.encode().constData()), DriverSearch::line(r));
}

void TestDriverSearch::criteria_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // all is the fixture sorted by name, not its stored order.
    const QStringList all = {"Bianchi Anna", "Mario Grossi", "Perè Luca", "Rossi", "Rossi Mario"};
    QTest::newRow("all boxes empty: every driver, sorted") << ::criteria({}) << all;
    // A box holding only blanks counts as empty and lists every driver.
    QTest::newRow("blanks only") << ::criteria({{"txtNote", "  "}}) << all;
    // Matching is by substring anywhere in the field, with case folded for plain letters. So both
    // "ross" and "ROSS" also find Mario Grossi.
    QTest::newRow("ross") << ::criteria({{"txtConducente", "ross"}})
                          << QStringList {"Mario Grossi", "Rossi", "Rossi Mario"};
    QTest::newRow("ROSS") << ::criteria({{"txtConducente", "ROSS"}})
                          << QStringList {"Mario Grossi", "Rossi", "Rossi Mario"};
    // Accented capitals are not folded: PERÈ finds nothing, while perè finds Perè Luca.
    QTest::newRow("capital È does not find è")
        << ::criteria({{"txtConducente", "PERÈ"}}) << QStringList {};
    QTest::newRow("small è finds è")
        << ::criteria({{"txtConducente", "perè"}}) << QStringList {"Perè Luca"};
    // A trailing blank inside non-blank text is kept. "rossi " then matches Rossi Mario but not
    // the bare Rossi.
    QTest::newRow("trailing blank kept")
        << ::criteria({{"txtConducente", "rossi "}}) << QStringList {"Rossi Mario"};
    // Criteria combine with and. Roma alone gives Rossi Mario, Mario Grossi and Bianchi Anna; KB
    // alone gives Rossi Mario, Rossi and Bianchi Anna. Both together give the two they share.
    QTest::newRow("two criteria") << ::criteria({{"txtCitta", "roma"}, {"txtPatenti", "kb"}})
                                  << QStringList {"Bianchi Anna", "Rossi Mario"};
    QTest::newRow("accented city") << ::criteria({{"txtCitta", "forlì"}}) << QStringList {"Rossi"};
    QTest::newRow("no match") << ::criteria({{"txtTarga", "zz9"}}) << QStringList {};
}

void TestDriverSearch::criteria()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    // Each row makes its own folder and stores the five cards into it before searching.
    TempProgramFolder folder;
    storeFixture();
    QCOMPARE(names(DriverSearch::search(texts)), expected);
}

void TestDriverSearch::emptyArchiveIsCreatedListsNothingAndFindsNothing()
{
    EditorFixture f;
    TfrmTrovaAnagrafica window(&f.editor);
    window.show();
    // Searching with no archive creates an empty one and still shows the result panel, with a
    // count of zero.
    window.btnCercaClick();
    QVERIFY(archiveExists(TRecConducente::FileName));
    QCOMPARE(child<QLabel>(&window, "lblTrovate")->text(),
        QStringLiteral("Il presente elenco contiene 0 schede."));
    QVERIFY(child<QWidget>(&window, "panContainer")->isVisible());
    // Trova on the empty list answers with a plain message instead of searching.
    window.btnTrovaClick();
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(f.messages.last().text,
        QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestDriverSearch::archiveFailureKeepsTheCriteriaShown()
{
    EditorFixture f;
    QVERIFY(makeArchiveUnreadable(TRecConducente::FileName));
    TfrmTrovaAnagrafica window(&f.editor);
    window.show();
    window.criteriaBox(QStringLiteral("txtCitta"))->setText(QStringLiteral("roma"));
    // With the archive unreadable, Cerca shows exactly one plain access message. It stays on the
    // start panel, keeps the typed criteria and leaves the wait label showing.
    window.btnCercaClick();
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.last().kind, Messages::Kind::Plain);
    QCOMPARE(f.messages.last().text, Messages::archiveAccessText());
    QVERIFY(child<QWidget>(&window, "panAvvio")->isVisible());
    QCOMPARE(window.criteriaBox(QStringLiteral("txtCitta"))->text(), QStringLiteral("roma"));
    QVERIFY(window.waitLabel()->isVisible());
}

void TestDriverSearch::enterCyclesThroughTheBoxesAndTheFindBoxMovesToTrova()
{
    EditorFixture f;
    TfrmTrovaAnagrafica window(&f.editor);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtConducente"));
    QStringList visited;
    // Ten Returns visit all ten criteria boxes once in the order below and land back on the first.
    // Return moves focus; it does not start a search.
    for (int i = 0; i < 10; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited,
        (QStringList {"txtCodFisc", "txtPatenti", "txtCitta", "txtVeicolo", "txtTarga", "txtMarca",
            "txtModello", "txtProgramma", "txtNote", "txtConducente"}));
    QVERIFY(child<QWidget>(&window, "effConducente")->isVisible());

    window.btnCercaClick();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtTrova"));
    QVERIFY(child<QWidget>(&window, "effTrova")->isVisible());
    // The expected rectangle is exact in pixels, so any change to the result panel's layout must
    // update it.
    QCOMPARE(child<QWidget>(&window, "txtTrova")->geometry(), QRect(112, 122, 588, 22));
    // In the find box Return moves on to btnTrova; it does not search.
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnTrova"));
    QVERIFY(f.messages.isEmpty()); // Enter moved on, it did not find
}

void TestDriverSearch::trovaCyclesThroughThreeMatchesAndWraps()
{
    EditorFixture f;
    storeFixture();
    // A sixth card appended after the fixture. Sorted, the list is Amari Ugo, Bianchi Anna, Mario
    // Grossi, Perè Luca, Rossi, Rossi Mario. Three of those lines contain "mar".
    store({driver({"Amari Ugo", "Bari", "B"})});
    TfrmTrovaAnagrafica window(&f.editor);
    window.show();
    window.btnCercaClick();
    auto *list = child<ResultList>(&window, "lstRecords");
    child<QLineEdit>(&window, "txtTrova")->setText(QStringLiteral("MAR"));
    QStringList picked;
    // Each press selects the next line containing the text, case ignored. The fourth press wraps
    // back to the first match.
    for (int press = 0; press < 4; ++press) {
        window.btnTrovaClick();
        picked.append(list->selectedLine().left(30).trimmed());
    }
    QCOMPARE(picked, (QStringList {"Amari Ugo", "Mario Grossi", "Rossi Mario", "Amari Ugo"}));

    // A text nowhere in the list leaves the selection and says nothing.
    child<QLineEdit>(&window, "txtTrova")->setText(QStringLiteral("zzz"));
    window.btnTrovaClick();
    QCOMPARE(list->selectedLine().left(30).trimmed(), QStringLiteral("Amari Ugo"));
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSearch::registryModeShowsTheLaterOfTwoEqualCards()
{
    EditorFixture f;
    TRecConducente first = driver({"Verdi Anna", "Roma", "B"});
    // The later card differs only in licences, which the line does not show. Both cards therefore
    // give the same line, and only the stored position tells them apart.
    TRecConducente later = first;
    later.Patenti = QStringLiteral("D KB"); // outside the line
    // Stored at positions 1 to 3, with the later copy third.
    store({first, driver({"Neri Ugo", "Roma", "B"}), later});
    QVERIFY(f.showActive());
    TfrmTrovaAnagrafica window(&f.editor);
    window.show();
    window.criteriaBox(QStringLiteral("txtConducente"))->setText(QStringLiteral("verdi"));
    window.btnCercaClick();
    auto *list = child<ResultList>(&window, "lstRecords");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->lines()[0], list->lines()[1]);
    list->selectRow(0);
    // Double-clicking the first of the two equal lines opens the card stored later: the editor
    // shows its licences D KB and position 3.
    window.lstRecordsDblClick();
    QVERIFY(!window.isVisible());
    QCOMPARE(f.box(QStringLiteral("txtPatenti"))->text(), QStringLiteral("D KB"));
    QCOMPARE(f.position(), QStringLiteral("3"));
    QVERIFY(f.messages.isEmpty());
}

void TestDriverSearch::importModeFillsOnlyTheFourDriverBoxes()
{
    using namespace SheetBoxes;
    TempProgramFolder folder;
    Messages::Recorder messages;
    TRecConducente card = driver({"Colombo Sara", "Roma", "B"});
    card.CodFisc = QStringLiteral("CLMSRA80A41H501X");
    card.Veicolo = QStringLiteral("Minivan 8 posti");
    // A 30-character plate checks that the sheet's plate box takes the full text.
    card.Targa = QStringLiteral("TARGA-PROVA-LUNGA-30-CARATTERI"); // 30 characters
    store({driver({"Neri Ugo", "Roma", "B"}), card});

    QWidget home;
    TfrmFogli_Servizio sheet(&home);
    sheet.show();
    // The other boxes and the position label are set beforehand, so the import can be seen to
    // leave them alone.
    sheet.setBoxText(txtCommittente, QStringLiteral("Hotel Excelsior"));
    sheet.setBoxText(txtNumero, QStringLiteral("41"));
    sheet.setBoxText(txtConducente, QStringLiteral("da sostituire"));
    const QString position = sheet.findChild<QLabel *>(QStringLiteral("lblPosizione"))->text();

    // With the sheet given as target, the window imports. A double click copies name, tax code,
    // vehicle and plate into the sheet instead of opening the editor.
    TfrmTrovaAnagrafica window(&sheet, &sheet);
    window.show();
    window.criteriaBox(QStringLiteral("txtConducente"))->setText(QStringLiteral("colombo"));
    window.btnCercaClick();
    child<ResultList>(&window, "lstRecords")->selectRow(0);
    window.lstRecordsDblClick();
    QVERIFY(!window.isVisible());

    QCOMPARE(sheet.boxText(txtConducente), QStringLiteral("Colombo Sara"));
    QCOMPARE(sheet.boxText(txtCodFisc), QStringLiteral("CLMSRA80A41H501X"));
    // The vehicle lands in the box named txtID.
    QCOMPARE(sheet.boxText(txtID), QStringLiteral("Minivan 8 posti"));
    QCOMPARE(sheet.boxText(txtTarga), QStringLiteral("TARGA-PROVA-LUNGA-30-CARATTERI"));
    QCOMPARE(sheet.boxText(txtCommittente), QStringLiteral("Hotel Excelsior"));
    QCOMPARE(sheet.boxText(txtNumero), QStringLiteral("41"));
    QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblPosizione"))->text(), position);
    QVERIFY(messages.isEmpty());
}

// The driver import by keyboard: the list opens on its first line, Tab reaches it and Enter
// imports that driver; Down first imports the next one.
void TestDriverSearch::importByKeys()
{
    using namespace SheetBoxes;
    // Runs twice, each pass with a fresh folder and sheet. Colombo Sara sorts first though stored
    // second, so plain Return imports her. Down first moves to Neri Ugo.
    for (const bool down : {false, true}) {
        TempProgramFolder folder;
        Messages::Recorder messages;
        store({driver({"Neri Ugo", "Roma", "B"}), driver({"Colombo Sara", "Roma", "B"})});
        QWidget home;
        TfrmFogli_Servizio sheet(&home);
        sheet.show();
        TfrmTrovaAnagrafica window(&sheet, &sheet);
        window.show();
        // The window must be active so the Tab and Return key events reach its widgets.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.btnCercaClick();
        auto *list = child<ResultList>(&window, "lstRecords");
        QCOMPARE(list->count(), 2);
        // At most six Tabs from wherever focus starts; the compare after fails if the tab order
        // puts the list further away.
        for (int i = 0; i < 6 && QApplication::focusWidget() != list; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        if (down)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!window.isVisible());
        QCOMPARE(sheet.boxText(txtConducente), down ? "Neri Ugo" : "Colombo Sara");
        QVERIFY(messages.isEmpty());
    }
}

QTEST_MAIN(TestDriverSearch)
#include "tst_driversearch.moc"
