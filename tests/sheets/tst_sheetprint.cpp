/*
 * Qt Test suite for the printed service sheet. It checks the page against a layout table built
 * here, with LayoutDescription lines compared as text. It checks where words land in a written
 * PDF, as read back by pdftotext, and what colours and ink appear in a painted page image. It also
 * drives the print, preview, logo and editor windows with a faked print dialog and recorded
 * message boxes. init() gives each test function a fresh temporary program folder. Tests that read
 * PDF words first write the file and then skip when pdftotext is not installed.
 */
#include "FakeDialogs.h"
#include "TestSupport.h"
#include "report/LayoutDescription.h"
#include "report/PdfCheck.h"

#include "report/ReportPreview.h"
#include "sheets/CarrierLogo.h"
#include "sheets/SheetDocument.h"
#include "sheets/SheetOutputWindow.h"
#include "sheets/TfrmFogli_Servizio.h"
#include "sheets/TfrmLogo.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>

namespace {

using LayoutDescription::mm;

// Formats a millimetre value with one decimal so expected lines match the description text
// exactly, e.g. 102 gives "102.0" and 4.2 gives "4.2".
QString n(qreal value)
{
    return QString::number(value, 'f', 1);
}

// The sheet's boxes as the layout table gives them: caption, value text, x, y, width, bisque.
struct SpecBox
{
    // Caption text printed in the box's strip.
    const char *caption;
    // Name of the value text object, or null for the carrier box, whose two value lines
    // expectedLayout adds on their own.
    const char *value;
    // Top-left corner and width in millimetres from the printable area's origin.
    qreal x, y, w;
    // Chooses the bisque strip colour and centred alignment; otherwise light steel blue and left
    // alignment.
    bool bisque;
};

// Seventeen boxes, in the order expectedLayout walks them; the value names are used as they stand,
// whatever caption they sit under.
const SpecBox SpecBoxes[] = {
    {"NUMERO", "txtNumero", 102, 22, 83, true},
    {"DATA EMISSIONE", "txtPrenotazione", 102, 35, 83, true},
    {"DATI VETTORE NCC", nullptr, 5, 56, 180, false},
    {"TIPO VEICOLO", "txtID", 5, 78, 122, false},
    {"TARGA VEICOLO", "txtTarga", 130, 78, 55, false},
    {"NOME DEL CONDUCENTE", "txtConducente", 5, 93, 122, false},
    {"CODICE FISCALE", "txtCodFisc", 130, 93, 55, false},
    {"DATA DI PARTENZA", "txtAnnullamento", 5, 114, 75, true},
    {"DATA DI ARRIVO", "txtPartenza", 110, 114, 75, true},
    {"LUOGO DI PARTENZA", "txtPrelevamento", 5, 135, 180, false},
    {"LUOGO DI ARRIVO", "txtArrivo", 5, 150, 180, false},
    {"KM DI PARTENZA", "txtKmPar", 5, 165, 75, true},
    {"KM DI ARRIVO", "txtRientro", 110, 165, 75, true},
    {"DESTINAZIONE", "txtContratto", 5, 180, 180, false},
    {"ORARIO DI INIZIO SERVIZIO", "txtVariazione", 5, 195, 75, true},
    {"ORARIO DI FINE SERVIZIO", "txtChiusura", 110, 195, 75, true},
    {"DATI DEL FRUITORE DEL SERVIZIO", "txtCommittente", 5, 216, 180, false},
};

// Builds every line LayoutDescription::describe should give for page 1, sorted; the test compares
// membership both ways, so order alone never fails it.
QStringList expectedLayout()
{
    QStringList lines;
    // The first arg call fills %1 to %5 and the next two fill %6, %7 and %8. For example, the
    // NUMERO caption becomes text - 103.0,22.4 81.0x4.0 Arial 10 bold centre/top #000000 fill none
    // "NUMERO".
    auto text = [&](const QString &name, qreal x, qreal y, qreal w, qreal h, int points,
                    const QString &align, const QString &words, const QString &fit = {}) {
        lines.append(QStringLiteral("text %1 %2,%3 %4x%5 Arial %6 bold %7 #000000 fill none \"%8\"")
                         .arg(name, n(x), n(y), n(w), n(h))
                         .arg(points)
                         .arg(align, words)
            + fit);
    };
    // A value too long for its line may spread over its whole field, as wide as itself.
    auto fitIn = [](qreal x, qreal y, qreal w, qreal h) {
        // Produces the optional suffix appended to a value's text line, naming the area its text
        // may be fitted into.
        return QStringLiteral(" fit %1,%2 %3x%4").arg(n(x), n(y), n(w), n(h));
    };
    for (const SpecBox &box : SpecBoxes) {
        // Each box gives a 4.8 mm caption strip at y and a value field from y + 5 with the strip's
        // colour as border. The field is 6 mm tall, or 13 mm for the carrier box, which holds two
        // lines. For NUMERO this is rect 102.0,22.0 83.0x4.8 and rect 102.0,27.0 83.0x6.0.
        const QString colour = box.bisque ? QStringLiteral("#FFE4C4") : QStringLiteral("#B0C4DE");
        const QString h = box.bisque ? QStringLiteral("centre") : QStringLiteral("left");
        const qreal field = box.value ? 6.0 : 13.0;
        lines.append(QStringLiteral("rect %1,%2 %3x4.8 fill %4 border %4")
                         .arg(n(box.x), n(box.y), n(box.w), colour));
        lines.append(QStringLiteral("rect %1,%2 %3x%4 fill #F5F5F5 border %5")
                         .arg(n(box.x), n(box.y + 5), n(box.w), n(field), colour));
        // Captions are inset 1 mm on each side and 0.4 mm below the strip's top.
        text("-", box.x + 1, box.y + 0.4, box.w - 2, 4.0, 10, h + "/top", box.caption);
        // A value line sits 1.4 mm into its field, 4 mm tall. Its fit area is the whole 6 mm field
        // with the same side insets, e.g. fit 103.0,27.0 81.0x6.0 for NUMERO.
        if (box.value)
            text(box.value, box.x + 1, box.y + 6.4, box.w - 2, 4.0, 10, h + "/middle", "",
                fitIn(box.x + 1, box.y + 5, box.w - 2, 6.0));
    }
    // The two carrier lines share their field, half each.
    text("txtTipo", 6, 63.4, 178, 4.0, 10, "left/middle", "", fitIn(6, 61, 178, 6.5));
    // The carrier field runs from 56 + 5 = 61 to 61 + 13 = 74 mm; the second half starts at 61 +
    // 6.5 = 67.5.
    text("txtVettore", 6, 68.4, 178, 4.0, 10, "left/middle", "", fitIn(6, 67.5, 178, 6.5));
    // The logo picture is 90 x 42 mm from 5,4, the area coloursAndCutsOnThePage searches for the
    // blue euro.
    lines.append("picture imgLogo 5.0,4.0 90.0x42.0");
    text("-", 102, 4.2, 83, 8.0, 20, "left/middle", "FOGLIO DI SERVIZIO");
    text("-", 102, 13, 83, 8.0, 20, "left/middle", "NCC");
    text("-", 102, 247, 81, 6.4, 12, "centre/middle", "FIRMA DEL CONDUCENTE");
    lines.append("line 102.0,267.0 81.0x0.0");
    // The horizontal separators run from 4 to 186 mm, at the heights given.
    for (int y : {51, 109, 130, 211, 232})
        lines.append(QStringLiteral("line 4.0,%1.0 182.0x0.0").arg(y));
    // Four lines frame the page from 1,1 to 190,276 mm.
    lines.append("line 1.0,1.0 189.0x0.0");
    lines.append("line 1.0,276.0 189.0x0.0");
    lines.append("line 1.0,1.0 0.0x275.0");
    lines.append("line 190.0,1.0 0.0x275.0");
    lines.sort();
    return lines;
}

// Texts for every box. The number carries leading and trailing blanks so the tests can see them
// trimmed on paper.
SheetTexts sampleTexts()
{
    SheetTexts texts;
    auto set = [&](SheetBoxes::Index box, const QString &text) { texts[box] = text; };
    set(SheetBoxes::txtNumero, "  N2026-41  ");
    set(SheetBoxes::txtPrenotazione, "09/03/2026");
    set(SheetBoxes::txtTipo, "Autonoleggi Ferri");
    set(SheetBoxes::txtVettore, "Viale Europa 12");
    set(SheetBoxes::txtConducente, "Bianchi Anna");
    set(SheetBoxes::txtCodFisc, "BNCNNA80A41H501X");
    set(SheetBoxes::txtID, "Berlina");
    set(SheetBoxes::txtTarga, "AB123CD");
    set(SheetBoxes::txtAnnullamento, "10/03/2026");
    set(SheetBoxes::txtPartenza, "11/03/2026");
    set(SheetBoxes::txtPrelevamento, "Fiumicino");
    set(SheetBoxes::txtArrivo, "Orvieto");
    set(SheetBoxes::txtKmPar, "120500");
    set(SheetBoxes::txtRientro, "120731");
    set(SheetBoxes::txtContratto, "Duomo");
    set(SheetBoxes::txtVariazione, "08:30");
    set(SheetBoxes::txtChiusura, "19:45");
    // Grows the customer text 9 characters at a time from 7 until it reaches 200: 7 + 9 × 22 = 205
    // characters. The wide M letters cannot fit one line of the 180 mm field.
    QString customer = QStringLiteral("Cliente");
    while (customer.size() < 200)
        customer += QStringLiteral(" MMMMMMMM");
    set(SheetBoxes::txtCommittente, customer);
    return texts;
}

// Builds the sheet, fills it with the logo and texts, and prepares it. Preparing comes after
// filling and before painting or writing, as textsThatFitAreDrawnAsBefore repeats after changing
// fit boxes.
std::unique_ptr<ReportDocument> preparedSheet(const QImage &logo, const SheetTexts &texts)
{
    auto document = SheetDocument::make();
    SheetDocument::fill(*document, logo, texts);
    document->prepare();
    return document;
}

// Scans an inclusive millimetre rectangle of an image taken as 150 dots per inch, converting with
// mm × 150 / 25.4 (50 mm gives pixel 295). It returns true at the first pixel whose grey level is
// below 128. A zero-width range such as x 50 to 50 tests a single column.
bool darkInk(const QImage &page, qreal x0, qreal x1, qreal y0, qreal y1)
{
    for (int y = qRound(y0 * 150 / 25.4); y <= qRound(y1 * 150 / 25.4); ++y)
        for (int x = qRound(x0 * 150 / 25.4); x <= qRound(x1 * 150 / 25.4); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Each private slot is one Qt test function; slots ending in _data supply rows to the function of
// the same name.
class TestSheetPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyObjectWhereTheTableSaysIt();
    void printedTextsSitInTheirBoxes_data();
    void printedTextsSitInTheirBoxes();
    void coloursAndCutsOnThePage();
    void fullBoxesPrintWhole();
    void realisticFullTextsStayInTheirFrames();
    void textsThatFitAreDrawnAsBefore();
    void windowsShareOneDesign_data();
    void windowsShareOneDesign();
    void printWritesTheBoxesAsTheyStand();
    void eachSheetProposesItsOwnPdfName_data();
    void eachSheetProposesItsOwnPdfName();
    void cancellingOrFailingPrint();
    void previewShowsThePageAndPrintsFromIt();
    void editorCommandsOpenTheirWindows_data();
    void editorCommandsOpenTheirWindows();
    void editorPrintsItsUnsavedBoxes();

private:
    // Folder the tests look into, such as for a written Logo.bmp.
    TempProgramFolder *m_folder = nullptr;
    // Owns the folder m_folder points at; replacing it in init() frees the previous test's folder.
    std::unique_ptr<TempProgramFolder> m_ownFolder;
};

// Runs before every test function, so no file from one test reaches the next.
void TestSheetPrint::init()
{
    m_ownFolder = std::make_unique<TempProgramFolder>();
    m_folder = m_ownFolder.get();
}

// Checks each direction separately so a failure names the exact missing or extra line rather than
// a list difference.
void TestSheetPrint::everyObjectWhereTheTableSaysIt()
{
    auto document = SheetDocument::make();
    const QStringList actual = LayoutDescription::describe(document->page1());
    const QStringList expected = expectedLayout();
    for (const QString &line : expected)
        QVERIFY2(actual.contains(line), qPrintable("missing: " + line));
    for (const QString &line : actual)
        QVERIFY2(expected.contains(line), qPrintable("unexpected: " + line));
    QCOMPARE(document->page1().orientation(), QPageLayout::Portrait);
}

// The x values follow from the layout. Left-aligned values start 1 mm into their box (6 or 131).
// Centred values centre on box x + w / 2, e.g. 102 + 41.5. A value's middle is y + 6.4 + 2, half
// its 4 mm text box.
void TestSheetPrint::printedTextsSitInTheirBoxes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<qreal>("x"); // mm from the printable area's left edge
    QTest::addColumn<bool>("centred"); // x is the word's middle rather than its left edge
    QTest::addColumn<qreal>("middle"); // mm from the top: the middle of the text's box
    QTest::newRow("title") << "FOGLIO" << 102.0 << false << 4.2 + 4.0;
    QTest::newRow("NCC") << "NCC" << 102.0 << false << 13.0 + 4.0;
    QTest::newRow("NUMERO caption") << "NUMERO" << 102 + 41.5 << true << 22 + 0.4 + 2.0;
    QTest::newRow("number, trimmed") << "N2026-41" << 102 + 41.5 << true << 22 + 6.4 + 2.0;
    QTest::newRow("issue date") << "09/03/2026" << 102 + 41.5 << true << 35 + 6.4 + 2.0;
    QTest::newRow("carrier line 1") << "Autonoleggi" << 6.0 << false << 63.4 + 2.0;
    QTest::newRow("carrier line 2") << "Viale" << 6.0 << false << 68.4 + 2.0;
    QTest::newRow("vehicle type") << "Berlina" << 6.0 << false << 78 + 6.4 + 2.0;
    QTest::newRow("plate") << "AB123CD" << 131.0 << false << 78 + 6.4 + 2.0;
    QTest::newRow("fiscal code") << "BNCNNA80A41H501X" << 131.0 << false << 93 + 6.4 + 2.0;
    QTest::newRow("departure date") << "10/03/2026" << 5 + 37.5 << true << 114 + 6.4 + 2.0;
    QTest::newRow("arrival date") << "11/03/2026" << 110 + 37.5 << true << 114 + 6.4 + 2.0;
    QTest::newRow("departure place") << "Fiumicino" << 6.0 << false << 135 + 6.4 + 2.0;
    QTest::newRow("km at arrival") << "120731" << 110 + 37.5 << true << 165 + 6.4 + 2.0;
    QTest::newRow("end time") << "19:45" << 110 + 37.5 << true << 195 + 6.4 + 2.0;
    // Too long for one line even at 6 points: two lines of 6 points set solid, centred in
    // the 6 mm field, the first above its middle.
    QTest::newRow("customer, wrapped")
        << "Cliente" << 6.0 << false << 216 + 5 + 3.0 - 6 * 25.4 / 72 / 2;
    // The x value here is not used: the test checks FIRMA by its left edge alone. The middle 247 +
    // 3.2 is half the 6.4 mm signature text box.
    QTest::newRow("signature") << "FIRMA" << 102 + 40.5 - 29 << false << 247 + 3.2;
}

// Every row writes the same PDF again and reads one word from it. Positions compare within 0.5 mm
// across and 1 mm down.
void TestSheetPrint::printedTextsSitInTheirBoxes()
{
    QFETCH(QString, word);
    QFETCH(qreal, x);
    QFETCH(bool, centred);
    QFETCH(qreal, middle);
    // pdfPath gives the location of the test's output files, which are kept for inspection.
    const QString pdf = pdfPath(QStringLiteral("foglio.pdf"));
    preparedSheet(CarrierLogo::euro(), sampleTexts())->writePdf(pdf);
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfWord found = findWord(pages[0], word);
    QVERIFY2(!found.text.isEmpty(), qPrintable(word));
    // The page margin is 10 mm; poppler measures from the paper's edge.
    const qreal left = mmFromPoints(found.box.left()) - 10;
    const qreal centre = mmFromPoints(found.box.center().x()) - 10;
    // The word's vertical centre, compared with the middle of its text box.
    const qreal top = mmFromPoints(found.box.center().y()) - 10;
    if (word == QLatin1String("FIRMA")) {
        // "FIRMA DEL CONDUCENTE" is centred as a whole: its first word starts left of centre.
        QVERIFY(left > 102 && left < 102 + 40.5);
    } else if (centred) {
        QVERIFY2(qAbs(centre - x) < 0.5, qPrintable(QString::number(centre)));
    } else {
        QVERIFY2(qAbs(left - x) < 0.5, qPrintable(QString::number(left)));
    }
    QVERIFY2(qAbs(top - middle) < 1.0, qPrintable(QString::number(top)));
}

// Checks colours and ink in the painted page image. Each point lies inside a known box: 24.4 mm is
// within NUMERO's strip (22 to 26.8), 30 mm within its field (27 to 33), and 120,80.4 within the
// vehicle type's blue strip.
void TestSheetPrint::coloursAndCutsOnThePage()
{
    auto document = preparedSheet(CarrierLogo::euro(), sampleTexts());
    const QImage page = paintedPage(*document, 0);
    page.save(pdfPath(QStringLiteral("foglio-150dpi.png")));
    // The caption strip of NUMERO, its value field, a light steel blue strip.
    QCOMPARE(pixelAtMm(page, 103.5, 24.4), QColor(0xFF, 0xE4, 0xC4));
    QCOMPARE(pixelAtMm(page, 103.5, 30), QColor(0xF5, 0xF5, 0xF5));
    QCOMPARE(pixelAtMm(page, 120, 80.4), QColor(0xB0, 0xC4, 0xDE));
    // The euro stands in the logo box, in blue, drawn from its top-left corner.
    bool blue = false;
    // Samples the logo box every 0.5 mm and stops at the first point whose blue exceeds red by
    // more than 60.
    for (qreal x = 5; x < 95 && !blue; x += 0.5)
        for (qreal y = 4; y < 46 && !blue; y += 0.5)
            blue = pixelAtMm(page, x, y).blue() > pixelAtMm(page, x, y).red() + 60;
    QVERIFY(blue);
    // Separators, page border and signature line are drawn.
    QVERIFY(darkInk(page, 50, 50, 50.8, 51.2));
    QVERIFY(darkInk(page, 0.8, 1.2, 150, 150));
    QVERIFY(darkInk(page, 140, 140, 266.8, 267.2));
    // The customer's long text is wrapped inside its field (221 to 227 mm), never beyond it.
    QVERIFY(darkInk(page, 6, 100, 221.3, 224));
    QVERIFY(darkInk(page, 6, 100, 224, 226.7));
    QVERIFY(!darkInk(page, 184.4, 189.5, 221.3, 226.7));
    QVERIFY(!darkInk(page, 6, 184, 227.2, 231.5));
}

// Also checks that all texts together still fit a single page.
void TestSheetPrint::fullBoxesPrintWhole()
{
    // Every box as full as its field can be: the whole text of each reaches the paper,
    // smaller or on more lines, inside its own value field.
    SheetTexts texts;
    // typedText builds each text from the box's capacity and its index.
    for (int i = 0; i < SheetBoxes::Count; ++i)
        texts[size_t(i)] = typedText(SheetBoxes::table()[size_t(i)].capacity(), i);
    auto document = preparedSheet(CarrierLogo::euro(), texts);
    QCOMPARE(document->pageCount(), 1);
    const QString pdf = pdfPath(QStringLiteral("foglio-pieno.pdf"));
    document->writePdf(pdf);
    paintedPage(*document, 0).save(pdfPath(QStringLiteral("foglio-pieno-150dpi.png")));

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    for (const SheetDocument::Box &box : SheetDocument::boxes()) {
        // boxes() lists the carrier box under txtTipo; its two texts are read back each from its
        // own 6.5 mm half.
        if (box.value == SheetBoxes::txtTipo) {
            QCOMPARE(textInArea(pages[0], QRectF(box.x, 61, box.width, 6.5)),
                texts[SheetBoxes::txtTipo]);
            QCOMPARE(textInArea(pages[0], QRectF(box.x, 67.5, box.width, 6.5)),
                texts[SheetBoxes::txtVettore]);
            continue;
        }
        // textInArea must return the whole text, so nothing was clipped or pushed out of the
        // field.
        QCOMPARE(textInArea(pages[0], QRectF(box.x, box.y + 5, box.width, 6)), texts[box.value]);
    }
    // The captions stay as they are.
    QCOMPARE(textInArea(pages[0], QRectF(5, 216, 180, 4.8)),
        QStringLiteral("DATI DEL FRUITORE DEL SERVIZIO"));
}

// Realistic texts, words as a firm types them, as long as each box takes them: every word
// prints inside its value field, clear of the frame above and below, at 6 points or more.
void TestSheetPrint::realisticFullTextsStayInTheirFrames()
{
    using namespace SheetBoxes;
    // Drops whole words from the end until the text is no longer than the capacity.
    const auto upTo = [](QString text, qsizetype capacity) {
        // Whole words only, as many as the box holds.
        while (text.size() > capacity)
            text.truncate(text.lastIndexOf(u' '));
        return text;
    };
    const QString address = QStringLiteral(
        "Aeroporto Leonardo da Vinci di Fiumicino, Terminal 3 arrivi internazionali, uscita "
        "porta 5 davanti al bar, cartello con il nome del cliente, volo AZ 611 da New York "
        "JFK in arrivo alle 07:40, attendere fino a un'ora in caso di ritardo del volo o dei "
        "bagagli, telefonare al cliente");
    SheetTexts texts;
    texts[txtNumero] = QStringLiteral("FS-2026/000412 ROMA");
    texts[txtPrenotazione] = QStringLiteral("12/12/2026");
    texts[txtTipo] = upTo(QStringLiteral(
        "Autonoleggi Ferri di Ferri Marco & C. s.a.s., noleggio con conducente, autorizzazione "
        "comunale n. 123/2019 del Comune di Roma, sede legale in via Tiburtina 1234, 00156 "
        "Roma, partita IVA 01234567890, telefono 06 4123456, posta certificata "
        "autonoleggiferri@pec.it, sito www.autonoleggiferri.it"), 250);
    texts[txtVettore] = upTo(QStringLiteral(
        "Rimessa e uffici in via Collatina 215, 00155 Roma, aperti dal lunedì al sabato dalle "
        "07:00 alle 21:00, assistenza ai clienti e prenotazioni al numero 06 4123457, reperibile "
        "anche la domenica e nei giorni festivi per i servizi già prenotati e confermati"), 250);
    texts[txtConducente] = QStringLiteral("Bartolomeo Alessandro Maria di Montefeltro della Rovere");
    texts[txtCodFisc] = QStringLiteral("DMNBTL80A01H501X");
    texts[txtID] = QStringLiteral("Mercedes-Benz Classe V 250 d Extra Long 8 posti");
    texts[txtTarga] = QStringLiteral("GA 123 XY");
    texts[txtAnnullamento] = QStringLiteral("13/12/2026");
    texts[txtPartenza] = QStringLiteral("14/12/2026");
    texts[txtPrelevamento] = upTo(address, 250);
    texts[txtArrivo] = upTo(QStringLiteral(
        "Hotel Palazzo Montemartini, largo Giovanni Montemartini 20, 00185 Roma, ingresso "
        "principale su piazza dei Cinquecento, consegna dei bagagli al portiere e firma del "
        "foglio da parte del cliente, poi rientro in rimessa in via Collatina 215 senza altre "
        "fermate intermedie"), 250);
    texts[txtKmPar] = QStringLiteral("120500, letti sul contachilometri alla partenza");
    texts[txtRientro] = QStringLiteral("120731, letti sul contachilometri all'arrivo");
    texts[txtContratto] = upTo(QStringLiteral(
        "Roma centro, albergo del cliente, con sosta di circa trenta minuti alla Basilica di "
        "San Pietro per la visita prenotata alle 10:30, poi pranzo al ristorante Da Enzo in "
        "via dei Vascellari 29 a Trastevere e rientro in albergo entro le 15:00 del pomeriggio"),
        250);
    texts[txtVariazione] = QStringLiteral("ore 07:15, presentazione in aeroporto alle 07:30");
    texts[txtChiusura] = QStringLiteral("ore 15:30, dopo il rientro in rimessa e il lavaggio");
    texts[txtCommittente] = upTo(QStringLiteral(
        "Studio Legale Associato Bianchi Rossi e Partners, via della Conciliazione 44 scala B "
        "interno 7, 00193 Roma, tel. +39 06 68801234, cell. 333 4412907, referente avv. Maria "
        "Teresa Colombo, fattura allo studio con bonifico a trenta giorni data fattura"), 250);

    auto document = preparedSheet(CarrierLogo::euro(), texts);
    const QString pdf = pdfPath(QStringLiteral("foglio-realistico.pdf"));
    document->writePdf(pdf);
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    // A caption word is 10 points: its height gives the height of a point.
    const PdfWord caption = findWord(pages[0], QStringLiteral("NUMERO"));
    QVERIFY(!caption.text.isEmpty());
    // Word box heights divided by this give point sizes; 6 points or more is the floor checked
    // below.
    const qreal heightOfAPoint = caption.box.height() / 10;

    // A value text with the rectangle of its drawn field, in millimetres from the printable area.
    struct Field
    {
        Index value;
        QRectF mm; // the value field, as the frame is drawn
    };
    QList<Field> fields;
    for (const SheetDocument::Box &box : SheetDocument::boxes()) {
        if (box.value == txtTipo) {
            fields.append({txtTipo, QRectF(box.x, 61, box.width, 6.5)});
            fields.append({txtVettore, QRectF(box.x, 67.5, box.width, 6.5)});
        } else {
            fields.append({box.value, QRectF(box.x, box.y + 5, box.width, 6)});
        }
    }
    // A word must keep this much paper from the field's top and bottom edges, and stay within its
    // sides.
    constexpr qreal Clear = 0.2; // mm of paper at least between a word and the frame
    for (const Field &field : fields) {
        const QString name = QString::fromLatin1(SheetBoxes::table()[field.value].name);
        // The whole text comes back from its field before each word's place and size is checked.
        QCOMPARE(textInArea(pages[0], field.mm), texts[field.value]);
        for (const PdfWord &word : pages[0]) {
            const QRectF mm(mmFromPoints(word.box.left()) - 10, mmFromPoints(word.box.top()) - 10,
                mmFromPoints(word.box.width()), mmFromPoints(word.box.height()));
            // Words are assigned to a field by their centre, so every word is checked against one
            // field only.
            if (!field.mm.contains(mm.center()))
                continue;
            const QString where = name + QStringLiteral(": ") + word.text;
            QVERIFY2(mm.top() >= field.mm.top() + Clear, qPrintable(where));
            QVERIFY2(mm.bottom() <= field.mm.bottom() - Clear, qPrintable(where));
            QVERIFY2(mm.left() >= field.mm.left() && mm.right() <= field.mm.right(),
                qPrintable(where));
            // The 0.05 margin allows for rounding in the heights pdftotext reports.
            QVERIFY2(word.box.height() / heightOfAPoint >= 6 - 0.05,
                qPrintable(where + QStringLiteral(" at ")
                    + QString::number(word.box.height() / heightOfAPoint)));
        }
    }
    paintedPage(*document, 0).save(pdfPath(QStringLiteral("foglio-realistico-150dpi.png")));

    // Three lines do not fit a 6 mm field at 6 points: such a text (180 characters in a
    // 75 mm box) goes smaller, yet stays whole and clear of the frame.
    texts[txtVariazione] = upTo(texts[txtCommittente], 180);
    texts[txtChiusura] = upTo(address, 180);
    auto crowded = preparedSheet(CarrierLogo::euro(), texts);
    const QString crowdedPdf = pdfPath(QStringLiteral("foglio-affollato.pdf"));
    crowded->writePdf(crowdedPdf);
    // No skip check is needed here: the test has already skipped above when pdftotext is missing.
    const QList<PdfPage> crowdedPages = pdfWords(crowdedPdf);
    QCOMPARE(crowdedPages.size(), 1);
    for (const Field &field : fields) {
        if (field.value != txtVariazione && field.value != txtChiusura)
            continue;
        QCOMPARE(textInArea(crowdedPages[0], field.mm), texts[field.value]);
        for (const PdfWord &word : crowdedPages[0]) {
            const QRectF mm(mmFromPoints(word.box.left()) - 10, mmFromPoints(word.box.top()) - 10,
                mmFromPoints(word.box.width()), mmFromPoints(word.box.height()));
            if (!field.mm.contains(mm.center()))
                continue;
            QVERIFY2(mm.top() >= field.mm.top() + Clear / 2, qPrintable(word.text));
            QVERIFY2(mm.bottom() <= field.mm.bottom() - Clear / 2, qPrintable(word.text));
        }
    }
}

// The customer text is shortened so every value fits its line. The page is painted at 300 dpi
// before and after clearing the fit boxes, and the two images must be equal.
void TestSheetPrint::textsThatFitAreDrawnAsBefore()
{
    // The same page with the fitting rule switched off, each value clipped at its edge as
    // before: where every text fits, not one pixel differs.
    SheetTexts texts = sampleTexts();
    texts[SheetBoxes::txtCommittente] = QStringLiteral("Rossi Giulia, tel. 333 1234567");
    auto document = preparedSheet(CarrierLogo::euro(), texts);
    const QImage page = paintedPage(*document, 0, 300);
    // Only named text objects have their fit box cleared; the document is prepared again so the
    // change is used when painting.
    for (const auto &object : document->page1().objects()) {
        if (object->kind() == ReportKind::Text && !object->name().isEmpty())
            static_cast<ReportText &>(*object).setFitBox(QRectF());
    }
    document->prepare();
    QCOMPARE(paintedPage(*document, 0, 300), page);
}

// Rows for the print window and the preview window. The captions start with a blank, and the label
// texts are listed in the order findChildren returns them.
void TestSheetPrint::windowsShareOneDesign_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("print") << false << "TfrmStampaFoglio"
                           << " Stampa documento"
                           << "Stampa"
                           << QStringList {"Stampa documento",
                                  "Questa operazione provvederà a stampare su carta il "
                                  "documento con i dati immessi nei campi di testo.",
                                  "Premere il pulsante Stampa per dare avvio alla stampa "
                                  "su carta oppure premere Annulla per annullare "
                                  "l'operazione."};
    QTest::newRow("preview") << true << "TfrmAnteprimaFoglio"
                             << " Anteprima di stampa"
                             << "Mostra anteprima"
                             << QStringList {"Anteprima di stampa",
                                    "Questa operazione consente di visualizzare in "
                                    "anteprima i dati che appariranno in stampa.",
                                    "Fare clic su Mostra anteprima per visualizzare il "
                                    "documento sullo schermo prima di eseguire la stampa "
                                    "su carta."};
}

