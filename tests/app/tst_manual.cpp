/*
 * Tests the printed user manual: its text from ManualContent against the in-program help topics,
 * the PDF that Manual::write builds from chapters, and the window pictures that
 * ManualPictures::render supplies. Most PDF checks read the written bytes back and count raw PDF
 * tokens such as page objects, link annotations and destinations, without parsing the file. The
 * heading-layout test runs the external pdftotext tool instead, and is skipped when that tool is
 * absent. Every test that writes files works inside a TempProgramFolder, and the failed-write test
 * also lowers the file-size limit through FileSizeLimit.
 */
#include "manual/Manual.h"
#include "manual/ManualContent.h"
#include "manual/ManualPictures.h"

#include "desktop/HelpTopics.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing PDF fails the startsWith and
// count checks instead of throwing.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageCount(const QByteArray &pdf)
{
    // Counts page objects as '/Type /Page' followed by anything but 's', which leaves out the
    // '/Type /Pages' tree node; Latin-1 decoding keeps one character per byte, so binary streams
    // do not disturb the match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Builds a test chapter from an untitled opening section of the given number of long paragraphs
// (30 repeats of a phrase each) and a 'Procedura' section of two steps; the tests use 40
// paragraphs to spill over one page.
ManualChapter chapter(const QString &title, int paragraphs)
{
    ManualSection opening;
    for (int i = 0; i < paragraphs; ++i)
        opening.paragraphs.append(QStringLiteral("Paragrafo %1: ").arg(i + 1)
                                  + QString(QStringLiteral("testo di prova, ")).repeated(30));
    ManualSection steps {QStringLiteral("Procedura"), {}, {}, {}, {"Primo passo.", "Secondo."}};
    return {title, {opening, steps}};
}

// Counts occurrences of a raw byte token anywhere in the PDF, including inside compressed or
// binary parts.
int count(const QByteArray &pdf, const char *what)
{
    return int(pdf.count(what));
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyHelpTextOnceAndOnlyOnce();
    void stepsSayWhatTheProgramDoes_data();
    void stepsSayWhatTheProgramDoes();
    void theSheetsAreNeverCalledByTheProductName();
    void coverContentsThenChapters();
    void bookmarksAndContentsLinks();
    void aHeadingKeepsItsTextOnItsPage();
    void picturesOfTheRealWindows();
    void failedWriteKeepsTheOldManual();
};

void TestManual::everyHelpTextOnceAndOnlyOnce()
{
    // The general topic repeats the apps' topics; the manual must not.
    QStringList printed;
    for (const ManualChapter &c : ManualContent::chapters()) {
        QVERIFY(!c.title.isEmpty());
        for (const ManualSection &section : c.sections)
            printed += section.paragraphs;
    }
    // Each paragraph of the five help topics must appear exactly once among the printed
    // paragraphs, even where the general topic repeats a paragraph from an app topic.
    for (const HelpTopic &topic :
         {HelpTopics::general(), HelpTopics::sheetEditor(), HelpTopics::driverEditor(),
          HelpTopics::sheetExport(), HelpTopics::driverExport()}) {
        for (const QString &paragraph : topic.paragraphs)
            QVERIFY2(printed.count(paragraph) == 1, qPrintable(paragraph.left(60)));
    }
    // Apart from the help topics, no paragraph may be printed twice anywhere: a set of the
    // paragraphs must have as many entries as the list.
    QCOMPARE(QSet<QString>(printed.cbegin(), printed.cend()).size(), printed.size());
}

// Each row gives a section title, a phrase its paragraphs and steps must contain, and a phrase
// they must not contain; an empty neverSays skips that last check.
void TestManual::stepsSayWhatTheProgramDoes_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("neverSays");
    // The stored password ignores letter case and outer blanks; only the two new-password
    // boxes must agree with each other as typed.
    QTest::newRow("password") << "Cambiare la password"
                              << "all'accesso maiuscole, minuscole e spazi all'inizio o alla "
                                 "fine non contano"
                              << "esattamente uguale, anche nelle maiuscole";
    QTest::newRow("password boxes") << "Cambiare la password"
                                    << "anche solo nelle maiuscole, il programma chiede di "
                                       "riscriverle"
                                    << "";
    // The lists show the holiday programme or the card's notes, nothing called annotations.
    QTest::newRow("summaries") << "Conducenti in servizio, in ferie e per trasferte"
                               << "i primi due elenchi riportano anche il programma ferie, il "
                                  "terzo le note"
                               << "annotazioni";
    // Two questions come one after the other: export now, then open the file.
    QTest::newRow("export") << "Esportare un archivio"
                            << "rispondere Sì alla domanda se esportare i dati adesso"
                            << "";
}

