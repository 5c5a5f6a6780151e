/*
 * Builds a search window: a criteria panel with one labelled box per CriteriaBox sits over the
 * ListWindow background, and the results panel stays hidden until a search. Pressing Cerca shows
 * the wait label. The click collects the box texts in box order, runs the search function under a
 * busy cursor, fills the list and count label, then swaps the panels and focuses the find box. An
 * ArchiveError shows a message and leaves the criteria panel up.
 */
#include "SearchWindow.h"

#include "storage/files/RecordArchive.h"
#include "ui/BusyCursor.h"
#include "ui/DrawnPicture.h"
#include "ui/ListParts.h"
#include "ui/ListPictures.h"
#include "ui/MessageBox.h"
#include "ui/ResultList.h"
#include "ui/TextEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SearchWindow::SearchWindow(const Setup &setup, QWidget *parent)
    : ListWindow(setup.objectName, setup.caption, setup.results, parent)
    , m_countWord(setup.countWord)
    , m_search(setup.search)
{
    buildCriteria(setup.boxes);
    // The results panel stays hidden until a search succeeds.
    results()->hide();
    // pressed fires when the mouse goes down and clicked fires on release, so the wait label
    // appears before the search starts.
    connect(m_btnCerca, &QPushButton::pressed, this, &SearchWindow::btnCercaMouseDown);
    connect(m_btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
}

void SearchWindow::buildCriteria(const QList<CriteriaBox> &boxes)
{
    m_panAvvio = new QWidget(background());
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry(panelPlace());

    auto *instructions = ListParts::band(QStringLiteral("imgIstruzioni"),
        {QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti "
                        "nelle schede da trovare e premere il pulsante Cerca."),
            QStringLiteral("Lasciare in bianco tutti gli altri campi."),
            QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi "
                           "contemporaneamente.")},
        8, m_panAvvio);
    instructions->setGeometry(18, 16, 771, 61);

    auto *strip
        = new DrawnPicture(QStringLiteral("imgStriscia"), ListPictures::sideStrip(), m_panAvvio);
    strip->setGeometry(18, 100, 100, 370);

    QList<QWidget *> order;
    for (const CriteriaBox &entry : boxes) {
        // The label name replaces the first three characters of the box name, so "txtNome" becomes
        // "lblNome".
        QLabel *caption = ListParts::label(
            QStringLiteral("lbl") + entry.name.mid(3), entry.label, Qt::black, m_panAvvio);
        // The caption is 20 pixels high and sits 21 pixels above its box; a box at y=120 gets a
        // caption spanning y=99 to 118.
        caption->setGeometry(entry.place.x(), entry.place.y() - 21, entry.place.width(), 20);
        QLineEdit *box = ListParts::box(entry.name, m_panAvvio);
        box->setGeometry(entry.place);
        // m_boxes keeps the Setup order, which is both the Enter order and the order of texts
        // given to the search.
        m_boxes.append(box);
        order.append(box);
    }
    // The filter belongs to the first box, so the returned pointer is not kept; with no boxes
    // nothing is installed.
    TextEntry::installEnterOrder(order);

    m_btnAnnulla
        = ListParts::button(QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), m_panAvvio);
    m_btnAnnulla->setGeometry(8, 488, 150, 30);
    m_btnCerca = ListParts::button(QStringLiteral("btnCerca"), QStringLiteral("Cerca"), m_panAvvio);
    m_btnCerca->setGeometry(675, 488, 150, 30);
    m_lblAttendere = ListParts::label(QStringLiteral("lblAttendere"),
        QStringLiteral("Ricerca schede in corso. Attendere..."), ListParts::DarkCyan, m_panAvvio);
    // adjustSize after the move sizes the label to its text.
    m_lblAttendere->move(177, 494);
    m_lblAttendere->adjustSize();
    m_lblAttendere->hide();
}

QLineEdit *SearchWindow::criteriaBox(const QString &name) const
{
    // This is a linear search by object name. It returns nullptr for an unknown name and the first
    // match when names repeat.
    for (QLineEdit *box : m_boxes)
        if (box->objectName() == name)
            return box;
    return nullptr;
}

void SearchWindow::FormShow()
{
    results()->startShowing();
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::FormClose()
{
    // After a search only this call hides the wait label, so the next showing starts without it.
    ListWindow::FormClose();
    m_lblAttendere->hide();
}

void SearchWindow::btnCercaMouseDown()
{
    m_lblAttendere->show();
    // repaint paints at once instead of waiting for the event loop, which the search that follows
    // keeps busy.
    m_lblAttendere->repaint();
}

void SearchWindow::btnCercaClick()
{
    // Shown here too, so a search started from the keyboard also says it is running.
    btnCercaMouseDown();
    QStringList texts;
    for (const QLineEdit *box : std::as_const(m_boxes))
        texts.append(box->text());
    QStringList lines;
    // BusyCursor lives inside the try, so when the search throws, the cursor is restored before
    // the catch shows its message.
    try {
        const BusyCursor busy;
        lines = m_search(texts);
    } catch (const ArchiveError &error) {
        // The criteria stay as typed, so the user may simply press Cerca again.
        Messages::plain(this, Messages::archiveFailureText(error));
        return;
    }
    // The count is read before the lines are moved into the list.
    const qsizetype found = lines.size();
    results()->list()->setLines(std::move(lines));
    results()->countLabel()->setText(
        QStringLiteral("Il presente %1 contiene %2 schede.").arg(m_countWord).arg(found));
    results()->show();
    // The criteria panel is not shown again in this window.
    m_panAvvio->hide();
    results()->findBox()->clear();
    results()->findBox()->setFocus(Qt::OtherFocusReason);
}
