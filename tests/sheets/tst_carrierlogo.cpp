#include "FakeDialogs.h"
#include "TestSupport.h"

#include "app/FileSizeLimit.h"
#include "report/PdfCheck.h"

#include "sheets/CarrierLogo.h"
#include "sheets/SheetDocument.h"
#include "sheets/SheetOutputWindow.h"
#include "sheets/TfrmLogo.h"
#include "ui/CommandPicture.h"
#include "ui/StartFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtEndian>

namespace {

// The logo as the store keeps it: the program folder's file, or the server's.
QImage stored(const TempProgramFolder &)
{
    QByteArray bytes = firmFile(DataFiles::LogoName).value_or(QByteArray());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setFormat("bmp");
    return reader.read();
}

// Makes `picture` the stored logo file, on whichever store the test runs.
bool putLogo(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return false;
    writeFirmFile(DataFiles::LogoName, bytes);
    return true;
}

QImage opaque(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

// A picture with a different colour in each half, to see it kept the right way round.
QImage twoColours(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0xD0, 0x20, 0x20));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            picture.setPixelColor(x, y, QColor(0x20, 0x40, 0xC0));
    return picture;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
        && qAbs(a.blue() - b.blue()) < 24;
}

// A 24-bit bitmap whose header promises width x height pixels, followed by `data` bytes of
// pixel data only.
// A crafted picture file `name` in `folder`, from its bytes in Base64.
QString craftedFile(const TempProgramFolder &folder, const char *name, const QByteArray &base64)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromBase64(base64)) < 0)
        return {};
    return path;
}

QByteArray bitmapCutShort(int width, int height, int data)
{
    QByteArray bmp(54, '\0');
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, bmp.data() + at); };
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, bmp.data() + at); };
    const int stride = (width * 3 + 3) / 4 * 4;
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, quint32(54 + stride * height)); // the size it claims, not the size it has
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(stride * height));
    bmp.append(QByteArray(data, '\x40'));
    return bmp;
}

void click(TfrmLogo &window, const char *name)
{
    auto *control = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY(control);
    control->click();
}

} // namespace

class TestCarrierLogo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInPictures();
    void freshInstallationShowsTheEuroAndAnnullaWritesNothing();
    void jpegIsStoredAsABitmapAtItsOwnSize();
    void dialogStartsWhereTheUserWorks();
    void notAPictureGivesTheEuro();
    void eraserLeavesTheLogoBoxEmpty();
    void euroReplacesARealLogo();
    void cancelledBrowseChangesNothing();
    void failedSaveLeavesTheOldLogoWhole();
    void printWindowsUseTheStoredLogo();
    void pictureCutShortPutsNoStrayMemoryIntoTheLogo();
    void indexPastTheColourTableIsBlack();
    void hugeClaimedPictureIsNoLogo();
    void bigLogoIsPrintedAtPrinterResolution();
};

void TestCarrierLogo::builtInPictures()
{
    const QImage euro = CarrierLogo::euro();
    QCOMPARE(euro.size(), QSize(297, 184));
    QCOMPARE(euro.pixelColor(2, 2), QColor(Qt::white));
    int bluePixels = 0;
    for (int y = 0; y < euro.height(); ++y)
        for (int x = 0; x < euro.width(); ++x)
            bluePixels += euro.pixelColor(x, y).blue() > euro.pixelColor(x, y).red() + 80;
    QVERIFY(bluePixels > 2000);
    const QImage blank = CarrierLogo::blank();
    QCOMPARE(blank.size(), QSize(2, 2));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(blank.pixelColor(i % 2, i / 2), QColor(Qt::white));
}