void TestManual::stepsSayWhatTheProgramDoes()
{
    QFETCH(QString, section);
    QFETCH(QString, says);
    QFETCH(QString, neverSays);
    QString text;
    for (const ManualChapter &c : ManualContent::chapters()) {
        for (const ManualSection &s : c.sections) {
            // If several sections share the title, the last one found wins, because text is
            // overwritten on every match.
            if (s.title == section)
                text = (s.paragraphs + s.steps).join(u' ');
        }
    }
    // An empty text means that no section has that title, and the test fails with the title as its
    // message.
    QVERIFY2(!text.isEmpty(), qPrintable(section));
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(neverSays.isEmpty() || !text.contains(neverSays), qPrintable(text));
}

void TestManual::theSheetsAreNeverCalledByTheProductName()
{
    // "Velmora" names the program; the documents it keeps are the Fogli di Servizio.
    static const QRegularExpression asPlural(
        QStringLiteral("\\b(dei|nei|i|riepiloghi|archivio) Velmora\\b(?!\\.)"));
    QStringList texts;
    for (const HelpTopic &topic :
         {HelpTopics::general(), HelpTopics::sheetEditor(), HelpTopics::driverEditor(),
          HelpTopics::sheetExport(), HelpTopics::driverExport()})
        texts << topic.title << topic.paragraphs;
    for (const ManualChapter &c : ManualContent::chapters()) {
        texts << c.title;
        for (const ManualSection &section : c.sections)
            texts << section.title << section.paragraphs << section.steps;
    }
    for (const QString &text : std::as_const(texts))
        QVERIFY2(!asPlural.match(text).hasMatch(), qPrintable(text.left(80)));
    // Besides the ban, the general topic's first paragraph and the sheet export title must call
    // the documents by their proper name.
    QVERIFY(HelpTopics::general().paragraphs.first().contains(
        QStringLiteral("l'emissione dei Fogli di Servizio cartacei.")));
    QCOMPARE(HelpTopics::sheetExport().title,
        QStringLiteral("Esportazione archivio Fogli di Servizio in Excel"));
}

void TestManual::coverContentsThenChapters()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));

    // An empty chapter list still gives two pages: the cover and the contents.
    QVERIFY(Manual::write(path, {}));
    QVERIFY(bytesOf(path).startsWith("%PDF-"));
    QCOMPARE(pageCount(bytesOf(path)), 2);

    // Each chapter starts on a page of its own; a long one runs over several.
    QVERIFY(Manual::write(path, {chapter("Breve", 1), chapter("Altro", 2)}));
    QCOMPARE(pageCount(bytesOf(path)), 4);
    QVERIFY(Manual::write(path, {chapter("Breve", 1), chapter("Lungo", 40)}));
    QVERIFY(pageCount(bytesOf(path)) > 4);
}

