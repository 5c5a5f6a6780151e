/*
 * Checks the report engine through the list layout. The areas covered are looking up objects by
 * name and kind, text and picture objects, and that prepare fixes what painting shows. They also
 * cover pagination by whole lines, the TextFit rule for shrinking and wrapping, and continuation
 * lines under a free last column. Results are read two ways: as pixels of a page painted by
 * paintedPage, and as words with boxes from the PDF via pdftotext. The PDF parts are skipped when
 * that program is missing. A fixed print time keeps the date line the same in every run.
 */
#include "PdfCheck.h"

#include "report/ListLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportError.h"
#include "report/ReportUnits.h"
#include "report/TextFit.h"

#include <QFile>
#include <QTest>

namespace {

const QDateTime PrintedAt(QDate(2026, 3, 9), QTime(8, 5, 7));

// For example, i = 7 gives "Riga007  Rossi Mario   AB123CD". The zero-padded first word lets a PDF
// check recover each line's number in order.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Riga%1  Rossi Mario   AB123CD").arg(i, 3, 10, QChar(u'0')));
    return lines;
}

// Fills the layout and then prepares it. Page counts and painting reflect the prepared state, and
// later changes show only after another prepare.
std::unique_ptr<ReportDocument> preparedList(const QStringList &lines)
{
    auto document = ListLayout::make();
    ListLayout::fill(
        *document, QStringLiteral("Riepilogo conducenti in servizio"), lines, PrintedAt);
    document->prepare();
    return document;
}