// Both windows are built with empty texts and no parent, then checked for name, title, fixed size,
// missing system menu, button texts and geometry, and label texts.
void TestSheetPrint::windowsShareOneDesign()
{
    QFETCH(bool, preview);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, command);
    QFETCH(QStringList, texts);
    std::unique_ptr<SheetOutputWindow> window;
    if (preview)
        window = std::make_unique<TfrmAnteprimaFoglio>(SheetTexts(), nullptr);
    else
        window = std::make_unique<TfrmStampaFoglio>(SheetTexts(), nullptr);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), QSize(364, 287));
    QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));
    auto *annulla = window->findChild<QPushButton *>("btnAnnulla");
    auto *stampa = window->findChild<QPushButton *>("btnStampa");
    QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(annulla->geometry(), QRect(18, 243, 145, 28));
    QCOMPARE(stampa->text(), command);
    QCOMPARE(stampa->geometry(), QRect(200, 243, 145, 28));
    QStringList shown;
    for (auto *label : window->findChildren<QLabel *>())
        shown.append(label->text());
    QCOMPARE(shown, texts);

    // Shown with no logo file: the built-in euro is what the page will carry.
    window->show();
    // The fresh program folder from init() holds no logo file, so the window falls back to
    // CarrierLogo::euro().
    QCOMPARE(window->logo(), CarrierLogo::euro());
    annulla->click();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
}