void TestManual::aHeadingKeepsItsTextOnItsPage()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));
    const QStringList steps = {"Primo passo della procedura.", "Secondo passo.", "Terzo passo.",
        "Quarto passo.", "Quinto passo."};
    // More and more text before the section walks its heading down to the page's foot and
    // over: at every stage the heading has at least three of its steps under it, or all.
    bool sawItMove = false;
    int previousPage = -1;
    // The filler grows one line at a time from 30 to 60, so at some stage the Procedura heading
    // passes the bottom of a page.
    for (int lines = 30; lines <= 60; ++lines) {
        ManualSection opening;
        for (int i = 0; i < lines; ++i)
            opening.paragraphs.append(QStringLiteral("Riga di riempimento numero %1.").arg(i));
        const ManualSection procedure {QStringLiteral("Procedura"), {}, {}, {}, steps};
        QVERIFY(Manual::write(path, {{QStringLiteral("Capitolo"), {opening, procedure}}}));
        QProcess text;
        // -layout keeps the text in reading position and '-' sends it to standard output; form
        // feeds then split the output into pages.
        text.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
        // The chapter's page, not the contents, which name the heading too.
        int page = -1;
        // Searching from the last page finds the chapter's page before the contents page, which
        // also lists '1.1 Procedura'.
        for (int p = int(pages.size()) - 1; p >= 0 && page < 0; --p)
            if (pages[p].contains(QStringLiteral("1.1 Procedura")))
                page = p;
        QVERIFY2(page >= 0, "the heading is printed");
        // Keeps the text after the first occurrence of the heading on that page; steps pushed over
        // to the next page are missing from it.
        const QString below = pages[page].section(QStringLiteral("1.1 Procedura"), 1);
        int stepsBelow = 0;
        for (const QString &step : steps)
            stepsBelow += below.contains(step) ? 1 : 0;
        // At least three of the five steps must sit under the heading, so the layout never leaves
        // a heading alone, or with only one or two steps, at the foot of a page.
        QVERIFY2(stepsBelow >= 3,
            qPrintable(QStringLiteral("%1 lines before: %2 steps under the heading\n%3")
                           .arg(lines)
                           .arg(stepsBelow)
                           .arg(below)));
        // Records whether the heading's page changed between two fill sizes in a row; without such
        // a change the loop would never have tested the page break.
        sawItMove = sawItMove || (previousPage >= 0 && page != previousPage);
        previousPage = page;
    }
    QVERIFY2(sawItMove, "the fixture moves the heading to the next page at some point");
}

void TestManual::bookmarksAndContentsLinks()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));
    QVERIFY(Manual::write(path, {chapter("Breve", 1), chapter("Lungo", 40)}));
    const QByteArray pdf = bytesOf(path);
    // Two chapters with one section each: four bookmarks, four lines of contents.
    QVERIFY(pdf.contains("/Outlines"));
    QVERIFY(pdf.contains("(1. Breve)"));
    QVERIFY(pdf.contains("(2.1 Procedura)"));
    // Four link annotations, one for each contents line, and twice as many destination arrays as
    // links.
    QCOMPARE(count(pdf, "/Subtype /Link"), 4);
    QCOMPARE(count(pdf, "/Dest ["), 8);
}

void TestManual::picturesOfTheRealWindows()
{
    // Rendered once; each section names its picture by a key that is looked up in the returned
    // collection.
    const Manual::Pictures pictures = ManualPictures::render();
    for (const ManualChapter &c : ManualContent::chapters()) {
        for (const ManualSection &section : c.sections) {
            if (section.picture.isEmpty())
                continue;
            const QImage picture = pictures.value(section.picture);
            QVERIFY2(picture.width() > 200 && picture.height() > 150,
                     qPrintable(section.picture));
            // A real window, not a blank area.
            QVERIFY(picture.pixel(picture.width() / 2, picture.height() / 3)
                    != picture.pixel(2, picture.height() - 3));
        }
    }
    QVERIFY(pictures.value("sheets").width() >= 995);
}

void TestManual::failedWriteKeepsTheOldManual()
{
    TempProgramFolder folder;
    // A target inside a folder that does not exist makes the write return false, with no
    // exception.
    QVERIFY(!Manual::write(folder.filePath(QStringLiteral("missing/Guida.pdf")), {}));

    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));
    QVERIFY(Manual::write(path, {chapter("Breve", 1)}));
    const QByteArray before = bytesOf(path);
    {
        // The braces end the FileSizeLimit before the lines below read the file back.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        FileSizeLimit full(2000); // the disk fills up while the new manual is written
        QVERIFY(!Manual::write(path, {chapter("Lungo", 40)}));
    }
    QCOMPARE(bytesOf(path), before);
    // No temporary copy is left after the failure: the manual is the only file in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Guida.pdf"});
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
