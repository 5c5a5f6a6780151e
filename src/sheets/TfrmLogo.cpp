/*
 * Chooses the carrier logo in a fixed-size dialog. The candidate picture is kept in m_working:
 * each non-spontaneous showing loads the saved logo into it, Sfoglia replaces it with a file's
 * picture, the euro icon with CarrierLogo::euro() and the eraser with CarrierLogo::blank(). Every
 * change repaints m_imgLogo, which draws the picture scaled to fit. Applica saves m_working and
 * closes; Annulla closes without saving.
 */
#include "TfrmLogo.h"

#include "CarrierLogo.h"

#include "ui/CommandPicture.h"
#include "ui/Dialogs.h"
#include "ui/DrawnPicture.h"
#include "ui/GradientWidget.h"
#include "ui/PaintKit.h"
#include "ui/StartFolders.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// All placement below is done by hand from these sizes; LogoSize is the box the logo is drawn
// into, matching the 297x184 the note asks for.
constexpr QSize WindowSize {360, 398};
constexpr QSize LogoSize {297, 184};
constexpr int Margin = 12;

void whitePanel(QPainter &painter, const QRectF &area)
{
    painter.setPen(QPen(QColor(0xA0, 0xB4, 0xC8), 1));
    painter.setBrush(Qt::white);
    // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the area.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void eraser(QPainter &painter, const QRectF &area)
{
    const QRectF b = PaintKit::square(area, 2);
    painter.save();
    painter.translate(b.center());
    painter.rotate(-35);
    const qreal w = b.width() * 0.9;
    const qreal h = b.height() * 0.42;
    painter.setPen(QPen(PaintKit::Ink, 1));
    painter.setBrush(QColor(0xF4, 0x8F, 0xB1));
    // Pink body over the first 55% of the length, blue sleeve over the other 45%: with a 30-wide
    // square, w = 27 gives pink 14.85 and blue 12.15.
    painter.drawRoundedRect(QRectF(-w / 2, -h / 2, w * 0.55, h), 2, 2);
    painter.setBrush(QColor(0x42, 0x7A, 0xA8));
    painter.drawRoundedRect(QRectF(-w / 2 + w * 0.55, -h / 2, w * 0.45, h), 2, 2);
    painter.restore();
}

} // namespace

TfrmLogo::TfrmLogo(QWidget *editor)
    : QDialog(editor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmLogo"));
    setWindowTitle(QStringLiteral(" Impostazione logo"));
    setFixedSize(WindowSize);

    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setGeometry(QRect(QPoint(0, 0), WindowSize));
    buildHeading();
    buildLogoFrame();

    // (360 − 24 − 16) / 3 = 106 with integer division, fitting three buttons and two 8-pixel gaps
    // on one row at 398 − 12 − 30 = 356.
    const int width = (WindowSize.width() - 2 * Margin - 2 * 8) / 3;
    const int top = WindowSize.height() - Margin - 30;
    int left = Margin;
    // left is captured by reference and advanced after each button, so the buttons land at 12, 126
    // and 240 in the order they are added.
    auto addButton = [&](const char *name, const QString &caption, void (TfrmLogo::*handler)()) {
        auto *button = new QPushButton(caption, background);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, top, width, 30);
        // With no button auto-default, giving one the focus does not make Enter press it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        left += width + 8;
    };
    addButton("btnAnnulla", QStringLiteral("Annulla"), &TfrmLogo::btnAnnullaClick);
    addButton("btnSfoglia", QStringLiteral("Sfoglia..."), &TfrmLogo::btnSfogliaClick);
    addButton("btnApplica", QStringLiteral("Applica e chiudi"), &TfrmLogo::btnApplicaClick);
}