void TestCarrierLogo::freshInstallationShowsTheEuroAndAnnullaWritesNothing()
{
    TempProgramFolder folder;
    TfrmLogo window(nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral(" Impostazione logo"));
    window.show();
    QCOMPARE(window.workingPicture(), CarrierLogo::euro());
    QStringList buttons;
    for (auto *button : window.findChildren<QPushButton *>())
        buttons.append(button->objectName() + '=' + button->text());
    QCOMPARE(buttons,
        (QStringList {
            "btnAnnulla=Annulla", "btnSfoglia=Sfoglia...", "btnApplica=Applica e chiudi"}));
    QVERIFY(window.findChild<CommandPicture *>("imgEuro"));
    QVERIFY(window.findChild<CommandPicture *>("btnCancLogo"));
    click(window, "btnAnnulla");
    QVERIFY(!window.isVisible());
    QVERIFY(!firmFile(DataFiles::LogoName));
}

void TestCarrierLogo::jpegIsStoredAsABitmapAtItsOwnSize()
{
    TempProgramFolder folder;
    const QString jpeg = folder.filePath("ditta.jpg");
    QVERIFY(twoColours(600, 400).save(jpeg, "JPEG", 95));
    FakeOpenFileDialog dialog(jpeg);
    TfrmLogo window(nullptr);
    window.show();
    click(window, "btnSfoglia");
    QCOMPARE(dialog.title(),
        QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));
    // The labels the user reads, each followed by the patterns the dialog matches.
    QCOMPARE(dialog.filter(),
        QStringLiteral("Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg);;"
                       "Immagine Bitmap (*.bmp) (*.bmp)"));
    QCOMPARE(window.workingPicture().size(), QSize(600, 400));
    click(window, "btnApplica");
    QVERIFY(!window.isVisible());

    QVERIFY(firmFile(DataFiles::LogoName).value_or(QByteArray()).startsWith("BM"));
    const QImage logo = stored(folder);
    QCOMPARE(logo.size(), QSize(600, 400));
    QVERIFY(near(logo.pixelColor(100, 200), QColor(0xD0, 0x20, 0x20)));
    QVERIFY(near(logo.pixelColor(500, 200), QColor(0x20, 0x40, 0xC0)));
}

void TestCarrierLogo::dialogStartsWhereTheUserWorks()
{
    // Started from a folder of its own, as a shortcut may start it.
    TempProgramFolder started;
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(working); });

    TempProgramFolder pictures;
    const QString jpeg = pictures.filePath("ditta.jpg");
    QVERIFY(twoColours(60, 40).save(jpeg, "JPEG", 95));
    FakeOpenFileDialog dialog {QString()};
    TfrmLogo window(nullptr);
    window.show();
    // First the documents folder, and a cancelled choice changes nothing.
    for (int opening = 0; opening < 2; ++opening) {
        click(window, "btnSfoglia");
        QCOMPARE(dialog.folder(), StartFolders::documentsFolder());
    }
    QVERIFY(dialog.folder() != QDir::currentPath());
    // Then where the last picture was picked, in this window and the next one.
    dialog.choose(jpeg);
    click(window, "btnSfoglia");
    dialog.choose(QString());
    click(window, "btnSfoglia");
    QCOMPARE(dialog.folder(), QFileInfo(jpeg).absolutePath());
    TfrmLogo next(nullptr);
    next.show();
    click(next, "btnSfoglia");
    QCOMPARE(dialog.folder(), QFileInfo(jpeg).absolutePath());
}

void TestCarrierLogo::notAPictureGivesTheEuro()
{
    TempProgramFolder folder;
    const QString fake = folder.filePath("non-una-foto.jpg");
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Questa non è una foto.\n");
    file.close();
    FakeOpenFileDialog dialog(fake);
    TfrmLogo window(nullptr);
    window.show();
    click(window, "imgEuro"); // start from something else than the file's outcome
    click(window, "btnCancLogo");
    click(window, "btnSfoglia");
    QCOMPARE(window.workingPicture(), CarrierLogo::euro());
    click(window, "btnApplica");
    QCOMPARE(opaque(stored(folder)), CarrierLogo::euro());
}