// The proposed name trims blanks and turns each character Windows refuses in file names into a
// dash. "A*B?\"C\"<D>|E\\F" gives A-B--C--D--E-F. A trailing dot is dropped, and an empty number
// leaves the name without a suffix.
void TestSheetPrint::eachSheetProposesItsOwnPdfName_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "2026-0001"
                           << "Foglio di Servizio 2026-0001";
    QTest::newRow("blanks around") << "  17 "
                                   << "Foglio di Servizio 17";
    QTest::newRow("slashes and colon") << "2026/0001:B"
                                       << "Foglio di Servizio 2026-0001-B";
    QTest::newRow("what Windows refuses") << "A*B?\"C\"<D>|E\\F"
                                          << "Foglio di Servizio A-B--C--D--E-F";
    QTest::newRow("trailing dot") << "12."
                                  << "Foglio di Servizio 12";
    QTest::newRow("no number yet") << ""
                                   << "Foglio di Servizio";
}

// The dialog is given no file, as in the cancel case of cancellingOrFailingPrint, so nothing is
// printed and no message appears; only the proposed names are checked.
void TestSheetPrint::eachSheetProposesItsOwnPdfName()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    Messages::Recorder messages;
    FakePrintDialog dialog {QString()};
    SheetTexts texts;
    texts[SheetBoxes::txtNumero] = number;
    TfrmStampaFoglio window(texts, nullptr);
    window.show();
    window.btnStampaClick();
    QCOMPARE(dialog.shown(), 1);
    // The print dialog proposes its PDF file from the document's name.
    QCOMPARE(dialog.docName(), name);
    if (!dialog.proposedFile().isEmpty()) // no printer installed: the file itself is set
        QCOMPARE(QFileInfo(dialog.proposedFile()).fileName(), name + QStringLiteral(".pdf"));
    QVERIFY(messages.isEmpty());
}

