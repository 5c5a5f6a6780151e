// The text rules of the result lists: lowering, the sorted order and Trova.

#include "ui/ResultLines.h"

#include <QTest>

using namespace ResultLines;
using Outcome = FindResult::Outcome;

// Each private slot runs as one Qt Test case; a slot ending in _data fills the rows that QFETCH
// then reads in the slot of the same name without that suffix.
class TestResultLines : public QObject
{
    Q_OBJECT

private slots:
    void onlyAsciiCapitalsAreLowered();
    void containsLowered_data();
    void containsLowered();
    void listOrder_data();
    void listOrder();
    void sortingKeepsEqualLinesInArchiveOrder();
    void findCyclesThroughMatchesAndWraps();
    void newKeyStartsAtTheTopAndTestsTheFirstLine();
    void findWithoutSelectionSelectsTheFirstLine();
    void notFoundLeavesTheSelection();
    void emptyKeyNeverFinds();
    void emptyListIsReported();
    void singleMatchStaysSelected();
};

void TestResultLines::onlyAsciiCapitalsAreLowered()
{
    // Only A-Z are lowered, so "ROSSI" becomes "rossi" while "ÈÀ" keeps its capitals and the
    // digits, blanks and slash pass through unchanged.
    QCOMPARE(lowerAscii(u"ROSSI Mario ÈÀ èà 12/2024"), QStringLiteral("rossi mario ÈÀ èà 12/2024"));
}

void TestResultLines::containsLowered_data()
{
    // Each row gives the text searched, the key and whether containsLowered must report a hit.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("small key, capital text") << "Rossi Mario"
                                             << "ross" << true;
    QTest::newRow("inside a word") << "Mario Grossi"
                                   << "ross" << true;
    // "È" is not an ASCII capital, so it stays capital and cannot match the small "è" in the text.
    QTest::newRow("accented capital key never finds small") << "Perè"
                                                            << "È" << false;
    QTest::newRow("accented small finds small") << "Perè"
                                                << "è" << true;
    // The key is not trimmed: "rossi " needs a blank after the name, which "Rossi Mario" has and
    // "Rossi" alone lacks.
    QTest::newRow("trailing blank in key") << "Rossi Mario"
                                           << "rossi " << true;
    QTest::newRow("trailing blank, name ends") << "Rossi"
                                               << "rossi " << false;
    // An empty key reports false rather than the match that every text would otherwise give at
    // position 0.
    QTest::newRow("empty key") << "Rossi"
                               << "" << false;
    QTest::newRow("key longer than text") << "Ro"
                                          << "ros" << false;
    QTest::newRow("at the very end") << "Conti Andrea"
                                     << "drea" << true;
    // The match must be contiguous: the blank inside the text is not skipped to join "rossi" and
    // "mario".
    QTest::newRow("not contiguous") << "Rossi Mario"
                                    << "rossimario" << false;
}

void TestResultLines::containsLowered()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, found);
    // Qualified because inside the class the slot's own name containsLowered would hide the
    // ResultLines function.
    QCOMPARE(ResultLines::containsLowered(text, key), found);
}

void TestResultLines::listOrder_data()
{
    // Each row is a pair in the order listsBefore must place them.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("alphabetical") << "Bianchi"
                                  << "Rossi";
    // Small letters rank as capitals, so "bianchi" precedes "ROSSI" because b comes before r
    // whatever the case.
    QTest::newRow("small letters sort as capitals") << "bianchi"
                                                    << "ROSSI";
    // A line that is a prefix of another sorts first.
    QTest::newRow("prefix first") << "Rossi"
                                  << "Rossi Mario";
    // At the sixth character the blank (0x20) meets "i", and a blank is below every letter, so
    // "Rossi Mario" precedes "Rossini".
    QTest::newRow("blank before letters") << "Rossi Mario"
                                          << "Rossini";
    // Only a-z are raised: "_" (0x5F) lies between the capitals and the small letters.
    QTest::newRow("capitals before underscore") << "Z"
                                                << "_";
    // "z" is raised to "Z" (0x5A) before comparing, which is below "_" (0x5F); kept small at 0x7A
    // it would sort after the underscore.
    QTest::newRow("small letter as capital before underscore") << "z"
                                                               << "_";
    // Accented letters rank after every ASCII letter, so "Zeta" precedes "Èrica" even though E is
    // below Z.
    QTest::newRow("accented after every ASCII letter") << "Zeta"
                                                       << "Èrica";
    // The archive's code page decides, not Unicode: "€" is 0x80, "Š" 0x8A, "Œ" 0x8C,
    // "Ž" 0x8E, the curly quotes 0x91-0x94, "š" 0x9A, "Ÿ" 0x9F, "À" 0xC0. In UTF-16 the
    // euro sign (U+20AC) and the quotes (U+2018-U+201D) would come after all of these.
    QTest::newRow("euro before S caron") << "€ Autonoleggi"
                                         << "Šimić Ivo";
    // The chain 0x8A, 0x8C, 0x8E, then the curly quotes from 0x91 follows the byte values listed
    // above.
    QTest::newRow("S caron before OE") << "Šimić"
                                       << "Œuvre";
    QTest::newRow("OE before Z caron") << "Œuvre"
                                       << "Žižek";
    QTest::newRow("Z caron before curly quote") << "Žižek"
                                                << "‘Ndrina";
    // Within the quote range the opening quote ranks before the closing one.
    QTest::newRow("opening before closing quote") << "“Alfa”"
                                                  << "”Alfa";
    QTest::newRow("euro before accented capitals") << "€"
                                                   << "À";
    QTest::newRow("curly quote before no-break space") << "”"
                                                       << " ";
    // Only a-z are raised, so "š" keeps its own place (0x9A) after "Š" (0x8A).
    QTest::newRow("s caron stays small, after S caron") << "Š"
                                                        << "š";
    // "Ÿ" at 0x9F is below "À" at 0xC0.
    QTest::newRow("Y diaeresis before A grave") << "Ÿ"
                                                << "Àlex";
    // A character the code page holds ranks before one it lacks, so "ÿ" precedes "Ł".
    QTest::newRow("code page before anything it lacks") << "ÿ"
                                                        << "Ł";
}

