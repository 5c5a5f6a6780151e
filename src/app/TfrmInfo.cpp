/*
 * Builds the information dialog: a drawn heading, the product name and version, a short
 * description, and a support address shown as a link beside an envelope picture. Activating the
 * link opens a mailto address through TMisc::Open.
 */
#include "TfrmInfo.h"

#include "Contacts.h"

#include "desktop/Artwork.h"
#include "desktop/LinkText.h"
#include "desktop/TMisc.h"
#include "ui/DrawnPicture.h"

#include <QLabel>

namespace {

// Makes a word-wrapped label with its own style sheet at a fixed rectangle. The returned pointer
// is not kept by the callers below.
QLabel *text(const QString &words, const QString &style, const QRect &at, QWidget *parent)
{
    auto *label = new QLabel(words, parent);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

TfrmInfo::TfrmInfo(QWidget *parent)
    : CompanionDialog(QStringLiteral("TfrmInfo"), QStringLiteral(" Informazioni su Velmora"),
                      {500, 350}, parent)
{
    centreOnScreen();
    auto *logo = new DrawnPicture(QStringLiteral("imgLogo"), [](QPainter &p, const QRectF &area) {
        Artwork::heading(p, area, Artwork::infoIcon, QStringLiteral("Informazioni sul programma"));
    }, surface());
    logo->setGeometry(0, 0, 500, 64);

    // %1 takes the weight and size; for example "bold 16pt" gives font: bold 16pt 'Verdana'.
    const QString dark = QStringLiteral("color: #1F3B5A; font: %1 'Verdana';");
    text(Contacts::Product + QStringLiteral(" ") + Contacts::Version, dark.arg("bold 16pt"),
         {24, 78, 452, 30}, surface());
    text(QStringLiteral("Compilazione, stampa e archiviazione dei Fogli di Servizio e "
                        "archivio dei conducenti per le ditte di noleggio con conducente (NCC)."),
         dark.arg("10pt"), {24, 112, 452, 54}, surface());
    text(QStringLiteral("Per domande, segnalazioni e assistenza sull'uso del programma "
                        "scrivere all'indirizzo:"),
         dark.arg("10pt"), {24, 178, 452, 40}, surface());

    auto *envelope = new DrawnPicture(QStringLiteral("imgEmail"), Artwork::envelopeIcon, surface());
    envelope->setGeometry(24, 230, 44, 32);
    auto *link = new LinkText(Contacts::SupportEmail, surface());
    link->setGeometry(78, 228, 398, 36);
    link->attachIcon(envelope);
    connect(link, &LinkText::activated, this, &TfrmInfo::lnkWebClick);

    addCloseButton({384, 300, 100, 32});
}

void TfrmInfo::lnkWebClick()
{
    // Built in the same quoted form as the help link: mailto: followed by the support address, all
    // inside double quotes.
    TMisc::Open(u'"' + QStringLiteral("mailto:") + Contacts::SupportEmail + u'"');
}