// Prints from the window straight from its texts. The one value set carries leading and trailing
// blanks.
void TestSheetPrint::printWritesTheBoxesAsTheyStand()
{
    Messages::Recorder messages;
    const QString pdf = pdfPath(QStringLiteral("foglio-stampato.pdf"));
    QFile::remove(pdf);
    FakePrintDialog dialog(pdf);
    SheetTexts texts;
    texts[SheetBoxes::txtConducente] = QStringLiteral("  Mai Salvato  ");
    TfrmStampaFoglio window(texts, nullptr);
    window.show();
    window.btnStampaClick();
    QCOMPARE(dialog.shown(), 1);
    QCOMPARE(dialog.orientation(), QPageLayout::Portrait);
    QVERIFY(messages.isEmpty());
    QVERIFY(!window.isVisible());
    QVERIFY(QFile::exists(pdf));
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfWord name = findWord(pages[0], QStringLiteral("Mai"));
    // The word starting at 6 mm, the box's inset, shows the leading blanks did not reach the
    // paper.
    QVERIFY(qAbs(mmFromPoints(name.box.left()) - 10 - 6) < 0.5);
    // Empty boxes print empty fields, yet every caption is there.
    QVERIFY(pageText(pages[0]).contains(QLatin1String("DATI DEL FRUITORE DEL SERVIZIO")));
}

