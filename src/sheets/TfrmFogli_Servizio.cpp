#include "TfrmFogli_Servizio.h"

#include "DriverImport.h"
#include "SheetCommands.h"
#include "SheetPanel.h"
#include "SheetRecordView.h"
#include "SheetSettings.h"
#include "SheetVoiding.h"

#include "storage/files/IniFile.h"
#include "storage/records/RecordStore.h"
#include "ui/GradientWidget.h"
#include "ui/HintStrip.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"
#include "ui/TextEntry.h"
#include "ui/WindowName.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QShowEvent>

TfrmFogli_Servizio::TfrmFogli_Servizio(QWidget *home, QWidget *parent)
    : QMainWindow(parent)
    , m_home(home)
{
    WindowName::nameAfterClass(this);
    setWindowTitle(QStringLiteral(" Velmora - Gestione Fogli di Servizio"));

    auto *background = new GradientWidget(Colours::SheetBlue, Colours::White, this);
    m_panel = new SheetPanel(background);
    background->centre(m_panel, SheetPanel::Size);
    setCentralWidget(background);
    // Shown maximised; restored, it takes the panel's own size, where nothing is shrunk.
    resize(SheetPanel::Size);

    m_records = std::make_unique<RecordCommands<TRecFoglio>>(m_panel->view(), this,
        RecordCommandSetup {RecordCommandSetup::NewRecord::Counted, Messages::Kind::Warning});
    m_commands = new SheetCommands(this);
    m_voiding = new SheetVoiding(this);
    m_panel->view().setPositionWatcher(
        [this](std::optional<qint64> position) { m_voiding->refresh(position); });
    m_panel->hints()->addBackground(background);
}

TfrmFogli_Servizio::~TfrmFogli_Servizio() = default;

void TfrmFogli_Servizio::pickDriver()
{
    if (m_driverPicker)
        m_driverPicker(this, *this);
}

void TfrmFogli_Servizio::takeDriver(const TRecConducente &driver)
{
    const QString importAnyway = QStringLiteral("Importarlo comunque nel Foglio di Servizio?");
    QStringList doubts;
    const bool ticked = DriverImport::onHoliday(driver);
    if (ticked)
        doubts.append(QStringLiteral("Il conducente selezionato risulta in ferie."));
    // Once the departure date is set, the driver's holidays and other sheets then.
    TRecFoglio sheet = SheetRecord::fromTexts(m_panel->texts());
    sheet.Conducente = driver.Conducente;
    sheet.CodFisc = driver.CodFisc;
    try {
        doubts += m_panel->view().bookings().conflicts(sheet, m_records->position());
    } catch (const ArchiveError &) {
        // The import goes on: the look is a help, and Salva looks again.
    }
    if (!doubts.isEmpty()
        && !Messages::askNoFirst(this,
            // The ticked box alone keeps its question of one line.
            doubts.join(u'\n') + (ticked && doubts.size() == 1 ? u' ' : u'\n') + importAnyway))
        return;
    DriverImport::intoSheet(*this, driver);
}

bool TfrmFogli_Servizio::ShowRecord(const TRecFoglio &record, qint64 position)
{
    return m_records->showPicked(record, position);
}

bool TfrmFogli_Servizio::mayPrint()
{
    if (!m_records->changed())
        return true;
    switch (Messages::askOrCancel(this,
        QStringLiteral("La scheda corrente non è stata salvata in archivio. Salvarla prima di "
                       "stamparla?"))) {
    case Messages::Answer::Yes:
        return m_records->save();
    case Messages::Answer::No:
        return true;
    default:
        return false;
    }
}

QLineEdit *TfrmFogli_Servizio::box(SheetBoxes::Index index) const
{
    return m_panel->box(index);
}

QString TfrmFogli_Servizio::boxText(SheetBoxes::Index index) const
{
    return m_panel->box(index)->text();
}

void TfrmFogli_Servizio::setBoxText(SheetBoxes::Index index, const QString &text)
{
    TextEntry::setWholeText(m_panel->box(index), text);
}

QLabel *TfrmFogli_Servizio::positionDisplay() const
{
    return m_panel->positionDisplay();
}

QLineEdit *TfrmFogli_Servizio::dateBox(const QString &tag) const
{
    const int index = SheetBoxes::indexOfDateTag(tag);
    return index < 0 ? nullptr : m_panel->box(index);
}

SheetTexts TfrmFogli_Servizio::texts() const
{
    return m_panel->texts();
}

void TfrmFogli_Servizio::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmFogli_Servizio::FormShow()
{
    // The boxes of a voided sheet shown last time are enabled again before one takes the focus.
    m_voiding->refresh(std::nullopt);
    m_panel->view().startShowing();
    m_records->newRecordShown();
}

void TfrmFogli_Servizio::closeEvent(QCloseEvent *event)
{
    // Closing an editor that is already hidden (the program ending) is not a leaving.
    if (isVisible()) {
        if (!m_records->mayLeave()) {
            event->ignore();
            return;
        }
        FormClose();
    }
    event->accept();
}

void TfrmFogli_Servizio::FormClose()
{
    try {
        SheetSettings::writeCarrierLines(
            {boxText(SheetBoxes::txtTipo), boxText(SheetBoxes::txtVettore)},
            m_panel->view().carrierLinesShown());
    } catch (const SettingsError &failure) {
        // Reported, then the leaving goes on: staying would trap the user in the editor.
        Messages::generalError(this, failure.message());
    } catch (const ArchiveError &failure) {
        Messages::error(this, Messages::archiveFailureText(failure));
    }
    if (m_home)
        m_home->show();
}
