#include "TfrmAvvio.h"

#include "Contacts.h"
#include "DataCopies.h"
#include "TfrmCopie.h"
#include "TfrmInfo.h"
#include "TfrmSplash.h"

#include "desktop/Artwork.h"
#include "desktop/HelpTopics.h"
#include "desktop/HelpWindow.h"
#include "desktop/TMisc.h"
#include "ui/BusyCursor.h"
#include "ui/CommandPicture.h"
#include "ui/DesignScale.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

const QSize DesignSize(1016, 713);

struct Command
{
    const char16_t *name;
    const char16_t *tip;
    QRect at;
    CommandPicture::Painter painter;
    void (TfrmAvvio::*click)();
};

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : GradientWidget(Colours::SteelBlue, Colours::White, parent)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Velmora"));

    resize(DesignSize);
    setMinimumSize(DesignSize / 2);

    const auto words = [](const QString &text) {
        return [text](QPainter &p, const QRectF &area) { Artwork::tileButton(p, area, text); };
    };
    const Command commands[] = {
        {u"imgInfo", u"Informazioni su Velmora", {16, 14, 72, 72}, Artwork::infoIcon,
         &TfrmAvvio::imgInfoClick},
        {u"imgCopie", u"Copie di sicurezza", {840, 14, 72, 72}, Artwork::copiesIcon,
         &TfrmAvvio::imgCopieClick},
        {u"imgGuida", u"Guida all'utilizzo del software", {928, 14, 72, 72}, Artwork::helpIcon,
         &TfrmAvvio::imgGuidaClick},
        {u"imgApp01", u"Archivio Conducenti", {68, 160, 400, 300},
         Artwork::driverRegistryTile, &TfrmAvvio::imgApp01Click},
        {u"btnApp01", u"Archivio Conducenti", {118, 478, 300, 56},
         words(QStringLiteral("Archivio Conducenti")), &TfrmAvvio::imgApp01Click},
        {u"imgApp02", u"Gestione Fogli di Servizio", {548, 160, 400, 300},
         Artwork::serviceSheetTile, &TfrmAvvio::imgApp02Click},
        {u"btnApp02", u"Gestione Fogli di Servizio", {598, 478, 300, 56},
         words(QStringLiteral("Fogli di Servizio")), &TfrmAvvio::imgApp02Click},
        {u"imgCopyright", u"Riconoscimenti", {16, 626, 72, 72}, Artwork::creditsIcon,
         &TfrmAvvio::imgCopyrightClick},
        {u"imgSito", u"Visita il sito web di Velmora", {258, 644, 500, 40},
         [](QPainter &p, const QRectF &area) {
             Artwork::strip(p, area, Contacts::Maker + QStringLiteral("  -  ")
                                         + Contacts::WebSite);
         },
         &TfrmAvvio::imgSitoClick},
        {u"imgEsci", u"Esci dal programma", {928, 626, 72, 72}, Artwork::exitIcon,
         &TfrmAvvio::imgEsciClick},
    };
    for (const Command &command : commands) {
        auto *picture = new CommandPicture(QString::fromUtf16(command.name), QString(),
                                           command.painter, this);
        place(picture, command.at);
        picture->setToolTip(QString::fromUtf16(command.tip));
        // Tab walks the pictures in reading order, the order they are made in.
        picture->setKeyboardReachable();
        connect(picture, &CommandPicture::clicked, this, command.click);
    }

    auto *van = new DrawnPicture(QStringLiteral("icoMiniva"), Artwork::minivan, this);
    place(van, {150, 10, 180, 82});
    auto *title = new DrawnPicture(QStringLiteral("icoTitolo01"), Artwork::productTitle, this);
    place(title, {340, 8, 340, 88});
    auto *subtitle = new DrawnPicture(QStringLiteral("imgSottotitolo"), [](QPainter &p,
                                                                      const QRectF &area) {
        Artwork::caption(p, area,
                         QStringLiteral("Compilazione, stampa e archiviazione dei Fogli di "
                                        "Servizio e anagrafica dei conducenti NCC"),
                         13);
    }, this);
    place(subtitle, {40, 102, 936, 40});

    // The keyboard starts on the first app, the usual first choice.
    findChild<CommandPicture *>(QStringLiteral("imgApp01"))->setFocus();
}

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
    const QPointF origin((width() - DesignSize.width() * scale) / 2,
                         (height() - DesignSize.height() * scale) / 2);
    for (const auto &[picture, design] : m_layout)
        picture->setGeometry(DesignScale::placed(design, scale, origin));
}

void TfrmAvvio::setApps(QWidget *driverRegistry, QWidget *serviceSheets)
{
    m_driverRegistry = driverRegistry;
    m_serviceSheets = serviceSheets;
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
    TfrmInfo window(this);
    window.exec();
}

void TfrmAvvio::imgCopieClick()
{
    // The editors read the archives afresh each time they are shown, so after a restore
    // they show the restored data.
    TfrmCopie window(this);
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
    event->accept();
    leave();
}

void TfrmAvvio::leave()
{
    if (!m_left) {
        m_left = true;
        QString failure;
        {
            BusyCursor busy;
            failure = DataCopies::copyOnLeaving();
        }
        // Said once; the program closes all the same.
        if (!failure.isEmpty())
            Messages::error(this, failure);
    }
    QCoreApplication::quit();
}

void TfrmAvvio::showApp(QWidget *app)
{
    if (!app)
        return;
    app->showMaximized();
    hide();
}
