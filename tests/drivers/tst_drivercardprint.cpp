/*
 * Checks the printed driver card from several sides. The blank page layout is compared, object by
 * object, with a table of expected description lines. Row values are built from one or more boxes,
 * and a filled card is checked both as a painted page and as PDF word positions. A card with every
 * box at capacity must still print whole on one page. The print window's look, its cancel and
 * failure paths, and printing an unsaved card from the editor are covered too. PDF text checks
 * need pdftotext and are skipped without it, after the raster checks have already run.
 */
#include "FakeDialogs.h"
#include "TestSupport.h"
#include "report/LayoutDescription.h"
#include "report/PdfCheck.h"

#include "drivers/DriverBoxTable.h"
#include "drivers/DriverCardDocument.h"
#include "drivers/TfrmAnagrafica.h"
#include "drivers/TfrmStampaConduttore.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using LayoutDescription::mm;

// Formats a millimetre value with one decimal, the form the layout description uses for
// coordinates; for example, row 3 starts at 7 + 5 * 3 = 22, which gives "22.0".
QString n(qreal value)
{
    return QString::number(value, 'f', 1);
}

// The card's rows as its table gives them: caption and value text.
const char *const SpecRows[][2] = {
    {"Cognome e nome:", "txtConducente"},
    {"Patenti di guida:", "txtPatenti"},
    {"Recapito preferenziale:", "txtRecapito"},
    {"Indirizzo:", "txtVia"},
    {"CAP:", "txtCap"},
    {"Città:", "txtCitta"},
    {"Compensi pattuiti:", "txtCompensi"},
    {"Tel. casa:", "txtTelCasa"},
    {"Tel. ufficio:", "txtTelUff"},
    {"Tel. cellulare:", "txtTelCel"},
    {"PEC:", "txtFax"},
    {"E-mail:", "txtEmail"},
    {"Codice fiscale:", "txtCodFisc"},
    {"Carta di credito n.", "txtCarta"},
    {"Partita IVA:", "txtPartitaIva"},
    {"IBAN:", "txtIban"},
    {"Tipo veicolo:", "txtVeicolo"},
    {"Marca:", "txtMarca"},
    {"Modello:", "txtModello"},
    {"Colore:", "txtColore"},
    {"Alimentazione:", "txtAlimentazione"},
    {"Targa:", "txtTarga"},
    {"Programma ferie:", "txtProgramma"},
    {"Note:", "txtNote"},
};

// Builds the description lines the blank card page must produce: a header band, 24 bordered rows
// each holding a caption and a value object, a vertical divider and a footer band. The list is
// sorted before it is returned.
QStringList expectedLayout()
{
    QStringList lines;
    // Appends one text object line. `fit` is appended after the closing quote as it stands, so
    // objects that never shrink pass nothing and end at the quoted words.
    auto text = [&](const QString &name, qreal x, qreal y, qreal w, qreal h, int points,
                    const QString &align, const QString &words, const QString &fit = {}) {
        lines.append(QStringLiteral("text %1 %2,%3 %4x%5 Arial %6 %7 #000000 fill none \"%8\"")
                         .arg(name, n(x), n(y), n(w), n(h))
                         .arg(points)
                         .arg(align, words)
            + fit);
    };
    // The header band is 188 mm wide from x = 1 and 5.8 mm tall. Its text sits 1 mm inside the
    // band, hence the origin 2,2 and the width of 185.8 mm.
    lines.append("rect 1.0,1.0 188.0x5.8 fill #B0C4DE border #000000");
    text("-", 2, 2, 185.8, 4.2, 9, "centre/top", "SCHEDA ANAGRAFICA CONDUCENTE");
    // Row k starts at 7 + 5k mm and is 4.6 mm tall, leaving 0.4 mm between rows; its texts sit 0.5
    // mm lower. For example, row 23 (the note) spans 122.0 to 126.6 mm and its text starts at
    // 122.5 mm.
    for (int k = 0; k < 24; ++k) {
        lines.append(
            QStringLiteral("rect 1.0,%1 188.0x4.6 fill none border #000000").arg(n(7 + 5 * k)));
        // Captions use the 37.8 mm column from x = 2. Values run from x = 44 with a width of 144
        // mm, so they end at the 188 mm edge.
        text("-", 2, 7.5 + 5 * k, 37.8, 3.5, 7, "left/top", QString::fromUtf8(SpecRows[k][0]));
        // A value too long for its line may spread over its whole row.
        text(SpecRows[k][1], 44, 7.5 + 5 * k, 144, 3.5, 7, "left/top", "",
            QStringLiteral(" fit 44.0,%1 144.0x4.6").arg(n(7 + 5 * k)));
    }
    // The divider starts at y = 7 and is 119.6 mm long, which is 23 * 5 + 4.6, so it ends at the
    // bottom of the last row at 126.6 mm.
    lines.append("line 42.0,7.0 0.0x119.6");
    // The footer band starts at 128 mm, just below the last row. Its text object is named so that
    // fill can replace the placeholder words with the print time.
    lines.append("rect 1.0,128.0 188.0x5.8 fill #FFD700 border #000000");
    text("txtCalce", 2, 129, 185.8, 4.2, 8, "centre/top", "Data e ora stampa");
    lines.sort();
    return lines;
}