void TfrmLogo::buildHeading()
{
    auto *panel = new DrawnPicture(QStringLiteral("shpIntestazione"), whitePanel, this);
    panel->setGeometry(Margin, Margin, WindowSize.width() - 2 * Margin, 82);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    auto *heading = new QLabel(QStringLiteral("IMPOSTAZIONE LOGO"), panel);
    heading->setObjectName(QStringLiteral("titLogo"));
    heading->setStyleSheet(QStringLiteral("font: bold 12pt 'Verdana'; color: #1F3A5F;"));
    auto *note = new QLabel(QStringLiteral("Caricare il proprio logo in formato Jpeg o Bitmap "
                                           "con dimensioni uguali a 297x184 pixel."),
        panel);
    note->setObjectName(QStringLiteral("lblNota"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font: 8pt 'Verdana';"));
    column->addWidget(heading);
    column->addWidget(note, 1);
}

void TfrmLogo::buildLogoFrame()
{
    auto *frame = new DrawnPicture(QStringLiteral("shpCornice"), whitePanel, this);
    // Starts at 104, 10 pixels under the heading panel (12 + 82), and ends at 344, above the
    // buttons at 356.
    frame->setGeometry(Margin, 104, WindowSize.width() - 2 * Margin, 240);

    m_imgLogo = new DrawnPicture(
        QStringLiteral("imgLogo"),
        [this](QPainter &painter, const QRectF &area) {
            if (m_working.isNull())
                return;
            // Scaled to fit while keeping its proportions, then centred: a 100×100 picture becomes
            // 184×184 in the middle of the 297×184 box.
            QRectF placed(
                QPointF(), QSizeF(m_working.size()).scaled(area.size(), Qt::KeepAspectRatio));
            placed.moveCenter(area.center());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(placed, m_working);
        },
        frame);
    m_imgLogo->setGeometry(
        (frame->width() - LogoSize.width()) / 2, 10, LogoSize.width(), LogoSize.height());

    const int iconTop = 10 + LogoSize.height() + 8;
    auto *imgEuro = new CommandPicture(
        QStringLiteral("imgEuro"), QString(), CarrierLogo::paintEuroSign, frame);
    imgEuro->setGeometry(m_imgLogo->x(), iconTop, 30, 30);
    imgEuro->setToolTip(QStringLiteral("Logo predefinito"));
    auto *btnCancLogo = new CommandPicture(QStringLiteral("btnCancLogo"), QString(), eraser, frame);
    // Right-aligned with the logo box; QRect::right() is one less than left plus width, hence the
    // + 1.
    btnCancLogo->setGeometry(m_imgLogo->geometry().right() + 1 - 30, iconTop, 30, 30);
    btnCancLogo->setToolTip(QStringLiteral("Nessun logo"));
    connect(imgEuro, &CommandPicture::clicked, this, &TfrmLogo::imgEuroClick);
    connect(btnCancLogo, &CommandPicture::clicked, this, &TfrmLogo::btnCancLogoClick);
}

QString TfrmLogo::dialogTitle()
{
    return QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap.");
}

QString TfrmLogo::dialogFilter()
{
    // Each label is shown as written; the patterns after it are the ones the dialog matches.
    return QStringLiteral("Immagine JPEG (*.jpg; *.jpeg) (*.jpg *.jpeg);;"
                          "Immagine Bitmap (*.bmp) (*.bmp)");
}

void TfrmLogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmLogo::FormShow()
{
    // Any picture chosen but not applied during an earlier showing is dropped here.
    setWorking(CarrierLogo::load());
}

void TfrmLogo::setWorking(const QImage &picture)
{
    m_working = picture;
    m_imgLogo->update();
}

void TfrmLogo::btnSfogliaClick()
{
    const QString chosen = Dialogs::getOpenFileName(
        this, dialogTitle(), StartFolders::folderFor(StartFolders::Dialog::Logo), dialogFilter());
    // A cancelled file dialog changes nothing, not even the remembered folder.
    if (chosen.isEmpty())
        return;
    StartFolders::remember(StartFolders::Dialog::Logo, chosen);
    setWorking(CarrierLogo::loadPicture(chosen));
}

void TfrmLogo::imgEuroClick()
{
    setWorking(CarrierLogo::euro());
}

void TfrmLogo::btnCancLogoClick()
{
    setWorking(CarrierLogo::blank());
}

void TfrmLogo::btnApplicaClick()
{
    // A null working picture is not saved as it is; the logo CarrierLogo::load gives is saved in
    // its place.
    if (m_working.isNull())
        m_working = CarrierLogo::load();
    // A failed save is silent and leaves the earlier logo file whole.
    if (!CarrierLogo::save(m_working))
        setWorking(CarrierLogo::euro());
    // After a failed save the frame has switched to the euro default; the dialog closes either
    // way.
    accept();
}

void TfrmLogo::btnAnnullaClick()
{
    // Nothing is saved; the next showing reloads the stored logo.
    reject();
}
