/*
 * Sets the starting number for automatic sheet numbering, and whether numbering restarts each
 * year, in a fixed-size window whose children are all placed by hand. Each non-spontaneous showing
 * loads both settings and keeps copies of them as shown. The base box accepts only digit keys,
 * sends Enter on to Applica and normalises its text whenever it loses focus. Applica writes the
 * new and shown values together and closes only if the write succeeds; Annulla closes without
 * writing.
 */
#include "TfrmFogliAperti.h"

#include "SheetNumbering.h"
#include "SheetPictures.h"
#include "SheetSettings.h"
#include "ui/DrawnPicture.h"

#include "storage/files/IniFile.h"
#include "storage/records/RecordStore.h"
#include "storage/records/TextField.h"
#include "ui/FocusHighlight.h"
#include "ui/GradientWidget.h"
#include "ui/MessageBox.h"
#include "ui/TextEntry.h"
#include "ui/WindowName.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Every geometry below is worked out from this size because no layout manages the window, so
// changing it moves panels and buttons with it.
constexpr QSize WindowSize {470, 366};

QLabel *note(const QString &text, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font: 9pt 'Verdana'; color: %1;").arg(colour));
    return label;
}

} // namespace

TfrmFogliAperti::TfrmFogliAperti(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    WindowName::nameAfterClass(this);
    setWindowTitle(QStringLiteral(" Impostazione inizio numerazione"));
    setFixedSize(WindowSize);

    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setGeometry(QRect(QPoint(0, 0), WindowSize));

    buildInstructions();
    // Must run before the setTabOrder calls below, which need m_txtInizio to exist already.
    buildBaseBox();

    m_btnAnnulla = new QPushButton(QStringLiteral("Annulla"), background);
    m_btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_btnAnnulla->setGeometry(12, 320, 130, 32);
    m_btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), background);
    m_btnApplica->setObjectName(QStringLiteral("btnApplica"));
    // Right-aligned with a 12-pixel margin: 470 − 12 − 160 puts its left edge at 298.
    m_btnApplica->setGeometry(WindowSize.width() - 12 - 160, 320, 160, 32);

    m_chkNumerazioneAnnuale
        = new QCheckBox(QStringLiteral("Ricomincia da 1 ogni anno"), background);
    m_chkNumerazioneAnnuale->setObjectName(QStringLiteral("chkNumerazioneAnnuale"));
    m_chkNumerazioneAnnuale->setStyleSheet(QStringLiteral("font: bold 9pt 'Verdana';"));
    // Starts at 120 and is 470 − 132 = 338 wide, so it ends 12 pixels from the window's right
    // edge.
    m_chkNumerazioneAnnuale->setGeometry(120, 284, WindowSize.width() - 132, 24);
    setTabOrder(m_txtInizio, m_chkNumerazioneAnnuale);
    setTabOrder(m_chkNumerazioneAnnuale, m_btnAnnulla);

    connect(m_btnApplica, &QPushButton::clicked, this, &TfrmFogliAperti::btnApplicaClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmFogliAperti::btnAnnullaClick);
}

