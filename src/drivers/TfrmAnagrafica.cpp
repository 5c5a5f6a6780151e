/*
 * Builds the driver editor window: a gradient background holding the DriverPanel, a RecordCommands
 * for TRecConducente working on the panel's view, and the DriverCommands of the window. The box,
 * holder, position and card accessors all forward to the panel's view. A show the program asks for
 * starts a blank new card; closing first asks RecordCommands whether the card may be left, then
 * shows the home window again.
 */
#include "TfrmAnagrafica.h"

#include "DriverCommands.h"
#include "DriverPanel.h"

#include "ui/GradientWidget.h"
#include "ui/HintStrip.h"
#include "ui/RecordCommands.h"
#include "ui/WindowName.h"

#include <QCloseEvent>
#include <QLabel>

TfrmAnagrafica::TfrmAnagrafica(QWidget *home, QWidget *parent)
    : QMainWindow(parent)
    , m_home(home)
{
    WindowName::nameAfterClass(this);
    setWindowTitle(QStringLiteral(" Velmora - Archivio Conducenti"));

    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setObjectName(QStringLiteral("bkgAnagrafica"));
    m_form = new DriverPanel(background);
    background->centre(m_form, DriverPanel::Size);
    setCentralWidget(background);
    // Shown maximised; restored, it takes the panel's own size, where nothing is shrunk.
    resize(DriverPanel::Size);

    // Needs the panel's view, so the panel must be built first.
    m_records = std::make_unique<RecordCommands<TRecConducente>>(m_form->view(), this,
        RecordCommandSetup {RecordCommandSetup::NewRecord::Blank, Messages::Kind::Error});
    m_commands = new DriverCommands(this);
    m_form->hints()->addBackground(background);
}

TfrmAnagrafica::~TfrmAnagrafica() = default;

bool TfrmAnagrafica::ShowRecord(const TRecConducente &record, qint64 position)
{
    return m_records->showPicked(record, position);
}

QWidget *TfrmAnagrafica::box(DriverBoxes::Index index) const
{
    return m_form->view().box(index);
}

QString TfrmAnagrafica::boxText(DriverBoxes::Index index) const
{
    return m_form->view().boxText(index);
}

void TfrmAnagrafica::setBoxText(DriverBoxes::Index index, const QString &text)
{
    m_form->view().setBoxText(index, text);
}

QString TfrmAnagrafica::holderText(DriverHolders::Index holder) const
{
    return m_form->view().attachment(holder);
}

void TfrmAnagrafica::setHolderText(DriverHolders::Index holder, const QString &text)
{
    m_form->view().setAttachment(holder, text);
}

QLabel *TfrmAnagrafica::positionDisplay() const
{
    return m_form->view().positionDisplay();
}

DriverCard TfrmAnagrafica::card() const
{
    return m_form->view().card();
}

void TfrmAnagrafica::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show the program asks for starts a new card; one from the window system keeps the
    // card on screen.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAnagrafica::closeEvent(QCloseEvent *event)
{
    // A changed card is offered for saving first; cancelling keeps the editor open. The
    // home window is shown before the editor goes, so the program never lacks a window.
    if (isVisible() && !m_records->mayLeave()) {
        event->ignore();
        return;
    }
    if (m_home)
        m_home->show();
    event->accept();
}

void TfrmAnagrafica::FormShow()
{
    m_records->showNewRecord();
}