void TestCarrierLogo::eraserLeavesTheLogoBoxEmpty()
{
    TempProgramFolder folder;
    TfrmLogo window(nullptr);
    window.show();
    click(window, "btnCancLogo");
    click(window, "btnApplica");
    QCOMPARE(opaque(stored(folder)), CarrierLogo::blank());

    // The printed sheet loads it again and its logo box is white.
    auto document = SheetDocument::make();
    SheetDocument::fill(*document, CarrierLogo::load(), SheetTexts());
    document->prepare();
    document->writePdf(pdfPath(QStringLiteral("foglio-senza-logo.pdf")));
    const QImage page = paintedPage(*document, 0);
    for (qreal x = 6; x < 95; x += 4)
        for (qreal y = 5; y < 46; y += 4)
            QCOMPARE(pixelAtMm(page, x, y), QColor(Qt::white));
}

void TestCarrierLogo::euroReplacesARealLogo()
{
    TempProgramFolder folder;
    QVERIFY(putLogo(twoColours(40, 20)));
    TfrmLogo window(nullptr);
    window.show();
    QCOMPARE(window.workingPicture().size(), QSize(40, 20));
    click(window, "imgEuro");
    click(window, "btnApplica");
    QCOMPARE(opaque(stored(folder)), CarrierLogo::euro());
}

void TestCarrierLogo::cancelledBrowseChangesNothing()
{
    TempProgramFolder folder;
    FakeOpenFileDialog dialog {QString()};
    TfrmLogo window(nullptr);
    window.show();
    click(window, "btnCancLogo");
    click(window, "btnSfoglia");
    QCOMPARE(window.workingPicture(), CarrierLogo::blank());
}