// An empty path stands for a cancelled dialog: nothing is reported and the window closes. A path
// into a missing folder makes writing fail: exactly one warning with the fixed text is shown, and
// the window still closes.
void TestSheetPrint::cancellingOrFailingPrint()
{
    Messages::Recorder messages;
    {
        FakePrintDialog cancel {QString()};
        TfrmStampaFoglio window(SheetTexts(), nullptr);
        window.show();
        window.btnStampaClick();
        QCOMPARE(cancel.shown(), 1);
        QVERIFY(messages.isEmpty());
        QVERIFY(!window.isVisible());
    }
    {
        FakePrintDialog failing(QStringLiteral("/nonexistent/folder/foglio.pdf"));
        TfrmStampaFoglio window(SheetTexts(), nullptr);
        window.show();
        window.btnStampaClick();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().kind, Messages::Kind::Warning);
        QCOMPARE(messages.last().text,
            QStringLiteral("Attenzione: la stampa non è andata a buon fine."));
        QVERIFY(!window.isVisible());
    }
}

// The handler passed to whenModalOpens runs when the preview opens as a modal window. It waits
// with QTRY_COMPARE until the page count reaches 1, prints from the preview into a failing path,
// and closes the preview. Afterwards only that one warning has been shown, and the print window
// has closed too.
void TestSheetPrint::previewShowsThePageAndPrintsFromIt()
{
    Messages::Recorder messages;
    FakePrintDialog failing(QStringLiteral("/nonexistent/folder/foglio.pdf"));
    TfrmAnteprimaFoglio window(sampleTexts(), nullptr);
    window.show();
    bool seen = false;
    whenModalOpens([&](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        QVERIFY(preview);
        QTRY_COMPARE(preview->pages()->pageCount(), 1);
        QCOMPARE(preview->pages()->orientation(), QPageLayout::Portrait);
        // Printing from the preview goes through the print dialog; its failure is reported.
        preview->findChild<QPushButton *>("btnStampa")->click();
        QCOMPARE(failing.shown(), 1);
        QCOMPARE(messages.last().text,
            QStringLiteral("Attenzione: la stampa non è andata a buon fine."));
        seen = true;
        preview->findChild<QPushButton *>("btnChiudi")->click();
    });
    window.btnStampaClick();
    QVERIFY(seen);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(!window.isVisible());
}