// True when some pixel of the row band [top, bottom) mm, right of `fromX` mm, is dark.
bool inkRightOf(const QImage &image, qreal fromX, qreal top, qreal bottom, int dpi = 150)
{
    // Millimetres become pixels at `dpi`. For example, 8 mm at 150 dpi is row qRound(47.24) = 47.
    // The bottom row is excluded, and columns run to the image's right edge.
    for (int y = qRound(top * dpi / 25.4); y < qRound(bottom * dpi / 25.4); ++y) {
        for (int x = qRound(fromX * dpi / 25.4); x < image.width(); ++x) {
            // A gray value under 128 counts as dark; the first such pixel ends the search.
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findObjectByNameAndKind_data();
    void findObjectByNameAndKind();
    void setTextReplacesEveryLine();
    void pictureIsCopiedAndFitsItsBox();
    void prepareKeepsWhatWasSetBefore();
    void paintingIsRepeatable();
    void emptyListIsOnePageWithTitleAndDateLine();
    void longListRunsOverPagesByWholeLines();
    void textFitRule_data();
    void textFitRule();
    void longLineGoesOnUnderItsLastColumn();
    void bodyLinesNoFurtherApartThanThePitch();
    void hundredThousandLinesMakeOneBody();
    void unwritablePdfIsAFailure();
};

void TestReportEngine::findObjectByNameAndKind_data()
{
    // Each row names an object of a fresh list layout. Rows marked found expect findObject to
    // return it with that name; the others expect a ReportError carrying a message.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("found");
    QTest::newRow("text in a band") << "txtRiepilogo" << int(ReportKind::Text) << true;
    QTest::newRow("title text") << "txtTitolo" << int(ReportKind::Text) << true;
    QTest::newRow("data band") << "MasterData" << int(ReportKind::Band) << true;
    QTest::newRow("missing") << "txtNessuno" << int(ReportKind::Text) << false;
    QTest::newRow("band asked as text") << "MasterData" << int(ReportKind::Text) << false;
    QTest::newRow("text asked as picture") << "txtPagina" << int(ReportKind::Picture) << false;
    QTest::newRow("empty name") << "" << int(ReportKind::Text) << false;
}

void TestReportEngine::findObjectByNameAndKind()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(bool, found);
    auto document = ListLayout::make();
    try {
        // A miss, a kind mismatch and an empty name all throw rather than return. A found row that
        // throws fails with the error's own text.
        ReportObject &object = document->findObject(name, ReportKind(kind));
        QVERIFY(found);
        QCOMPARE(object.name(), name);
    } catch (const ReportError &failure) {
        QVERIFY2(!found, qPrintable(failure.message()));
        QVERIFY(!failure.message().isEmpty());
    }
}

void TestReportEngine::setTextReplacesEveryLine()
{
    ReportText text(QStringLiteral("t"), QRectF(0, 0, 100, 20), TextStyle());
    // Two lines are added first so the checks below show that setText replaces all of them. It
    // keeps [DATE] as literal text, empties the list for an empty string, and splits at CR LF.
    text.addLine(QStringLiteral("uno"));
    text.addLine(QStringLiteral("due"));
    text.setText(QStringLiteral("[DATE] resta com'è"));
    QCOMPARE(text.lines(), QStringList {QStringLiteral("[DATE] resta com'è")});
    text.setText(QString());
    QVERIFY(text.lines().isEmpty());
    text.setText(QStringLiteral("a\r\nb"));
    QCOMPARE(text.lines(), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
}

void TestReportEngine::pictureIsCopiedAndFitsItsBox()
{
    ReportPicture picture(QStringLiteral("imgLogo"), QRectF(10, 20, 90, 42));
    QImage wide(600, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    picture.setPicture(wide);
    // Repainting the source after setPicture leaves the stored picture red, so the object keeps
    // its own copy.
    wide.fill(Qt::blue);
    QCOMPARE(picture.picture().pixelColor(0, 0), QColor(Qt::red));
    // A wide picture fills the width and leaves the bottom empty; a tall one the reverse.
    QCOMPARE(picture.pictureRect(), QRectF(10, 20, 90, 15));
    // The aspect ratio is kept and the picture is anchored at the box's top-left. A 600x100
    // picture in 90 width gives 90x15; a 100x600 picture in 42 height gives 7x42.
    picture.setPicture(QImage(100, 600, QImage::Format_RGB32));
    QCOMPARE(picture.pictureRect(), QRectF(10, 20, 7, 42));
}

void TestReportEngine::prepareKeepsWhatWasSetBefore()
{
    auto document = preparedList({QStringLiteral("prima")});
    const QImage before = paintedPage(*document, 0);
    // Changing the title after prepare leaves the painted page as it was until prepare runs again.
    document->findText(QStringLiteral("txtTitolo")).setText(QStringLiteral("Altro titolo"));
    QCOMPARE(paintedPage(*document, 0), before);
    document->prepare();
    QVERIFY(paintedPage(*document, 0) != before);
}

void TestReportEngine::paintingIsRepeatable()
{
    auto document = preparedList(numberedLines(120));
    QCOMPARE(document->pageCount(), 3);
    // Page 3 is painted between two paintings of page 2, so any state left over from painting
    // would make them differ.
    const QImage first = paintedPage(*document, 1);
    paintedPage(*document, 2);
    QCOMPARE(paintedPage(*document, 1), first);
}

void TestReportEngine::emptyListIsOnePageWithTitleAndDateLine()
{
    auto document = preparedList({});
    QCOMPARE(document->pageCount(), 1);
    const QString pdf = pdfPath(QStringLiteral("lista-vuota.pdf"));
    document->writePdf(pdf);

    // The slate grey title strip, white lettering on it, and the date strip just below.
    const QImage page = paintedPage(*document, 0);
    // The title strip's grey 0x708090 is checked at two points, and a point further down must stay
    // white.
    QCOMPARE(pixelAtMm(page, 3, 2), QColor(0x70, 0x80, 0x90));
    QCOMPARE(pixelAtMm(page, 4, 14), QColor(0x70, 0x80, 0x90));
    QCOMPARE(pixelAtMm(page, 100, 30), QColor(Qt::white));

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pageText(pages[0]),
        QStringLiteral("Riepilogo conducenti in servizio Stampa "
                       "eseguita in data 09/03/2026 alle ore 08:05:07"));
    // Landscape page; the title strip starts 1 mm into the band, 10 mm from the page edge.
    const PdfWord title = findWord(pages[0], QStringLiteral("Riepilogo"));
    // PDF points are converted to mm from the sheet's top edge. So 11 to 16 mm means 1 to 6 mm
    // into the band that starts at the 10 mm margin.
    QVERIFY(mmFromPoints(title.box.top()) > 11.0 && mmFromPoints(title.box.bottom()) < 16.0);
    const PdfWord date = findWord(pages[0], QStringLiteral("Stampa"));
    // Title band 8 mm, empty body 10 units, date strip 2 mm into the footer.
    const qreal footerTop = 10 + 8 + 10 / ReportUnits::PerMm;
    // The date word must lie 2 to 7 mm below the footer's top, with 0.2 mm of slack either way.
    QVERIFY(mmFromPoints(date.box.top()) > footerTop + 2.0 - 0.2);
    QVERIFY(mmFromPoints(date.box.bottom()) < footerTop + 7.0 + 0.2);
}

void TestReportEngine::longListRunsOverPagesByWholeLines()
{
    const QStringList lines = numberedLines(200);
    auto document = preparedList(lines);
    const QString pdf = pdfPath(QStringLiteral("lista-200-righe.pdf"));
    document->writePdf(pdf);
    // 53 lines under the title on page 1, 56 on each page after it.
    QCOMPARE(document->pageCount(), 4);

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    // Four pages follow from 53 + 56 + 56 = 165 lines before the last page, which holds the
    // remaining 35.
    QCOMPARE(pages.size(), 4);
    // `next` counts across pages, so a line dropped, doubled or reordered at a page break fails
    // the name comparison.
    int next = 1;
    for (int p = 0; p < pages.size(); ++p) {
        const QString text = pageText(pages[p]);
        QCOMPARE(text.contains(QLatin1String("Riepilogo conducenti")), p == 0);
        QCOMPARE(text.contains(QLatin1String("Stampa eseguita")), p == pages.size() - 1);
        // -1 lies above any word, since tops are measured from the page's top edge.
        qreal previousTop = -1;
        for (const PdfWord &word : pages[p]) {
            if (!word.text.startsWith(QLatin1String("Riga"))) {
                // Nothing else on a page: no page number, no repeated heading.
                const bool known = QStringLiteral("Riepilogo conducenti in servizio Stampa "
                                                  "eseguita in data 09/03/2026 alle ore "
                                                  "08:05:07 Rossi Mario AB123CD")
                                       .split(u' ')
                                       .contains(word.text);
                QVERIFY2(known, qPrintable(word.text));
                continue;
            }
            QCOMPARE(word.text, QStringLiteral("Riga%1").arg(next++, 3, 10, QChar(u'0')));
            // Strictly growing tops also rule out two list lines sharing a row.
            QVERIFY(word.box.top() > previousTop);
            previousTop = word.box.top();
            // Inside the printable area: whole lines only, none past the bottom margin.
            QVERIFY(mmFromPoints(word.box.bottom()) < 210 - 10 + 0.5);
        }
        if (p == pages.size() - 1) {
            const PdfWord date = findWord(pages[p], QStringLiteral("Stampa"));
            QVERIFY(date.box.top() > previousTop);
        }
    }
    // Two hundred lines numbered from 1 leave `next` at 201.
    QCOMPARE(next, 201);
}

void TestReportEngine::textFitRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("widthMm");
    QTest::addColumn<QString>("outcome");
    // The sheet's value fields: 6 mm high, 73 or 178 mm wide; Arial 10 pt bold.
    QTest::newRow("fits: as it is") << QStringLiteral("08:30") << 73.0 << "as is";
    QTest::newRow("empty") << QString() << 73.0 << "as is";
    QTest::newRow("a little too wide: smaller") << typedText(45) << 73.0 << "smaller";
    QTest::newRow("too wide at 6 points: wrapped") << typedText(110) << 73.0 << "wrapped";
    QTest::newRow("a full wide field: wrapped") << typedText(250) << 178.0 << "wrapped";
    QTest::newRow("more than the box holds at 6 points") << typedText(250) << 73.0 << "below 6";
    // A run of 300 letters has no blank to break at, so no wrap fits it at the smallest size.
    QTest::newRow("one word longer than a line")
        << QString(300, QLatin1Char('W')) << 73.0 << "below 6";
}

void TestReportEngine::textFitRule()
{
    QFETCH(QString, text);
    QFETCH(qreal, widthMm);
    QFETCH(QString, outcome);
    TextStyle style;
    style.bold = true;
    const qreal width = ReportUnits::fromMm(widthMm);
    const QSizeF box(width, ReportUnits::fromMm(6.0));
    // Here the wrap width equals the box width. An empty text is passed as no lines, not as one
    // empty line.
    const QStringList lines = text.isEmpty() ? QStringList() : QStringList {text};

    const TextFit::Fitted fitted = TextFit::fit(lines, style, width, box);
    if (outcome == QLatin1String("as is")) {
        QCOMPARE(fitted.points, style.points);
        QCOMPARE(fitted.lines, lines);
        QVERIFY(!fitted.wrapped);
        return;
    }
    // Never cut: the lines hold the whole text, blanks at the breaks aside, and each one fits.
    const QString joiner = text.contains(u' ') ? QStringLiteral(" ") : QString();
    QCOMPARE(fitted.lines.join(joiner), text);
    for (const QString &line : fitted.lines)
        QVERIFY2(TextFit::widthOf(line, style, fitted.points) <= width, qPrintable(line));
    if (outcome == QLatin1String("smaller")) {
        QVERIFY(!fitted.wrapped);
        QVERIFY(fitted.points < style.points && fitted.points >= TextFit::SmallestPoints);
        // The largest size that fits, to the tenth of a point.
        QVERIFY(TextFit::widthOf(text, style, fitted.points + 0.2) > width * 0.99);
        return;
    }
    QVERIFY(fitted.wrapped);
    QVERIFY(fitted.lines.size() > 1);
    // The wrapped lines, at their pitch, must fit within the 6 mm height.
    QVERIFY(fitted.lines.size() * fitted.pitch <= box.height());
    // A wrap that fits stays at SmallestPoints. Text that still overflows goes below it, yet every
    // line still fits the width.
    if (outcome == QLatin1String("wrapped"))
        QCOMPARE(fitted.points, TextFit::SmallestPoints);
    else
        QVERIFY(fitted.points < TextFit::SmallestPoints);
}

void TestReportEngine::longLineGoesOnUnderItsLastColumn()
{
    // Fixed columns, then a free last column far longer than the page is wide.
    const QString fixed = QStringLiteral("Foglio n. 147         Cliente: ");
    const QString customer = typedText(250);
    auto document = ListLayout::make();
    // The last argument is where the free column starts, here the length of `fixed`. Continuation
    // lines are therefore indented by that many blanks.
    ListLayout::fill(*document, QStringLiteral("Riepilogo"),
        {QStringLiteral("Riga corta"), fixed + customer, QStringLiteral("Ultima")}, PrintedAt,
        int(fixed.size()));
    document->prepare();
    const QString pdf = pdfPath(QStringLiteral("lista-riga-lunga.pdf"));
    document->writePdf(pdf);

    const ReportText &body = document->findText(QStringLiteral("txtRiepilogo"));
    const QStringList lines = body.lines();
    // Four or more lines mean the long entry was split into at least two.
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.first(), QStringLiteral("Riga corta"));
    QCOMPARE(lines.last(), QStringLiteral("Ultima"));
    QVERIFY(lines[1].startsWith(fixed));
    // The pieces, with the indent removed and joined by blanks, must give back typedText(250)
    // unchanged, so nothing is cut.
    QStringList parts {lines[1].mid(fixed.size())};
    for (qsizetype i = 2; i < lines.size() - 1; ++i) {
        // Under the last column: blanks up to it, then text.
        QCOMPARE(lines[i].left(fixed.size()), QString(fixed.size(), QLatin1Char(' ')));
        // A piece must start exactly at the column, not with extra blanks.
        QVERIFY(!lines[i].at(fixed.size()).isSpace());
        parts.append(lines[i].mid(fixed.size()));
    }
    QCOMPARE(parts.join(u' '), customer);
    // The body and its band grow by the lines added, so the date line stays below them.
    QCOMPARE(body.rect().height(), lines.size() * ListLayout::LinePitch);

    const QImage page = paintedPage(*document, 0);
    // Eight mm is the title band, so the body starts there in mm of the printable area.
    const qreal bodyTop = 8.0;
    const qreal pitchMm = ListLayout::LinePitch / ReportUnits::PerMm;
    // No dark pixel may lie right of 276.3 mm in the body rows, so no wrapped line runs past the
    // text's right edge.
    QVERIFY(!inkRightOf(page, 3 + 273 + 0.3, bodyTop, bodyTop + lines.size() * pitchMm));

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pageText(pages[0]).contains(customer));
    // The customer's further lines start where its first did, between it and the next line.
    const PdfWord first = findWord(pages[0], customer.section(u' ', 0, 0));
    const PdfWord after = findWord(pages[0], QStringLiteral("Ultima"));
    // `left` starts huge, so the leftmost word between the two rows wins. It must lie within 1
    // point of where the customer's first word starts.
    qreal left = 1e9;
    for (const PdfWord &word : pages[0]) {
        if (word.box.top() > first.box.bottom() && word.box.bottom() < after.box.top())
            left = std::min(left, word.box.left());
    }
    QVERIFY(qAbs(left - first.box.left()) < 1);
}

