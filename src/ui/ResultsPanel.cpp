/*
 * Builds the fixed-size list panel that the search and summary windows share, and handles its find
 * and print buttons. The constructor places the banner, find row, result list, hint and bottom row
 * at absolute coordinates and keeps the pointers that the handlers and accessors use. startShowing
 * resets the shared last find key, the selection and the find text. Trova gives the list's lines,
 * selected row, find text and shared key to ResultLines::findInList and selects the row it
 * returns. Stampa gives the lines and title to the Printer the window supplied.
 */
#include "ResultsPanel.h"

#include "ui/DrawnPicture.h"
#include "ui/ListParts.h"
#include "ui/ListPictures.h"
#include "ui/MessageBox.h"
#include "ui/ResultLines.h"
#include "ui/ResultList.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ResultsPanel::ResultsPanel(const Setup &setup, QWidget *parent)
    : QWidget(parent)
    , m_printTitle(setup.printTitle)
    , m_print(setup.print)
    , m_lastFindKey(setup.lastFindKey)
{
    setObjectName(QStringLiteral("panContainer"));
    // Size is 833x529, and every child geometry below is absolute within it.
    setFixedSize(Size);

    auto *banner = new DrawnPicture(QStringLiteral("imgBanner"),
        ListPictures::banner(setup.bannerWords, setup.bannerIcon), this);
    banner->setGeometry(8, 8, 817, 53);

    buildFindRow(setup.findBox);

    m_lstRecords = new ResultList(this);
    m_lstRecords->setGeometry(16, 176, 801, 273);
    // The list's choice is passed on as lineChosen, and the owning window acts on it.
    connect(m_lstRecords, &ResultList::chosen, this, &ResultsPanel::lineChosen);

    auto *hint = ListParts::label(QStringLiteral("lblDoppioClic"),
        QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
        ListParts::Crimson, this);
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(16, 454, 801, 22);

    // The bottom row must exist before the check below. With CountLabel::None the label is hidden
    // and disabled but still created, so countLabel() still returns a live label.
    buildBottomRow();
    if (setup.countLabel == CountLabel::None) {
        m_lblTrovate->hide();
        m_lblTrovate->setEnabled(false);
    }
}

void ResultsPanel::buildFindRow(FindBox findBox)
{
    auto *instructions = ListParts::band(QStringLiteral("imgIstruzioniTrova"),
        {QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco "
                        "da cercare e premere il pulsante Trova."),
            QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                           "ricerca, fare di nuovo clic su Trova.")},
        8, this);
    instructions->setGeometry(8, 66, 645, 46);

    auto *glass = new DrawnPicture(QStringLiteral("imgLente"), ListPictures::magnifier, this);
    glass->setGeometry(72, 116, 34, 34);

    // Plain drops the focus highlight and is 5 pixels wider (593 against 588).
    if (findBox == FindBox::Plain) {
        m_txtTrova = ListParts::box(QStringLiteral("txtTrova"), this, ListParts::Highlight::None);
        m_txtTrova->setGeometry(112, 122, 593, 22);
    } else {
        m_txtTrova = ListParts::box(QStringLiteral("txtTrova"), this);
        m_txtTrova->setGeometry(112, 122, 588, 22);
    }
    // Enter in this box is caught by eventFilter below.
    m_txtTrova->installEventFilter(this);

    m_btnTrova = ListParts::button(QStringLiteral("btnTrova"), QStringLiteral("Trova"), this);
    m_btnTrova->setGeometry(710, 117, 105, 30);
    connect(m_btnTrova, &QPushButton::clicked, this, &ResultsPanel::btnTrovaClick);
}

void ResultsPanel::buildBottomRow()
{
    m_btnChiudi = ListParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), this);
    m_btnChiudi->setGeometry(8, 488, 150, 30);

    m_lblTrovate
        = ListParts::label(QStringLiteral("lblTrovate"), QString(), ListParts::DarkCyan, this);
    m_lblTrovate->setAlignment(Qt::AlignCenter);
    m_lblTrovate->setGeometry(168, 494, 497, 22);

    m_btnStampa = ListParts::button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), this);
    m_btnStampa->setGeometry(675, 488, 150, 30);
    connect(m_btnStampa, &QPushButton::clicked, this, &ResultsPanel::btnStampaClick);
}

void ResultsPanel::startShowing()
{
    // The key is shared by every instance of the window class, so clearing it here also clears it
    // for any other open instance.
    m_lastFindKey->clear();
    m_lstRecords->selectRow(0);
    m_txtTrova->clear();
}

bool ResultsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the find box moves to Trova and never finds by itself.
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so the box never sees it and no dialog default
            // button fires; the user's next Enter then presses Trova.
            m_btnTrova->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsPanel::btnTrovaClick()
{
    // The shared key is passed through the pointer along with the selected row and the typed text.
    const ResultLines::FindResult result = ResultLines::findInList(
        m_lstRecords->lines(), m_lstRecords->selectedRow(), m_txtTrova->text(), *m_lastFindKey);
    if (result.outcome == ResultLines::FindResult::Outcome::EmptyList) {
        Messages::plain(window(),
            QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna "
                           "voce."));
        return;
    }
    // Every outcome except EmptyList ends here and selects whatever row the result carries.
    m_lstRecords->selectRow(result.row);
}

void ResultsPanel::btnStampaClick()
{
    // When the window gave no Printer, the function is empty and Stampa does nothing, instead of
    // throwing std::bad_function_call.
    if (m_print)
        m_print(window(), m_printTitle, m_lstRecords->lines());
}
