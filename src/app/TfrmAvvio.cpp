/*
 * Shows a gradient surface of clickable pictures placed at fixed design coordinates and scaled
 * together to fit the window. A click either runs a companion dialog modally or asks a callback,
 * set by setApps or setAvailability, for the editor to show, which then hides this window. The
 * first show schedules an archive check and the copies notice. Leaving, by the exit picture or the
 * close button, runs the leaving copy once and then quits.
 */
#include "TfrmAvvio.h"

#include "Contacts.h"
#include "DataCopies.h"
#include "TfrmCopie.h"
#include "TfrmInfo.h"
#include "TfrmServer.h"
#include "TfrmSplash.h"

#include "desktop/Artwork.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "desktop/TMisc.h"
#include "sheets/TfrmRiepilogoMese.h"
#include "ui/BusyCursor.h"
#include "ui/CommandRow.h"
#include "ui/DesignScale.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"

#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

namespace {

// All design rectangles below are measured in this size. The window starts at it and may shrink to
// half of it in each direction.
const QSize DesignSize(1016, 713);

// The window is one surface; its pictures keep their places in the design, scaled.
enum class Area { Window };

// The month's figures: a calendar leaf with three bars, in the colours of the icons beside it.
void drawMonthIcon(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The leaf is inset 14% on each side, 12% at the top and 10% at the bottom; in a 72-unit
    // square that is about 10 units left and right.
    const QRectF leaf = area.adjusted(
        area.width() * 0.14, area.height() * 0.12, -area.width() * 0.14, -area.height() * 0.1);
    p.setPen(QPen(QColor(0x1C, 0x3E, 0x7A), area.width() / 36));
    p.setBrush(Qt::white);
    p.drawRoundedRect(leaf, area.width() / 14, area.width() / 14);
    const QRectF top(leaf.left(), leaf.top(), leaf.width(), leaf.height() * 0.22);
    p.setBrush(QColor(0xD0, 0x20, 0x20));
    p.drawRoundedRect(top, area.width() / 14, area.width() / 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0xDD));
    // The bars stand 10% above the leaf's bottom. With width / 7 per slot they fill slots 1, 3 and
    // 5 of seven, so the margins and gaps all equal one bar. Their heights are 30%, 50% and 40% of
    // the leaf.
    const qreal base = leaf.bottom() - leaf.height() * 0.1;
    const qreal bar = leaf.width() / 7;
    const qreal heights[] = {0.3, 0.5, 0.4};
    for (int i = 0; i < 3; ++i) {
        const qreal height = leaf.height() * heights[i];
        p.drawRect(QRectF(leaf.left() + bar * (1 + 2 * i), base - height, bar, height));
    }
    p.restore();
}

CommandPlace at(int x, int y, int width, int height)
{
    return {Area::Window, {x, y, width, height}};
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : GradientWidget(Colours::SteelBlue, Colours::White, parent)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Velmora"));

    resize(DesignSize);
    setMinimumSize(DesignSize / 2);

    // words(text) returns a painter that draws text as a tile button, so both app buttons share
    // one drawing but carry their own wording.
    const auto words = [](const QString &text) {
        return [text](QPainter &p, const QRectF &area) { Artwork::tileButton(p, area, text); };
    };
    using W = TfrmAvvio;
    // The loop below pairs pictures[i] with commands[i] by index. Each app has both a picture and
    // a button bound to the same click slot.
    const QList<CommandRow<TfrmAvvio>> commands {
        {"imgInfo", "", "Informazioni su Velmora", Artwork::infoIcon, &W::imgInfoClick,
            at(16, 14, 72, 72)},
        {"cmdRiepilogoMese", "", "Riepilogo mensile dei servizi per conducente",
            [](QPainter &p, const QRectF &area) { drawMonthIcon(p, area); },
            &W::cmdRiepilogoMeseClick, at(664, 14, 72, 72)},
        {"imgServer", "", "Archivio su server", Artwork::serverIcon, &W::imgServerClick,
            at(752, 14, 72, 72)},
        {"imgCopie", "", "Copie di sicurezza", Artwork::copiesIcon, &W::imgCopieClick,
            at(840, 14, 72, 72)},
        {"imgGuida", "", "Guida all'utilizzo del software", Artwork::helpIcon, &W::imgGuidaClick,
            at(928, 14, 72, 72)},
        {"imgApp01", "", "Archivio Conducenti", Artwork::driverRegistryTile, &W::imgApp01Click,
            at(68, 160, 400, 300)},
        {"btnApp01", "", "Archivio Conducenti", words(QStringLiteral("Archivio Conducenti")),
            &W::imgApp01Click, at(118, 478, 300, 56)},
        {"imgApp02", "", "Gestione Fogli di Servizio", Artwork::serviceSheetTile, &W::imgApp02Click,
            at(548, 160, 400, 300)},
        {"btnApp02", "", "Gestione Fogli di Servizio", words(QStringLiteral("Fogli di Servizio")),
            &W::imgApp02Click, at(598, 478, 300, 56)},
        {"imgCopyright", "", "Riconoscimenti", Artwork::creditsIcon, &W::imgCopyrightClick,
            at(16, 626, 72, 72)},
        {"imgSito", "", "Visita il sito web di Velmora",
            [](QPainter &p, const QRectF &area) {
                Artwork::strip(
                    p, area, Contacts::Maker + QStringLiteral("  -  ") + Contacts::WebSite);
            },
            &W::imgSitoClick, at(258, 644, 500, 40)},
        {"imgDisponibilita", "", "Disponibilità dei conducenti in un giorno",
            Artwork::availabilityIcon, &W::imgDisponibilitaClick, at(840, 626, 72, 72)},
        {"imgEsci", "", "Esci dal programma", Artwork::exitIcon, &W::imgEsciClick,
            at(928, 626, 72, 72)},
    };
    // No strip here: the hints are tooltips.
    const QList<CommandPicture *> pictures
        = CommandBuilder::build(commands, this, {CommandArea {this}}, nullptr);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        place(pictures[i], commands[i].place.at);
        // Tab walks the pictures in reading order, the order they are made in.
        pictures[i]->setKeyboardReachable();
    }

    // These pictures are drawn only and have no command. Passing them through place() keeps them
    // scaling with the rest.
    auto *van = new DrawnPicture(QStringLiteral("icoMiniva"), Artwork::minivan, this);
    place(van, {150, 10, 180, 82});
    auto *title = new DrawnPicture(QStringLiteral("icoTitolo01"), Artwork::productTitle, this);
    place(title, {340, 8, 340, 88});
    auto *subtitle = new DrawnPicture(
        QStringLiteral("imgSottotitolo"),
        [](QPainter &p, const QRectF &area) {
            Artwork::caption(p, area,
                QStringLiteral("Compilazione, stampa e archiviazione dei Fogli di "
                               "Servizio e anagrafica dei conducenti NCC"),
                13);
        },
        this);
    place(subtitle, {40, 102, 936, 40});

    // The keyboard starts on the first app, the usual first choice.
    findChild<CommandPicture *>(QStringLiteral("imgApp01"))->setFocus();
}

