/*
 * Builds the safety-copies dialog and keeps its controls in step with the stored copy settings.
 * The folder box and the keep spin box are filled from DataCopies::readSettings, and a change to
 * either is written back at once through saveSettings. fillList rebuilds the on-screen list and
 * m_copies together from the folder, so a list row and the same index in m_copies describe the
 * same copy; Ripristina relies on this. Copying and restoring run under LongWork with progress,
 * then refresh the list. Success and interruption are reported as information, and a copy error as
 * an error.
 */
#include "TfrmCopie.h"

#include "CopyProgress.h"
#include "DataCopies.h"
#include "TfrmServer.h"

#include "desktop/Artwork.h"
#include "storage/files/IniFile.h"
#include "ui/Dialogs.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Used both in the list and in the restore question; it shows minutes but no seconds.
const QString DateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

} // namespace

TfrmCopie::TfrmCopie(QWidget *parent)
    : CompanionDialog(
        QStringLiteral("TfrmCopie"), QStringLiteral(" Copie di sicurezza"), {640, 548}, parent)
{
    auto *logo = new DrawnPicture(
        QStringLiteral("imgLogo"),
        [](QPainter &p, const QRectF &area) {
            Artwork::heading(p, area, Artwork::copiesIcon, QStringLiteral("Copie di sicurezza"));
        },
        surface());
    logo->setGeometry(0, 0, 640, 64);

    addCaption(QStringLiteral("Cartella delle copie:"), {20, 76, 600, 22});
    m_folder = placed(new QLineEdit(surface()), QStringLiteral("txtCartella"), {20, 100, 480, 28});
    // Read-only, so the folder changes only through Sfoglia or a restore.
    m_folder->setReadOnly(true);
    auto *browse = placed(new QPushButton(QStringLiteral("Sfoglia..."), surface()),
        QStringLiteral("btnSfoglia"), {510, 100, 110, 28});
    connect(browse, &QPushButton::clicked, this, &TfrmCopie::btnSfogliaClick);

    addCaption(QStringLiteral("Copie da conservare:"), {20, 142, 190, 24});
    m_keep = placed(new QSpinBox(surface()), QStringLiteral("spnConserva"), {210, 140, 80, 28});
    // At least one copy is always kept; the spin box accepts 1 to 999.
    m_keep->setRange(1, 999);
    addNote(QStringLiteral("All'uscita dal programma viene creata una copia al giorno; le più "
                           "vecchie oltre questo numero vengono eliminate."),
        {304, 134, 316, 40});

    addCaption(QStringLiteral("Copie presenti nella cartella:"), {20, 182, 600, 22});
    m_list = placed(new QTreeWidget(surface()), QStringLiteral("lstCopie"), {20, 206, 600, 216});
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Fogli di servizio"),
        QStringLiteral("Schede conducenti"), QStringLiteral("Dimensione")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);

    auto *copy = placed(new QPushButton(QStringLiteral("Copia adesso"), surface()),
        QStringLiteral("btnCopia"), {20, 458, 150, 32});
    connect(copy, &QPushButton::clicked, this, &TfrmCopie::btnCopiaClick);
    m_restore = placed(new QPushButton(QStringLiteral("Ripristina"), surface()),
        QStringLiteral("btnRipristina"), {180, 458, 130, 32});
    connect(m_restore, &QPushButton::clicked, this, &TfrmCopie::btnRipristinaClick);
    auto *other
        = placed(new QPushButton(QStringLiteral("Ripristina da un'altra cartella…"), surface()),
            QStringLiteral("btnAltraCartella"), {320, 458, 300, 32});
    connect(other, &QPushButton::clicked, this, &TfrmCopie::btnAltraCartellaClick);
    auto *server = placed(new QPushButton(QStringLiteral("Archivio su server…"), surface()),
        QStringLiteral("btnServer"), {20, 504, 220, 32});
    // The server window is modal and lives only for the exec call.
    connect(server, &QPushButton::clicked, this, [this] {
        TfrmServer window(this);
        window.exec();
    });
    addCloseButton({520, 504, 100, 32});

    // Settings are loaded before valueChanged is connected, so setting the value here does not
    // write it straight back.
    const DataCopies::Settings settings = DataCopies::readSettings();
    m_folder->setText(QDir::toNativeSeparators(settings.folder));
    m_keep->setValue(settings.keep);
    connect(m_keep, &QSpinBox::valueChanged, this, &TfrmCopie::spnConservaChange);
    // Ripristina follows the selection and is enabled only while a row is selected.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
        [this] { m_restore->setEnabled(!m_list->selectedItems().isEmpty()); });
    fillList();
}

