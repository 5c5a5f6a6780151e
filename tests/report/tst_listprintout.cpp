/*
 * Checks printing a plain list through ListPrintout::print and showing a prepared list in the
 * preview window. Printing tests install a FakePrintDialog to cancel or to redirect to a PDF, and
 * a Messages::Recorder to see which message boxes appeared. They then read the file back with
 * pdftotext when it is installed. Preview tests hand whenModalOpens a callback that inspects the
 * modal window and closes it, because ReportOutput::preview does not return while it is open. Two
 * tests skip themselves on machines with printers, since the PDF proposal is only reached without
 * any.
 */
#include "FakeDialogs.h"
#include "PdfCheck.h"
#include "TestSupport.h"

#include "report/ListLayout.h"
#include "report/ListPrintout.h"
#include "report/ReportOutput.h"
#include "report/ReportPreview.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/StartFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Numbers are right-aligned in four places. For example, i = 7 gives "   7  Bianchi Anna", so the
// 80th line holds the word "80".
QStringList someLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1  Bianchi Anna").arg(i, 4));
    return lines;
}

} // namespace

class TestListPrintout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: it sees the dialog as a fresh run does.
    void pdfDialogStartsWhereTheLastPdfWent();
    // The tests below print PDF files too, so any of them would change the folder that the first
    // test expects a fresh run to propose.
    void printsThroughTheDialogInLandscape();
    void cancellingPrintsNothingAndSaysNothing();
    void failureGoesToTheGeneralErrorBox();
    void withoutPrintersTheDialogProposesAPdfFile();
    void previewHasFourCommandsAtFullSize();
    void escLeavesFullScreenThenCloses();
};

void TestListPrintout::printsThroughTheDialogInLandscape()
{
    const QString pdf = pdfPath(QStringLiteral("lista-stampata.pdf"));
    // Removing the old file first means the existence check below proves this run wrote it.
    QFile::remove(pdf);
    Messages::Recorder messages;
    FakePrintDialog dialog(pdf);
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo conducenti in ferie"), someLines(80));
    QCOMPARE(dialog.shown(), 1);
    // The orientation is read when the fake receives the printer, so print must set landscape
    // before the dialog is shown.
    QCOMPARE(dialog.orientation(), QPageLayout::Landscape);
    QVERIFY(messages.isEmpty());
    QVERIFY(QFile::exists(pdf));
    if (pdftotextProgram().isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QList<PdfPage> pages = pdfWords(pdf);
    // Eighty lines are expected to spill onto a second page, with the title only on the first.
    QCOMPARE(pages.size(), 2);
    QVERIFY(pageText(pages[0]).contains(QLatin1String("Riepilogo conducenti in ferie")));
    QVERIFY(!pageText(pages[1]).contains(QLatin1String("Riepilogo")));
    // The date line closes the last page, below every line of the list.
    const QString today = QDate::currentDate().toString(u"dd/MM/yyyy");
    const PdfWord date = findWord(pages[1], today);
    QVERIFY(!date.text.isEmpty());
    // The last number of the list must reach the last page as well.
    QVERIFY(!findWord(pages[1], QStringLiteral("80")).text.isEmpty());
    // Boxes are measured from the top of the page, so no word may start lower than the date.
    for (const PdfWord &word : pages[1])
        QVERIFY(word.box.top() <= date.box.top());
}

void TestListPrintout::cancellingPrintsNothingAndSaysNothing()
{
    Messages::Recorder messages;
    // An empty path makes the fake answer as a cancel. Print must then show no message at all.
    FakePrintDialog dialog {QString()};
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo"), someLines(5));
    QCOMPARE(dialog.shown(), 1);
    QVERIFY(messages.isEmpty());
}

void TestListPrintout::failureGoesToTheGeneralErrorBox()
{
    Messages::Recorder messages;
    // The fake accepts but names a folder that does not exist, so writing fails. Exactly one
    // general error with this wording is expected, and no file.
    FakePrintDialog dialog(QStringLiteral("/nonexistent/folder/lista.pdf"));
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo"), someLines(5));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().kind, Messages::Kind::GeneralError);
    QCOMPARE(messages.last().text, QStringLiteral("Impossibile avviare la stampa del documento."));
    QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/folder/lista.pdf")));
}

void TestListPrintout::withoutPrintersTheDialogProposesAPdfFile()
{
    // With printers installed the dialog is handed a real printer, so the PDF proposal can only be
    // checked on a machine with none.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers installed");
    FakePrintDialog dialog {QString()};
    // An empty list still reaches the dialog. The proposal must be the title plus .pdf, as read
    // before the fake changes anything.
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo conducenti in servizio"), {});
    QCOMPARE(dialog.format(), QPrinter::PdfFormat);
    QVERIFY2(dialog.proposedFile().endsWith(QLatin1String("/Riepilogo conducenti in servizio.pdf")),
        qPrintable(dialog.proposedFile()));
}

void TestListPrintout::pdfDialogStartsWhereTheLastPdfWent()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers installed");
    // QTemporaryDir removes the folder when the test ends, after both prints have used it.
    QTemporaryDir chosen;
    const QString pdf = QDir(chosen.path()).filePath(QStringLiteral("lista.pdf"));
    {
        // The first time: the documents folder, whatever folder the program started in.
        FakePrintDialog dialog(pdf);
        ListPrintout::print(nullptr, QStringLiteral("Riepilogo"), someLines(2));
        QCOMPARE(QFileInfo(dialog.proposedFile()).absolutePath(), StartFolders::documentsFolder());
        QVERIFY(QFile::exists(pdf));
    }
    // The inner block has already destroyed the first fake, so this one is installed alone and
    // cancels. The proposal must now sit in the folder of lista.pdf, named after the title.
    FakePrintDialog again {QString()};
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo"), someLines(2));
    QCOMPARE(again.proposedFile(), QDir(chosen.path()).filePath(QStringLiteral("Riepilogo.pdf")));
}