void TestReportEngine::bodyLinesNoFurtherApartThanThePitch()
{
    auto document = preparedList(numberedLines(3));
    ReportText &body = document->findText(QStringLiteral("txtRiepilogo"));
    // The body is three pitches of 12.822 units high, and its band adds 10 units. These are the
    // same 10 units the empty-list test adds before the footer.
    QCOMPARE(body.rect().height(), 3 * 12.822);
    QCOMPARE(document->findBand(QStringLiteral("MasterData")).rect().height(), 3 * 12.822 + 10);
    // The drawn pitch may be smaller than the layout pitch but never larger.
    QVERIFY(body.linePitch() <= 12.822);
    QCOMPARE(body.style().fontName, QStringLiteral("Courier New"));
}

void TestReportEngine::hundredThousandLinesMakeOneBody()
{
    auto document = preparedList(numberedLines(100000));
    // One body split by whole lines: 53 lines on the first page, 56 on each other one.
    QCOMPARE(document->pageCount(), 1 + (100000 - 53 + 55) / 56);
    // Painting the very last page shows a page far into the body can be reached and drawn.
    const QImage last = paintedPage(*document, document->pageCount() - 1);
    QVERIFY(!last.isNull());
}

void TestReportEngine::unwritablePdfIsAFailure()
{
    auto document = preparedList({});
    // writePdf reports failure by throwing ReportError, both for a folder that does not exist and
    // for a document never prepared. In the second case it leaves no file behind.
    QVERIFY_THROWS_EXCEPTION(
        ReportError, document->writePdf(QStringLiteral("/nonexistent/folder/x.pdf")));
    auto unprepared = ListLayout::make();
    QVERIFY_THROWS_EXCEPTION(ReportError, unprepared->writePdf(pdfPath("mai.pdf")));
    QVERIFY(!QFile::exists(pdfPath("mai.pdf")));
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