void TfrmFogliAperti::buildInstructions()
{
    auto *panel = new DrawnPicture(
        QStringLiteral("shpIstruzioni"), SheetPictures::shape(Qt::white, 6), this);
    // 446 wide after 12-pixel margins on both sides; the base panel below starts at 158, 10 pixels
    // under this one's bottom edge at 148.
    panel->setGeometry(12, 12, WindowSize.width() - 24, 136);

    auto *picture
        = new DrawnPicture(QStringLiteral("imgNumerazione"), SheetPictures::numberedPages(), panel);
    picture->setGeometry(12, 14, 52, 52);

    auto *notes = new QWidget(panel);
    notes->setObjectName(QStringLiteral("imgIstruzioni"));
    notes->setGeometry(76, 8, panel->width() - 88, 120);
    auto *column = new QVBoxLayout(notes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QString first = QStringLiteral(
        "Utilizzare la presente funzione se si vuole far partire la numerazione automatica "
        "dei documenti da un numero superiore a 1.");
    const QString second = QStringLiteral(
        "Attenzione: per sfruttare la numerazione automatica bisogna premere il pulsante "
        "Nuovo prima di compilare il documento.");
    column->addWidget(note(first, QStringLiteral("#202020"), notes));
    column->addWidget(note(second, QStringLiteral("#D00000"), notes));
    column->addStretch(1);
}

void TfrmFogliAperti::buildBaseBox()
{
    auto *panel
        = new DrawnPicture(QStringLiteral("shpInizio"), SheetPictures::shape(Qt::white, 6), this);
    panel->setGeometry(12, 158, WindowSize.width() - 24, 118);

    auto *hand = new DrawnPicture(QStringLiteral("imgMano"), SheetPictures::pointingHand(), panel);
    hand->setGeometry(20, 30, 70, 60);

    auto *group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), panel);
    group->setObjectName(QStringLiteral("grpInizio"));
    // At 446 − 126 = 320 wide it ends 18 pixels from the panel's right edge, to the right of the
    // hand picture.
    group->setGeometry(108, 10, panel->width() - 126, 96);
    group->setStyleSheet(QStringLiteral("QGroupBox { font: bold 9pt 'Verdana'; }"));

    m_txtInizio = new QLineEdit(group);
    m_txtInizio->setObjectName(QStringLiteral("txtInizio"));
    TextEntry::limitTyping(m_txtInizio, 5);
    m_txtInizio->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Verdana"), 12);
    font.setBold(true);
    m_txtInizio->setFont(font);
    // Centred across the group: (320 − 140) / 2 = 90.
    m_txtInizio->setGeometry((group->width() - 140) / 2, 38, 140, 32);
    QFrame *highlight = FocusHighlight::frameBehind(m_txtInizio, QStringLiteral("effInizio"), 4);
    highlight->setStyleSheet(QStringLiteral(
        "QFrame#effInizio { background-color: #FFFF00; border: 2px solid qlineargradient("
        "x1:0, y1:0, x2:0, y2:1, stop:0 #FFFF00, stop:1 #FFFFFF); border-radius: 3px; }"));
    // Key presses and focus loss of the box are handled in eventFilter, through txtInizioKeyDown
    // and txtInizioExit.
    m_txtInizio->installEventFilter(this);
    // Composed input would slip letters past the digits-only keys.
    m_txtInizio->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TfrmFogliAperti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for reloads the settings; a spontaneous one from the window
    // system leaves the entries being edited alone.
    if (!event->spontaneous())
        FormShow();
}

void TfrmFogliAperti::FormShow()
{
    m_txtInizio->setText(SheetSettings::readNumberingBase());
    // A blank or whitespace-only stored base is shown as 1.
    if (TextField::trimmed(m_txtInizio->text()).isEmpty())
        m_txtInizio->setText(QStringLiteral("1"));
    // Taken after the default is filled in, so an untouched window hands back exactly what it
    // showed.
    m_shownBase = m_txtInizio->text();
    m_shownYearly = SheetSettings::readYearlyNumbering();
    m_chkNumerazioneAnnuale->setChecked(m_shownYearly);
    m_txtInizio->setFocus();
}

bool TfrmFogliAperti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtInizio) {
        if (event->type() == QEvent::KeyPress)
            return txtInizioKeyDown(static_cast<QKeyEvent *>(event));
        // Focus loss normalises the text but still goes on to the base class; only key presses can
        // be swallowed here.
        if (event->type() == QEvent::FocusOut)
            txtInizioExit();
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmFogliAperti::txtInizioKeyDown(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves on to Applica instead of reaching the box, and the box's focus loss that
        // follows normalises its text.
        m_btnApplica->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Any key that TextEntry::digitKeyPasses refuses is swallowed by returning true.
    return !TextEntry::digitKeyPasses(*key);
}

void TfrmFogliAperti::txtInizioExit()
{
    // The box shows SheetNumbering::normaliseBase's form of whatever was typed.
    m_txtInizio->setText(SheetNumbering::normaliseBase(m_txtInizio->text()));
}

void TfrmFogliAperti::btnApplicaClick()
{
    // While the box still holds the focus it has had no FocusOut yet, so its text is normalised
    // here before it is written.
    if (m_txtInizio->hasFocus())
        txtInizioExit();
    try {
        // The values as shown are passed along with the new ones so the write can tell what the
        // user actually changed.
        SheetSettings::writeNumbering(
            m_txtInizio->text(), m_shownBase, m_chkNumerazioneAnnuale->isChecked(), m_shownYearly);
    } catch (const SettingsError &failure) {
        Messages::generalError(this, failure.message());
        // After either message the window stays open with the user's entries, and nothing is
        // accepted.
        return;
    } catch (const ArchiveError &failure) {
        // The settings on a server out of reach: its own message, not the file's.
        Messages::error(this, Messages::archiveFailureText(failure));
        return;
    }
    accept();
}

void TfrmFogliAperti::btnAnnullaClick()
{
    // Nothing is written; the next showing reloads the stored settings.
    reject();
}