void TestListPrintout::previewHasFourCommandsAtFullSize()
{
    auto document = ListLayout::make();
    // A null QDateTime is passed as the print time; the preview checks here do not look at the
    // date line.
    ListLayout::fill(*document, QStringLiteral("Anteprima"), someLines(70), QDateTime());
    document->prepare();
    bool checked = false;
    // QVERIFY inside the lambda returns only from the lambda, so `checked` is what proves every
    // check in it passed.
    whenModalOpens([&](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        QVERIFY(preview);
        QVERIFY(preview->isModal());
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QStringList captions;
        for (auto *button : preview->findChildren<QPushButton *>())
            captions.append(button->objectName() + QLatin1Char('=') + button->text());
        // The comparison also fixes the order in which findChildren reports the buttons.
        QCOMPARE(captions,
            (QStringList {"btnStampa=Stampa", "btnZoom=Zoom", "btnSchermoIntero=Schermo intero",
                "btnChiudi=Chiudi"}));
        QCOMPARE(preview->pages()->zoomFactor(), 1.0);
        // QTRY_COMPARE polls because the preview widget may lay out its pages only after it is
        // shown.
        QTRY_COMPARE(preview->pages()->pageCount(), 2);
        preview->pages()->updatePreview(); // pages are painted again, and again the same
        QCOMPARE(preview->pages()->pageCount(), 2);
        checked = true;
        // Closing the preview here lets the preview call below return.
        preview->findChild<QPushButton *>("btnChiudi")->click();
    });
    ReportOutput::preview(nullptr, *document, {});
    QVERIFY(checked);
}

void TestListPrintout::escLeavesFullScreenThenCloses()
{
    auto document = ListLayout::make();
    ListLayout::fill(*document, QStringLiteral("Anteprima"), someLines(3), QDateTime());
    document->prepare();
    bool checked = false;
    whenModalOpens([&](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        QVERIFY(preview);
        // Key clicks go to the focus widget, so the preview must be the active window for Escape
        // to reach it.
        QApplication::setActiveWindow(preview);
        auto *fullScreen = preview->findChild<QPushButton *>("btnSchermoIntero");
        fullScreen->click();
        QVERIFY(preview->isFullScreen());
        QVERIFY(fullScreen->isChecked());

        // The keys go to whatever has the focus there, the pages as likely as a button.
        for (QWidget *focused : {static_cast<QWidget *>(preview->pages()),
                 static_cast<QWidget *>(fullScreen)}) {
            focused->setFocus();
            // In full screen, Escape only returns to the maximised state, leaving the preview open
            // and the button unchecked. The click after it restores full screen for the next
            // round.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(preview->isVisible());
            QVERIFY(!preview->isFullScreen());
            QVERIFY(preview->windowState() & Qt::WindowMaximized);
            QVERIFY(!fullScreen->isChecked());
            fullScreen->click();
            QVERIFY(preview->isFullScreen());
        }
        // After the loop the preview is in full screen again, so two presses are needed: one
        // leaves full screen and one closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(preview->isVisible() && !preview->isFullScreen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        checked = true;
    });
    ReportOutput::preview(nullptr, *document, {});
    QVERIFY(checked);
}

// QTEST_MAIN creates the application the widgets need and runs the private slots in their declared
// order.
QTEST_MAIN(TestListPrintout)
#include "tst_listprintout.moc"