// An empty folder gives an empty list without asking SafetyCopy. Otherwise m_copies is replaced
// whole, and one row is added per copy in the order listCopies returns.
void TfrmCopie::fillList()
{
    m_list->clear();
    const QString folder = QDir::fromNativeSeparators(m_folder->text());
    m_copies = folder.isEmpty() ? QList<SafetyCopy::CopyInfo>() : SafetyCopy::listCopies(folder);
    for (const SafetyCopy::CopyInfo &copy : m_copies) {
        auto *item = new QTreeWidgetItem(m_list,
            {copy.made.toString(DateFormat), QString::number(copy.contents.sheets),
                QString::number(copy.contents.drivers), DataCopies::sizeText(copy.contents.bytes)});
        // Columns 1 to 3 (sheets, drivers, size) are right-aligned; the date column keeps the
        // default alignment.
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Selects the first row when there is one, so Ripristina starts enabled; with no copies it
    // ends disabled.
    if (!m_copies.isEmpty())
        m_list->setCurrentItem(m_list->topLevelItem(0));
    m_restore->setEnabled(!m_list->selectedItems().isEmpty());
}

// A SettingsError is reported and goes no further. The controls keep the values the user chose
// even when they could not be saved.
void TfrmCopie::saveSettings()
{
    try {
        DataCopies::writeSettings({QDir::fromNativeSeparators(m_folder->text()), m_keep->value()});
    } catch (const SettingsError &failure) {
        Messages::generalError(this, failure.message());
    }
}

void TfrmCopie::btnSfogliaClick()
{
    const QString folder = Dialogs::getExistingDirectory(this,
        QStringLiteral("Selezionare la cartella delle copie di sicurezza:"),
        QDir::fromNativeSeparators(m_folder->text()));
    // Cancelling the folder dialog returns an empty path and changes nothing.
    if (folder.isEmpty())
        return;
    // The new folder is saved before the list is refilled from it.
    m_folder->setText(QDir::toNativeSeparators(folder));
    saveSettings();
    fillList();
}

void TfrmCopie::spnConservaChange()
{
    saveSettings();
}

void TfrmCopie::btnCopiaClick()
{
    const QString folder = QDir::fromNativeSeparators(m_folder->text());
    // Without a folder nothing is attempted; the user is told to choose one first.
    if (folder.isEmpty()) {
        Messages::warning(this,
            QStringLiteral("Scegliere prima la cartella delle copie con il "
                           "pulsante Sfoglia."));
        return;
    }
    QString outcome;
    bool done = false;
    try {
        SafetyCopy::CopyResult result;
        // The lambda runs inside LongWork::run. result is captured by reference and read only if
        // run returns normally.
        LongWork::run(this, QStringLiteral("Copia di sicurezza"), [&](LongWork::Status &status) {
            result = DataCopies::copyInto(folder, copyProgress(status));
        });
        outcome = DataCopies::copySummary(result);
        done = true;
    } catch (const SafetyCopy::Interrupted &) {
        outcome = QStringLiteral("La copia di sicurezza è stata interrotta e non è stata creata.");
        done = true;
    } catch (const SafetyCopy::CopyError &failure) {
        outcome = QStringLiteral("Non è stato possibile creare la copia di sicurezza nella "
                                 "cartella %1: %2")
                      .arg(QDir::toNativeSeparators(folder), failure.reason());
    }
    // The list is refilled after every outcome and before the message, so it is already current
    // while the message is on screen.
    fillList();
    if (done)
        Messages::information(this, outcome);
    else
        Messages::error(this, outcome);
}

void TfrmCopie::btnRipristinaClick()
{
    // The current item's index matches m_copies because fillList built both. With no current item
    // the index is -1, and any row out of range does nothing.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_copies.size())
        return;
    const SafetyCopy::CopyInfo copy = m_copies[row];
    restoreFrom(copy.folder,
        QStringLiteral("I dati attuali saranno sostituiti con la copia del %1. Prima "
                       "verrà creata una copia dei dati attuali. Continuare?")
            .arg(copy.made.toString(DateFormat)));
}

void TfrmCopie::btnAltraCartellaClick()
{
    // The folder dialog opens with no starting folder, and cancelling does nothing.
    const QString folder = Dialogs::getExistingDirectory(
        this, QStringLiteral("Selezionare la cartella che contiene i file di Velmora:"), QString());
    if (folder.isEmpty())
        return;
    restoreFrom(folder,
        QStringLiteral("I dati attuali saranno sostituiti con quelli della "
                       "cartella %1. Prima verrà creata una copia dei dati "
                       "attuali. Continuare?")
            .arg(QDir::toNativeSeparators(folder)));
}

void TfrmCopie::restoreFrom(const QString &folder, const QString &question)
{
    // Nothing happens unless the user confirms the question.
    if (!Messages::ask(this, question))
        return;
    QString outcome;
    bool done = false;
    try {
        SafetyCopy::RestoreResult result;
        LongWork::run(this, QStringLiteral("Ripristino dei dati"), [&](LongWork::Status &status) {
            result = DataCopies::restoreFrom(folder, copyProgress(status));
        });
        outcome = DataCopies::restoreSummary(folder, result);
        done = true;
    } catch (const SafetyCopy::Interrupted &) {
        outcome = QStringLiteral("Il ripristino è stato interrotto: i dati non sono stati "
                                 "modificati.");
        done = true;
    } catch (const SafetyCopy::CopyError &failure) {
        outcome
            = QStringLiteral("Non è stato possibile ripristinare i dati: %1").arg(failure.reason());
    }
    // The restore may have brought other copy settings along (none kept before).
    const DataCopies::Settings settings = DataCopies::readSettings();
    m_folder->setText(QDir::toNativeSeparators(settings.folder));
    // Signals are blocked so that spnConservaChange does not write the restored value back
    // straight away.
    m_keep->blockSignals(true);
    m_keep->setValue(settings.keep);
    m_keep->blockSignals(false);
    fillList();
    if (done)
        Messages::information(this, outcome);
    else
        Messages::error(this, outcome);
}