void TestResultLines::listOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Checking both directions proves a strict order: a comparison that answered true for equal or
    // swapped lines would fail the second check.
    QVERIFY(listsBefore(first, second));
    QVERIFY(!listsBefore(second, first));
}

void TestResultLines::sortingKeepsEqualLinesInArchiveOrder()
{
    QStringList lines = {QStringLiteral("rossi b"), QStringLiteral("Bianchi"),
        QStringLiteral("ROSSI B"), QStringLiteral("Rossi")};
    // The sort must be stable: "rossi b" and "ROSSI B" are equal once case is ignored, so they
    // keep their input order, while the prefix "Rossi" moves before both.
    sortForList(lines);
    QCOMPARE(lines,
        (QStringList {QStringLiteral("Bianchi"), QStringLiteral("Rossi"), QStringLiteral("rossi b"),
            QStringLiteral("ROSSI B")}));
}

void TestResultLines::findCyclesThroughMatchesAndWraps()
{
    const QStringList lines
        = {"Bianchi Luca", "Rossi Mario", "Verdi Anna", "Marini Sara", "Neri Paolo", "Amari Ugo"};
    QString lastKey;
    int selected = -1;
    QList<int> visited;
    for (int press = 0; press < 4; ++press) {
        // "MAR" is lowered to "mar", matching rows 1 ("Mario"), 3 ("Marini") and 5 ("Amari"); with
        // no selection the first press finds row 1, each later press searches on from the
        // selection, and after row 5 the search wraps back to row 1.
        const FindResult result = findInList(lines, selected, QStringLiteral("MAR"), lastKey);
        QCOMPARE(result.outcome, Outcome::Found);
        selected = result.row;
        visited.append(selected);
    }
    QCOMPARE(visited, (QList<int> {1, 3, 5, 1}));
    // lastKey keeps the lowered key, which is how a repeated press with the same key is told apart
    // from a new key.
    QCOMPARE(lastKey, QStringLiteral("mar"));
}

void TestResultLines::newKeyStartsAtTheTopAndTestsTheFirstLine()
{
    const QStringList lines = {"Rossi Mario", "Verdi Anna", "Rossi Luca"};
    QString lastKey = QStringLiteral("verdi");
    // The selection is on the last line, but a new key starts from the first.
    const FindResult result = findInList(lines, 2, QStringLiteral("rossi"), lastKey);
    QCOMPARE(result.outcome, Outcome::Found);
    // Row 0 itself matches and is returned, so a new key tests the first line instead of skipping
    // past it.
    QCOMPARE(result.row, 0);
}

void TestResultLines::findWithoutSelectionSelectsTheFirstLine()
{
    const QStringList lines = {"Rossi Mario", "Verdi Anna"};
    QString lastKey;
    const FindResult result = findInList(lines, -1, QStringLiteral("zzz"), lastKey);
    QCOMPARE(result.outcome, Outcome::NotFound);
    // Even on a miss the result points at row 0, so a list without a selection gets one.
    QCOMPARE(result.row, 0);
}

void TestResultLines::notFoundLeavesTheSelection()
{
    const QStringList lines = {"Rossi Mario", "Verdi Anna", "Neri Ugo"};
    QString lastKey;
    const FindResult result = findInList(lines, 2, QStringLiteral("bianchi"), lastKey);
    QCOMPARE(result.outcome, Outcome::NotFound);
    // The selection stays on row 2, yet lastKey still takes the new key.
    QCOMPARE(result.row, 2);
    QCOMPARE(lastKey, QStringLiteral("bianchi"));
}

void TestResultLines::emptyKeyNeverFinds()
{
    const QStringList lines = {"Rossi Mario", "Verdi Anna"};
    QString lastKey = QStringLiteral("x");
    // An empty key reports NotFound and keeps the selection on row 1.
    QCOMPARE(findInList(lines, 1, QString(), lastKey).outcome, Outcome::NotFound);
    QCOMPARE(findInList(lines, 1, QString(), lastKey).row, 1);
}

void TestResultLines::emptyListIsReported()
{
    QString lastKey;
    // An empty list has its own outcome, distinct from NotFound.
    QCOMPARE(findInList({}, -1, QStringLiteral("rossi"), lastKey).outcome, Outcome::EmptyList);
}

void TestResultLines::singleMatchStaysSelected()
{
    const QStringList lines = {"Rossi Mario", "Verdi Anna", "Neri Ugo"};
    QString lastKey;
    int row = findInList(lines, -1, QStringLiteral("verdi"), lastKey).row;
    QCOMPARE(row, 1);
    // With one match, the repeat press wraps round to the same row and still reports Found.
    const FindResult again = findInList(lines, row, QStringLiteral("verdi"), lastKey);
    QCOMPARE(again.outcome, Outcome::Found);
    QCOMPARE(again.row, 1);
}

// No QApplication is created, since these functions work on plain strings and need no widgets.
QTEST_APPLESS_MAIN(TestResultLines)
#include "tst_resultlines.moc"
