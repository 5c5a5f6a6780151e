/*
 * Builds the help dialog: a drawn heading, a topic title, a read-only wrapping text box for the
 * topic body, and a link that opens the PDF guide from the program folder. setTopic fills the
 * title and the body, and can be called again to change topic.
 */
#include "TfrmGuida.h"

#include "Artwork.h"
#include "HelpTopics.h"
#include "LinkText.h"
#include "ui/DrawnPicture.h"
#include "TMisc.h"

#include "storage/ProgramFolder.h"

#include <QLabel>
#include <QPlainTextEdit>

TfrmGuida::TfrmGuida(QWidget *parent)
    : CompanionDialog(QStringLiteral("TfrmGuida"),
                      QStringLiteral(" Guida all'utilizzo del software"), {670, 572}, parent)
{
    // The dialog is centred on the screen as it is built.
    centreOnScreen();
    auto *logo = new DrawnPicture(QStringLiteral("imgLogo"), [](QPainter &p, const QRectF &area) {
        Artwork::heading(p, area, Artwork::helpIcon,
                         QStringLiteral("Guida all'utilizzo del software"));
    }, surface());
    logo->setGeometry(0, 0, 670, 64);

    m_lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), surface());
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setGeometry(20, 74, 630, 32);
    m_lblTitolo->setStyleSheet(QStringLiteral("font: bold 16pt 'Arial'; color: #DC143C;"));

    m_txtGuida = new QPlainTextEdit(surface());
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setGeometry(20, 112, 630, 384);
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The scroll bar is always present, so the wrapping width stays the same whether or not a body
    // needs scrolling.
    m_txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont body(QStringLiteral("Verdana"));
    body.setPointSize(12);
    body.setBold(true);
    m_txtGuida->setFont(body);

    auto *pdf = new DrawnPicture(QStringLiteral("imgPDF"), Artwork::pdfIcon, surface());
    pdf->setGeometry(20, 508, 36, 46);
    auto *link = new LinkText(QStringLiteral("Visualizza guida in formato PDF"), surface());
    link->setGeometry(66, 514, 360, 34);
    link->attachIcon(pdf);
    connect(link, &LinkText::activated, this, &TfrmGuida::lnkWebClick);

    addCloseButton({550, 516, 100, 32});
}

void TfrmGuida::setTopic(const HelpTopic &topic)
{
    // The title is shown as given; only the body's line ends are rewritten.
    m_lblTitolo->setText(topic.title);
    // The body keeps its CR LF pairs; the text box breaks lines on LF alone.
    QString body = topic.body();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtGuida->setPlainText(body);
}

void TfrmGuida::lnkWebClick()
{
    // The path is wrapped in double quotes so that a folder containing spaces stays one piece.
    TMisc::Open(u'"' + ProgramFolder::filePath(QStringLiteral("Guida.pdf")) + u'"');
}