void TestCarrierLogo::failedSaveLeavesTheOldLogoWhole()
{
    // A full disk of this PC is nothing to the server.
    SKIP_ON_SERVER();
    TempProgramFolder folder;
    const QImage old = twoColours(40, 20);
    QVERIFY(old.save(folder.filePath("Logo.bmp"), "BMP"));
    const QByteArray before = [&] {
        QFile file(folder.filePath("Logo.bmp"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    TfrmLogo window(nullptr);
    window.show();
    click(window, "imgEuro");
    {
        // The euro bitmap is far larger than this: the write fails part-way, like a full disk.
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        FileSizeLimit limit(4096);
        click(window, "btnApplica");
    }
    QVERIFY(!window.isVisible());
    QFile file(folder.filePath("Logo.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"Logo.bmp"});
}

void TestCarrierLogo::printWindowsUseTheStoredLogo()
{
    TempProgramFolder folder;
    TfrmStampaFoglio window(SheetTexts(), nullptr);
    window.show();
    QCOMPARE(window.logo(), CarrierLogo::euro());
    window.close();

    QVERIFY(putLogo(twoColours(40, 20)));
    TfrmAnteprimaFoglio preview(SheetTexts(), nullptr);
    preview.show();
    QCOMPARE(opaque(preview.logo()), twoColours(40, 20));
    preview.close();

    // An unreadable file counts as none.
    writeFirmFile(DataFiles::LogoName, "BM rotto");
    TfrmStampaFoglio again(SheetTexts(), nullptr);
    again.show();
    QCOMPARE(again.logo(), CarrierLogo::euro());
}

void TestCarrierLogo::indexPastTheColourTableIsBlack()
{
    // A 4 x 2 bitmap with a table of 4 colours whose top-left pixel uses index 122: the
    // painter would look its colour up past the table's end.
    TempProgramFolder folder;
    const QString crafted = craftedFile(folder, "indice.bmp",
        "Qk1OAAAAAAAAAEYAAAAoAAAABAAAAAIAAAABAAgAAAAAAAgAAAATCwAAEwsAAAQA"
        "AAAAAAAAAAD/AAEB/gACAv0AAwP8AAABAgN6AQID");
    QVERIFY(!crafted.isEmpty());
    const QImage picture = CarrierLogo::loadPicture(crafted);
    QCOMPARE(picture.colorTable().size(), 256);
    QCOMPARE(picture.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(0, 1), qRgb(0xFF, 0, 0));
    QVERIFY(CarrierLogo::save(picture));
    QCOMPARE(CarrierLogo::load().pixel(0, 0), qRgb(0, 0, 0));
}

void TestCarrierLogo::hugeClaimedPictureIsNoLogo()
{
    // 69 bytes claiming a one-bit picture of 120 x 2,097,272: stored as the logo's bitmap it
    // would take a gigabyte that no reader takes back. It is treated as no picture.
    TempProgramFolder folder;
    const QString crafted = craftedFile(folder, "enorme.bmp",
        "Qk0AAPYAAACoADYBBAAoAAAAeAAAAHgAIAABAAEAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAD8AAABAQEBAQEBAQEBA");
    QVERIFY(!crafted.isEmpty());
    QCOMPARE(CarrierLogo::loadPicture(crafted), CarrierLogo::euro());
}

void TestCarrierLogo::pictureCutShortPutsNoStrayMemoryIntoTheLogo()
{
    // The header says 120 x 120 but only 30 bytes of pixels follow, less than one row: what
    // the file does not hold is white, the same on every run, never leftover memory.
    TempProgramFolder folder;
    const QString crafted = folder.filePath("corto.bmp");
    QFile file(crafted);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bitmapCutShort(120, 120, 30));
    file.close();
    FakeOpenFileDialog dialog(crafted);
    QByteArray first;
    for (int round = 0; round < 2; ++round) {
        // Memory that held something else just before, as it does in a running program.
        QByteArray(1 << 16, char(0x5A + round)).detach();
        TfrmLogo window(nullptr);
        window.show();
        click(window, "btnSfoglia");
        click(window, "btnApplica");
        const QByteArray bytes = firmFile(DataFiles::LogoName).value_or(QByteArray());
        QVERIFY(!bytes.isEmpty());
        if (round == 0)
            first = bytes;
        else
            QCOMPARE(bytes, first);
    }
    const QImage logo = stored(folder);
    QCOMPARE(logo.size(), QSize(120, 120));
    int notWhite = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            notWhite += logo.pixel(x, y) != qRgb(255, 255, 255);
    QCOMPARE(notWhite, 0);
}

void TestCarrierLogo::bigLogoIsPrintedAtPrinterResolution()
{
    // A 5,000-pixel photo as the logo: the sheet carries it at no more than 300 dpi for its
    // few centimetres, so the PDF stays small; Logo.bmp itself is not touched.
    QImage photo(5000, 5000, QImage::Format_RGB32);
    QRandomGenerator grain(18);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int noise = int(grain.bounded(24));
            line[x] = qRgb(x * 200 / 5000 + noise, y * 200 / 5000 + noise, 120 + noise);
        }
    }
    auto document = SheetDocument::make();
    SheetDocument::fill(*document, photo, SheetTexts());
    document->prepare();
    const QString pdf = pdfPath(QStringLiteral("foglio-logo-grande.pdf"));
    document->writePdf(pdf);
    QVERIFY2(QFileInfo(pdf).size() < 2 * 1024 * 1024,
        qPrintable(QString::number(QFileInfo(pdf).size())));

    // The pictures in the file: the square logo fits the frame's 42 mm height, so at 300 dpi
    // it needs no more than 497 pixels a side.
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(20000) || list.exitCode() != 0)
        QSKIP("pdfimages (poppler-utils) is not installed");
    const QList<QByteArray> rows = list.readAllStandardOutput().split('\n').mid(2);
    int widest = 0;
    for (const QByteArray &row : rows) {
        const QList<QByteArray> columns = row.simplified().split(' ');
        if (columns.size() > 4)
            widest = std::max(widest, columns[3].toInt());
    }
    QVERIFY(widest > 0);
    QVERIFY2(widest <= 497, QByteArray::number(widest).constData());
}

QTEST_MAIN(TestCarrierLogo)
#include "tst_carrierlogo.moc"