// Puts `text` in the box of that name.
void set(DriverCard &card, const QString &box, const QString &text)
{
    // An unknown box name gives index -1. QVERIFY2 then records a failure naming the box and
    // returns from this helper, so nothing is written.
    const int index = DriverCardMapping::boxNames().indexOf(box);
    QVERIFY2(index >= 0, qPrintable(box));
    card.boxes[size_t(index)] = text;
}

// Builds a sample card with a padded name, a town with its province, a card number with its
// expiry, an IBAN and a note too long for one line.
DriverCard sampleCard()
{
    DriverCard card;
    set(card, "txtConducente", "  Verdi Luca ");
    set(card, "txtCitta", "Perugia");
    set(card, "txtProv", "PG");
    set(card, "txtCarta", "4111111111111111");
    set(card, "txtScadeCarta", "12/29");
    set(card, "txtIban", "IT60X0542811101000000123456");
    // The note grows by 9 characters per step from the 4 of "Nota" until it reaches at least 240:
    // 4 + 9 * 26 = 238 is still short, so it ends at 247 characters. Its words are runs of the
    // wide letter M.
    QString note = "Nota";
    while (note.size() < 240)
        note += " MMMMMMMM";
    set(card, "txtNote", note);
    return card;
}

} // namespace

class TestDriverCardPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyObjectWhereTheTableSaysIt();
    void rowValues_data();
    void rowValues();
    void printedCard();
    void fullCardPrintsWhole();
    void window();
    void cancellingOrFailingPrint();
    void editorPrintsItsUnsavedCard();
};

// The comparison runs both ways, so every missing and every extra object is reported by its own
// line.
void TestDriverCardPrint::everyObjectWhereTheTableSaysIt()
{
    auto document = DriverCardDocument::make();
    const QStringList actual = LayoutDescription::describe(document->page1());
    const QStringList expected = expectedLayout();
    for (const QString &line : expected)
        QVERIFY2(actual.contains(line), qPrintable("missing: " + line));
    for (const QString &line : actual)
        QVERIFY2(expected.contains(line), qPrintable("unexpected: " + line));
}

// `value` names the printed object and `printed` is its single expected line. The rows show how
// values combine: the town and province are each trimmed and joined by a blank, and an absent
// province still leaves the trailing blank. The card row always keeps its "  Scadenza: " text,
// even when both the number and the expiry are empty.
void TestDriverCardPrint::rowValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("boxes"); // name=text pairs
    QTest::addColumn<QString>("printed");
    QTest::newRow("trimmed") << "txtConducente" << QStringList {"txtConducente=  Verdi Luca "}
                             << "Verdi Luca";
    QTest::newRow("town and province")
        << "txtCitta" << QStringList {"txtCitta= Perugia", "txtProv=PG "} << "Perugia PG";
    QTest::newRow("no province") << "txtCitta" << QStringList {"txtCitta=Perugia"} << "Perugia ";
    QTest::newRow("card and expiry")
        << "txtCarta" << QStringList {"txtCarta=4111", "txtScadeCarta= 12/29"}
        << "4111  Scadenza: 12/29";
    QTest::newRow("no card") << "txtCarta" << QStringList {} << "  Scadenza: ";
}

void TestDriverCardPrint::rowValues()
{
    QFETCH(QString, value);
    QFETCH(QStringList, boxes);
    QFETCH(QString, printed);
    DriverCard card;
    for (const QString &box : boxes)
        set(card, box.section('=', 0, 0), box.section('=', 1));
    auto document = DriverCardDocument::make();
    // A fixed time makes the footer predictable: it reads "data dd/MM/yyyy alle ore hh:mm:ss".
    DriverCardDocument::fill(*document, card, QDateTime(QDate(2026, 3, 9), QTime(17, 4, 0)));
    QCOMPARE(document->findText(value).lines(), QStringList {printed});
    QCOMPARE(document->findText("txtCalce").lines(),
        QStringList {"Stampa eseguita in data 09/03/2026 alle ore 17:04:00"});
}