// Lays out at once, so a picture has its place even before the first resize event.
void TfrmAvvio::place(QWidget *picture, const QRect &design)
{
    m_layout.append({picture, design});
    layOut();
}

void TfrmAvvio::resizeEvent(QResizeEvent *event)
{
    GradientWidget::resizeEvent(event);
    layOut();
}

void TfrmAvvio::layOut()
{
    // Centred at its design size; on a screen too small for it (a 1366 x 768 laptop with a
    // task bar) the whole content shrinks rather than losing its bottom row.
    const qreal scale = DesignScale::toFit(DesignSize, size());
    // Centres the scaled content. With scale 0.5 in a 600 x 400 window, the content is 508 x 356.5
    // and the origin is (46, 21.75).
    const QPointF origin(
        (width() - DesignSize.width() * scale) / 2, (height() - DesignSize.height() * scale) / 2);
    for (const auto &[picture, design] : m_layout)
        picture->setGeometry(DesignScale::placed(design, scale, origin));
}

// Each callback returns the editor to show. An empty one makes its app's click do nothing, because
// showApp returns early.
void TfrmAvvio::setApps(
    std::function<QWidget *()> driverRegistry, std::function<QWidget *()> serviceSheets)
{
    m_driverRegistry = std::move(driverRegistry);
    m_serviceSheets = std::move(serviceSheets);
}

void TfrmAvvio::imgApp01Click()
{
    showApp(m_driverRegistry);
}

void TfrmAvvio::imgApp02Click()
{
    showApp(m_serviceSheets);
}

void TfrmAvvio::imgInfoClick()
{
    // Companion dialogs are made afresh on each click, run modally and are destroyed on return.
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgDisponibilitaClick()
{
    if (m_availability)
        m_availability(this);
}

void TfrmAvvio::imgCopieClick()
{
    // The editors read the archives afresh each time they are shown, so after a restore
    // they show the restored data.
    TfrmCopie window(this);
    window.exec();
}

void TfrmAvvio::imgServerClick()
{
    TfrmServer window(this);
    window.exec();
}

void TfrmAvvio::showEvent(QShowEvent *event)
{
    GradientWidget::showEvent(event);
    // The flag limits the check to the first show, so it does not repeat each time the window
    // returns from an editor.
    if (!m_checked) {
        m_checked = true;
        // Once the window is on the screen, so the message has it behind it.
        QTimer::singleShot(0, this, &TfrmAvvio::checkArchives);
    }
}

void TfrmAvvio::checkArchives()
{
    try {
        // The busy cursor lives only inside the try block, so it is gone before any message
        // appears. A failed reachability check is reported but does not stop the copies notice.
        BusyCursor busy;
        RecordStores::checkReachable();
    } catch (const ArchiveNoticeError &failure) {
        // The windows stay usable: the server's line can be mended from here.
        Messages::error(this, failure.text());
    }
    if (m_copiesReminder) {
        // An empty notice means there is nothing to say. The reminder flag alone decides whether
        // the notice is asked for at all.
        if (const QString notice = DataCopies::takeCopiesNotice(); !notice.isEmpty())
            Messages::information(this, notice);
    }
}

void TfrmAvvio::cmdRiepilogoMeseClick()
{
    TfrmRiepilogoMese window(this);
    window.exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash window(this);
    window.exec();
}

void TfrmAvvio::imgGuidaClick()
{
    showHelp(this, HelpTopics::general());
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(Contacts::WebSite);
}

void TfrmAvvio::imgEsciClick()
{
    leave();
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted and leave() quits, so closing the window and the exit picture end the
    // program the same way.
    event->accept();
    leave();
}

void TfrmAvvio::leave()
{
    // m_left makes the leaving copy run once, even when leave() is reached again. quit() is still
    // called every time.
    if (!m_left) {
        m_left = true;
        QString failure;
        {
            // The busy cursor covers only the copy, so the error message appears with the normal
            // cursor.
            BusyCursor busy;
            failure = DataCopies::copyOnLeaving();
        }
        // Said once; the program closes all the same.
        if (!failure.isEmpty())
            Messages::error(this, failure);
    }
    QCoreApplication::quit();
}

void TfrmAvvio::showApp(const std::function<QWidget *()> &app)
{
    if (!app)
        return;
    // The editor is shown before this window hides, so there is no moment with neither on screen.
    app()->showMaximized();
    hide();
}
