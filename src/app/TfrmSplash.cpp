/*
 * Builds the credits dialog. It holds a drawn picture (blue gradient, minivan, product title,
 * credit lines), the web site link with its globe icon, and a close button. The text lines come
 * from creditLines(), so the picture and any other caller of it share the same words.
 */
#include "TfrmSplash.h"

#include "Contacts.h"

#include "desktop/Artwork.h"
#include "desktop/LinkText.h"
#include "desktop/TMisc.h"
#include "ui/DrawnPicture.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Lines are laid from the top down. The first uses 12 points and is followed by a 34-pixel step;
// the rest use 10 points and 26-pixel steps. So the four lines start 184, 218, 244 and 270 pixels
// below the area's top.
void drawCredits(QPainter &painter, const QRectF &area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(0x1F, 0x3B, 0x5A));
    fill.setColorAt(1, QColor(0x46, 0x82, 0xB4));
    painter.fillRect(area, fill);
    Artwork::minivan(painter, QRectF(area.center().x() - 100, area.top() + 14, 200, 90));
    Artwork::productTitle(painter, QRectF(area.left(), area.top() + 104, area.width(), 70));
    const QStringList lines = TfrmSplash::creditLines();
    qreal top = area.top() + 184;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int size = i == 0 ? 12 : 10;
        Artwork::caption(painter, QRectF(area.left() + 10, top, area.width() - 20, 26),
                         lines[i], size);
        top += i == 0 ? 34 : 26;
    }
}

} // namespace

QStringList TfrmSplash::creditLines()
{
    return {
        QStringLiteral("Fogli di Servizio e Archivio Conducenti per NCC"),
        QStringLiteral("Versione ") + Contacts::Version,
        QStringLiteral("Ideazione, sviluppo e grafica: ") + Contacts::Maker,
        QStringLiteral("Interfaccia grafica realizzata con il toolkit Qt"),
    };
}

TfrmSplash::TfrmSplash(QWidget *parent)
    : CompanionDialog(QStringLiteral("TfrmSplash"),
                      u' ' + Contacts::Product + QStringLiteral(" - realizzato dal ")
                          + Contacts::Maker,
                      {520, 432}, parent)
{
    auto *logo = new DrawnPicture(QStringLiteral("imgLogo"), drawCredits, surface());
    // The picture covers the top 320 pixels that drawCredits fills; the link and the close button
    // sit below it.
    logo->setGeometry(0, 0, 520, 320);

    auto *globe = new DrawnPicture(QStringLiteral("imgWeb"), Artwork::globeIcon, surface());
    globe->setGeometry(24, 336, 36, 36);
    auto *link = new LinkText(Contacts::WebSite, surface());
    link->setGeometry(70, 336, 420, 36);
    link->attachIcon(globe);
    connect(link, &LinkText::activated, this, &TfrmSplash::lnkWebClick);

    addCloseButton({404, 386, 100, 32});
}

void TfrmSplash::lnkWebClick()
{
    TMisc::Open(Contacts::WebSite);
}