void TestDriverCardPrint::printedCard()
{
    auto document = DriverCardDocument::make();
    DriverCardDocument::fill(
        *document, sampleCard(), QDateTime(QDate(2026, 3, 9), QTime(17, 4, 0)));
    // The page count is read only after prepare; the sample card must fit on one page.
    document->prepare();
    QCOMPARE(document->pageCount(), 1);
    const QString pdf = pdfPath(QStringLiteral("scheda-conducente.pdf"));
    document->writePdf(pdf);

    // Both sample points lie inside the colour bands, left of their centred text: 3.9 mm falls
    // within the header's 1 to 6.8 mm, and 130.9 mm within the footer's 128 to 133.8 mm.
    const QImage page = paintedPage(*document, 0);
    QCOMPARE(pixelAtMm(page, 3, 3.9), QColor(0xB0, 0xC4, 0xDE));
    QCOMPARE(pixelAtMm(page, 3, 130.9), QColor(0xFF, 0xD7, 0x00));
    // The long note stops at its field's edge (44 + 144 mm), on one line.
    const int noteTop = qRound((7.5 + 5 * 23) * 150 / 25.4);
    const int noteBottom = qRound((7.5 + 5 * 23 + 3.5) * 150 / 25.4);
    bool beyond = false;
    for (int y = noteTop; y < noteBottom; ++y)
        for (int x = qRound(188.3 * 150 / 25.4); x < qRound(188.8 * 150 / 25.4); ++x)
            beyond = beyond || qGray(page.pixel(x, y)) < 100;
    QVERIFY(!beyond);

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    // A `left` below zero skips the horizontal check, for words that are centred or that follow
    // other text on their line.
    struct Expect
    {
        const char *word;
        qreal left; // mm in the printable area
        qreal top; // of the text box
    };
    // Each expected top is 7.5 + 5k for row k: the town is row 5, the card row with "Scadenza:" is
    // row 13 and the note is row 23.
    for (const Expect &e : {Expect {"SCHEDA", -1, 2}, Expect {"Cognome", 2, 7.5},
             Expect {"Verdi", 44, 7.5}, Expect {"Perugia", 44, 7.5 + 25},
             Expect {"PG", -1, 7.5 + 25}, Expect {"Scadenza:", -1, 7.5 + 65},
             Expect {"Note:", 2, 7.5 + 115}, Expect {"Stampa", -1, 129}}) {
        const PdfWord word = findWord(pages[0], QString::fromUtf8(e.word));
        QVERIFY2(!word.text.isEmpty(), e.word);
        if (e.left >= 0)
            QVERIFY2(qAbs(mmFromPoints(word.box.left()) - 10 - e.left) < 0.5, e.word);
        const qreal top = mmFromPoints(word.box.top()) - 10;
        // Vertically, a word passes if its top lies between 0.5 mm above and 1.5 mm below its text
        // box's top.
        QVERIFY2(top > e.top - 0.5 && top < e.top + 1.5, e.word);
    }
}

void TestDriverCardPrint::fullCardPrintsWhole()
{
    // Every box as full as its field can be: each row's whole value reaches the paper,
    // smaller or on two lines, inside its own row; the card stays one page.
    DriverCard card;
    // Each table box is located on the card by its name and filled with typedText up to the box's
    // capacity.
    for (const DriverBox &box : DriverBoxTable::boxes()) {
        const int index = DriverCardMapping::boxNames().indexOf(QLatin1String(box.name));
        card.boxes[size_t(index)] = typedText(box.capacity(), index);
    }
    auto document = DriverCardDocument::make();
    DriverCardDocument::fill(*document, card, QDateTime(QDate(2026, 3, 9), QTime(17, 4, 0)));
    document->prepare();
    QCOMPARE(document->pageCount(), 1);
    const QString pdf = pdfPath(QStringLiteral("scheda-piena.pdf"));
    document->writePdf(pdf);
    paintedPage(*document, 0).save(pdfPath(QStringLiteral("scheda-piena-150dpi.png")));

    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    // Each row's value area (x 44 to 188, the row's 4.6 mm band) must hold exactly the row's whole
    // value with its whitespace simplified, however it was shrunk or wrapped. The caption area
    // from x 1 to 42 must hold only the caption.
    for (int k = 0; k < DriverCardDocument::RowCount; ++k) {
        const auto &row = DriverCardDocument::rows()[size_t(k)];
        QCOMPARE(textInArea(pages[0], QRectF(44, 7 + 5 * k, 144, 4.6)),
            DriverCardDocument::valueOf(row, card).simplified());
        QCOMPARE(
            textInArea(pages[0], QRectF(1, 7 + 5 * k, 41, 4.6)), QString::fromUtf8(row.caption));
    }
    QCOMPARE(textInArea(pages[0], QRectF(1, 128, 188, 5.8)),
        QStringLiteral("Stampa eseguita in data 09/03/2026 alle ore 17:04:00"));
}