void TestSheetPrint::editorCommandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("Anteprima") << "cmdAnteprima"
                               << "TfrmAnteprimaFoglio";
    QTest::newRow("Stampa") << "cmdStampa"
                            << "TfrmStampaFoglio";
    QTest::newRow("LOGO") << "btnLogo"
                          << "TfrmLogo";
}

// Each command picture opens its window as a modal child of the editor, and the handler cancels
// it. Cancelling the logo window must leave no Logo.bmp in the program folder.
void TestSheetPrint::editorCommandsOpenTheirWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    QString opened;
    whenModalOpens([&](QWidget *modal) {
        opened = modal->objectName();
        QCOMPARE(modal->parentWidget(), &editor);
        modal->findChild<QPushButton *>("btnAnnulla")->click();
    });
    editor.findChild<CommandPicture *>(command)->click();
    QCOMPARE(opened, window);
    QVERIFY(messages.isEmpty());
    QVERIFY(!QFile::exists(m_folder->filePath("Logo.bmp")));
}

// The value is typed into the editor without saving. The one question asked is answered No, so the
// sheet prints with the unsaved value. The handler presses Stampa in the print window that opens.
void TestSheetPrint::editorPrintsItsUnsavedBoxes()
{
    Messages::Recorder messages;
    const QString pdf = pdfPath(QStringLiteral("foglio-dall-editor.pdf"));
    QFile::remove(pdf);
    FakePrintDialog dialog(pdf);
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    editor.findChild<QLineEdit *>("txtContratto")->setText(QStringLiteral("Assisi"));
    whenModalOpens([](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("TfrmStampaFoglio"));
        modal->findChild<QPushButton *>("btnStampa")->click();
    });
    messages.setNextAnswer(Messages::Answer::No); // printed as it is, unsaved
    editor.findChild<CommandPicture *>("cmdStampa")->click();
    QCOMPARE(dialog.shown(), 1);
    QCOMPARE(messages.shown().size(), 1);
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfWord destination = findWord(pages[0], QStringLiteral("Assisi"));
    QVERIFY(!destination.text.isEmpty());
    // Destination is a left-aligned full-width box at x 5, so its text starts at 6 mm.
    QVERIFY(qAbs(mmFromPoints(destination.box.left()) - 10 - 6) < 0.5);
    // The editor starts a new sheet with today's date as the issue date.
    QVERIFY(!findWord(pages[0], QDate::currentDate().toString(u"dd/MM/yyyy")).text.isEmpty());
}

// Creates the application and runs every private slot, with init() before each.
QTEST_MAIN(TestSheetPrint)
#include "tst_sheetprint.moc"
