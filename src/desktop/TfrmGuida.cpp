/*
 * The help dialog lays out fixed pixel geometry on a 670-wide surface: a drawn heading, a red
 * title, a read-only wrapping text box, and a PDF icon with a link beside a close button. setTopic
 * fills the title and the body. Until it is called, the placeholder title and an empty box show. A
 * filter on the text box adds Ctrl+Home and Ctrl+End, and the link opens the PDF manual through
 * TMisc::Open.
 */
#include "TfrmGuida.h"

#include "Artwork.h"
#include "HelpTopics.h"
#include "LinkText.h"
#include "TMisc.h"
#include "ui/DrawnPicture.h"

#include "storage/platform/ProgramFolder.h"
#include "storage/records/FileNames.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

TfrmGuida::TfrmGuida(QWidget *parent)
    : CompanionDialog(QStringLiteral("TfrmGuida"),
                      QStringLiteral(" Guida all'utilizzo del software"), {670, 572}, parent)
{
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
    m_txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont body(QStringLiteral("Verdana"));
    body.setPointSize(12);
    body.setBold(true);
    m_txtGuida->setFont(body);
    // Wrapped lines keep clear of the frame and of the scroll bar.
    m_txtGuida->document()->setDocumentMargin(12);
    // Installed so this dialog sees the text box's key presses before the box does.
    m_txtGuida->installEventFilter(this);
    m_txtGuida->setFocus();

    auto *pdf = new DrawnPicture(QStringLiteral("imgPDF"), Artwork::pdfIcon, surface());
    pdf->setGeometry(20, 508, 36, 46);
    auto *link = new LinkText(QStringLiteral("Visualizza guida in formato PDF"), surface());
    link->setGeometry(66, 514, 360, 34);
    // With the icon attached, a click on the PDF picture opens the manual just as the text does.
    link->attachIcon(pdf);
    connect(link, &LinkText::activated, this, &TfrmGuida::lnkWebClick);

    addCloseButton({550, 516, 100, 32});
}

void TfrmGuida::setTopic(const HelpTopic &topic)
{
    m_lblTitolo->setText(topic.title);
    // The body keeps its CR LF pairs; the text box breaks lines on LF alone.
    QString body = topic.body();
    // Example: "riga1\r\nriga2" becomes "riga1\nriga2", so no stray CR is left at a line end.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtGuida->setPlainText(body);
}

bool TfrmGuida::eventFilter(QObject *watched, QEvent *event)
{
    // A read-only text answers Home and End but not Ctrl+Home and Ctrl+End, which readers
    // of a long text expect to take them to its start and end.
    if (watched == m_txtGuida && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl alone matches: with Ctrl+Shift added, the keys pass on to the text box
        // unchanged.
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            QScrollBar *bar = m_txtGuida->verticalScrollBar();
            // Only the view scrolls; the text cursor stays where it was.
            bar->setValue(key->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
            // Returning true keeps the text box from also handling the key.
            return true;
        }
    }
    return CompanionDialog::eventFilter(watched, event);
}

void TfrmGuida::lnkWebClick()
{
    // The quotes are stripped again by TMisc::urlFor. If the manual file is absent, Open shows the
    // "non esiste" message.
    TMisc::Open(u'"' + ProgramFolder::filePath(QString::fromLatin1(FileNames::Manual)) + u'"');
}