void TestDriverCardPrint::window()
{
    // An empty card and no parent are enough to check the window's fixed geometry and texts.
    TfrmStampaConduttore window(DriverCard(), nullptr);
    QCOMPARE(window.objectName(), QStringLiteral("TfrmStampaConduttore"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Stampa documento"));
    QCOMPARE(window.size(), QSize(364, 287));
    QCOMPARE(window.findChild<QPushButton *>("btnAnnulla")->geometry(), QRect(18, 243, 137, 28));
    auto *stampa = window.findChild<QPushButton *>("btnStampa");
    QCOMPARE(stampa->geometry(), QRect(208, 243, 137, 28));
    QCOMPARE(stampa->text(), QStringLiteral("Stampa"));
    QStringList shown;
    for (auto *label : window.findChildren<QLabel *>())
        shown.append(label->text());
    QCOMPARE(shown.first(), QStringLiteral("Stampa documento"));
    // The window shows exactly three labels, the first being its heading.
    QCOMPARE(shown.size(), 3);

    Messages::Recorder messages;
    const QString pdf = pdfPath(QStringLiteral("scheda-stampata.pdf"));
    // Removing any earlier file first means the existence check proves this print wrote it.
    QFile::remove(pdf);
    FakePrintDialog dialog(pdf);
    window.show();
    // A print that succeeds asks for portrait, writes the PDF, shows no message and hides the
    // window.
    stampa->click();
    QCOMPARE(dialog.orientation(), QPageLayout::Portrait);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(messages.isEmpty());
    QVERIFY(!window.isVisible());
}

void TestDriverCardPrint::cancellingOrFailingPrint()
{
    Messages::Recorder messages;
    {
        // A dialog given an empty path is cancelled: it is still shown once, no message appears
        // and the window closes.
        FakePrintDialog cancel {QString()};
        TfrmStampaConduttore window(sampleCard(), nullptr);
        window.show();
        window.btnStampaClick();
        QCOMPARE(cancel.shown(), 1);
        // Each card proposes a PDF file named after its driver.
        QCOMPARE(cancel.docName(), QStringLiteral("Scheda conducente Verdi Luca"));
        // The proposed file is checked only when the dialog received one.
        if (!cancel.proposedFile().isEmpty())
            QVERIFY(cancel.proposedFile().endsWith(
                QStringLiteral("/Scheda conducente Verdi Luca.pdf")));
        QVERIFY(messages.isEmpty());
        QVERIFY(!window.isVisible());
    }
    // A path inside a folder that does not exist makes writing fail. This gives exactly one
    // warning, and the window still closes.
    FakePrintDialog failing(QStringLiteral("/nonexistent/folder/scheda.pdf"));
    TfrmStampaConduttore window(sampleCard(), nullptr);
    window.show();
    window.btnStampaClick();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::Warning);
    QCOMPARE(messages.last().text,
        QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.\n\r\n\r"
                       "Si consiglia di ridurre le dimensioni della foto."));
    QVERIFY(!window.isVisible());
}

void TestDriverCardPrint::editorPrintsItsUnsavedCard()
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    const QString pdf = pdfPath(QStringLiteral("scheda-dall-editor.pdf"));
    QFile::remove(pdf);
    FakePrintDialog dialog(pdf);
    QWidget home;
    // The brand is typed into the editor but never saved, so the printed card must come from the
    // editor's unsaved boxes.
    TfrmAnagrafica editor(&home);
    editor.show();
    editor.findChild<QLineEdit *>("txtMarca")->setText(QStringLiteral("Lancia"));
    QString opened;
    // Runs when the print window opens modally: it records the window's name, checks that the
    // editor is its parent and prints.
    whenModalOpens([&](QWidget *modal) {
        opened = modal->objectName();
        QCOMPARE(modal->parentWidget(), &editor);
        modal->findChild<QPushButton *>("btnStampa")->click();
    });
    editor.findChild<CommandPicture *>("cmdStampa")->click();
    QCOMPARE(opened, QStringLiteral("TfrmStampaConduttore"));
    QCOMPARE(dialog.shown(), 1);
    QVERIFY(messages.isEmpty());
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfWord brand = findWord(pages[0], QStringLiteral("Lancia"));
    QVERIFY(!brand.text.isEmpty());
    // "Lancia" must sit in the value column (44 mm) of the brand row, row 17.
    QVERIFY(qAbs(mmFromPoints(brand.box.left()) - 10 - 44) < 0.5);
    QVERIFY(qAbs(mmFromPoints(brand.box.top()) - 10 - (7.5 + 5 * 17)) < 1.5);
}

QTEST_MAIN(TestDriverCardPrint)
#include "tst_drivercardprint.moc"
