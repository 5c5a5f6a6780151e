/*
 * Builds the attachment dialog of the driver editor: a drawn banner with the instructions, then
 * three slots, each with a read-only name box, an erase picture, Sfoglia and Apri buttons and a
 * description box. The constructor copies the editor's attachment holders into the boxes. Sfoglia
 * copies a chosen document into the attachments folder, or keeps a replacement aside in m_pending,
 * and writes the stored name into its slot. Applica e chiudi writes every trimmed name and
 * description back into the editor's holders and hands m_pending to the card's view before
 * accepting; Annulla only rejects, so nothing reaches the editor. The slot commands reach their
 * widgets through m_slots, which buildSlot fills, so they can run only once construction is done.
 */
#include "TfrmAllegaCartella.h"

#include "AttachedDocuments.h"
#include "DriverPanel.h"
#include "TfrmAnagrafica.h"

#include "desktop/TMisc.h"
#include "storage/files/RecordArchive.h"
#include "storage/records/TextField.h"
#include "ui/BusyCursor.h"
#include "ui/CommandPicture.h"
#include "ui/Dialogs.h"
#include "ui/DrawnPicture.h"
#include "ui/GradientWidget.h"
#include "ui/MessageBox.h"
#include "ui/PaintKit.h"
#include "ui/Placement.h"
#include "ui/RecordCommands.h"
#include "ui/StartFolders.h"
#include "ui/TextEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr QSize WindowSize {640, 566};
constexpr int Margin = 12;
constexpr int BannerHeight = 92;
// With three slots the last panel ends at 92 + 6 + 2 × (134 + 8) + 134 = 516, just above the
// buttons at 566 − 12 − 34 = 520.
constexpr int SlotHeight = 134;
constexpr int SlotGap = 8;
const QColor LightBlue {0xD6, 0xE8, 0xF8};

const QString Instruction = QStringLiteral(
    "Selezionare i file da allegare alla scheda corrente servendosi del pulsante Sfoglia. "
    "Quindi fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche. "
    "Per aprire un file è sufficiente premere il pulsante Apri.");

// Object names count from 1, padded to two digits, while slots count from 0: slotName("txtFile",
// 0) gives "txtFile01". showEvent finds "btnSfoglia01" by such a name.
QString slotName(const char *prefix, int slot)
{
    return QString::fromLatin1(prefix)
        + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

// Slot n maps to the holder n places after lblFile01 (slot 2 gives lblFile01 + 2), so the file
// holders must be consecutive in DriverHolders::Index; descHolder needs the same of the
// description holders.
DriverHolders::Index fileHolder(int slot)
{
    return DriverHolders::Index(DriverHolders::lblFile01 + slot);
}

DriverHolders::Index descHolder(int slot)
{
    return DriverHolders::Index(DriverHolders::lblDesc01 + slot);
}

// Every point and size is a fraction of the fitted square's width, so the clip scales with the
// banner height; save and restore leave the pen and brush as the banner text expects them.
void paperClip(QPainter &p, const QRectF &area)
{
    const QRectF b = PaintKit::square(area, 4);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    const qreal w = b.width();
    // One wire bent into three nested loops, the clip's usual outline.
    clip.moveTo(PaintKit::at(b, 0.62, 0.3));
    clip.lineTo(PaintKit::at(b, 0.62, 0.78));
    clip.arcTo(QRectF(PaintKit::at(b, 0.38, 0.66), QSizeF(w * 0.24, w * 0.24)), 0, -180);
    clip.lineTo(PaintKit::at(b, 0.38, 0.18));
    clip.arcTo(QRectF(PaintKit::at(b, 0.38, 0.06), QSizeF(w * 0.34, w * 0.34)), 180, -180);
    clip.lineTo(PaintKit::at(b, 0.72, 0.86));
    clip.arcTo(QRectF(PaintKit::at(b, 0.28, 0.7), QSizeF(w * 0.44, w * 0.26)), 0, -180);
    clip.lineTo(PaintKit::at(b, 0.28, 0.3));
    p.setPen(QPen(QColor(0x70, 0x78, 0x84), w * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
    p.restore();
}

// The eraser is drawn about the square's centre and turned 35 degrees, with its left 40% painted
// in a second colour as a sleeve.
void eraser(QPainter &p, const QRectF &area)
{
    const QRectF b = PaintKit::square(area, 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(b.center());
    p.rotate(-35);
    const qreal w = b.width();
    const QRectF body(-w * 0.42, -w * 0.2, w * 0.84, w * 0.4);
    p.setPen(QPen(PaintKit::Ink, 1));
    p.setBrush(QColor(0xF4, 0x8F, 0xA8));
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(QColor(0x4A, 0x7F, 0xC8));
    p.drawRoundedRect(QRectF(body.left(), body.top(), body.width() * 0.4, body.height()), 2, 2);
    p.restore();
}

// Lays out the banner: a rounded frame, the clip in a square 12 pixels shorter than the area, and
// the instruction wrapped in the space right of it.
void banner(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5A, 0x7F, 0xA8), 1));
    p.setBrush(QColor(0xFF, 0xFD, 0xE8));
    // The half-pixel inset keeps the antialiased 1-pixel border inside the area instead of half
    // cut off at its edge.
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The banner picture is BannerHeight − Margin = 80 high, so the clip gets a 68-pixel square
    // and the text starts 84 pixels from the left.
    const qreal side = area.height() - 12;
    paperClip(p, QRectF(area.left() + 6, area.top() + 6, side, side));
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.setFont(QFont(QStringLiteral("Verdana"), 9));
    p.drawText(area.adjusted(side + 16, 6, -10, -6),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, Instruction);
    p.restore();
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(TfrmAnagrafica *editor)
    : QDialog(editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    Placement::fixedWithoutButtons(
        this, WindowSize.width(), WindowSize.height(), Placement::Kind::Dialog);
    // Made first, so the banner, slots and buttons made after it stack above it; it covers the
    // whole fixed window.
    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setGeometry(QRect({0, 0}, WindowSize));

    // The slot boxes must exist before fillFromEditor writes into them, and their textChanged
    // links must be in place when the names arrive.
    buildBanner();
    for (int slot = 0; slot < Slots; ++slot)
        buildSlot(slot);

    // Both buttons share the bottom row at y = 520: Annulla on the left margin, Applica e chiudi
    // against the right one.
    const int y = WindowSize.height() - Margin - 34;
    auto *annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    annulla->setGeometry(Margin, y, 140, 34);
    auto *applica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    applica->setObjectName(QStringLiteral("btnApplica"));
    applica->setGeometry(WindowSize.width() - Margin - 170, y, 170, 34);
    connect(applica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(annulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);

    // Runs last, after every slot and its connections are built.
    fillFromEditor();
}

void TfrmAllegaCartella::buildBanner()
{
    auto *picture = new DrawnPicture(QStringLiteral("imgBanner"), banner, this);
    picture->setGeometry(Margin, Margin, WindowSize.width() - 2 * Margin, BannerHeight - Margin);
}

void TfrmAllegaCartella::buildSlot(int slot)
{
    auto *panel = new DrawnPicture(
        slotName("panFile", slot),
        [](QPainter &p, const QRectF &area) {
            p.setPen(QColor(0x5A, 0x7F, 0xA8));
            p.setBrush(LightBlue);
            p.drawRect(area.adjusted(0, 0, -1, -1));
        },
        this);
    // Each slot is one SlotHeight plus one SlotGap below the previous one: slot 0 at y = 98, slot
    // 1 at 240, slot 2 at 382.
    panel->setGeometry(Margin, BannerHeight + 6 + slot * (SlotHeight + SlotGap),
        WindowSize.width() - 2 * Margin, SlotHeight);

    const QString ordinal = QStringLiteral("%1°").arg(slot + 1);
    QFont labelFont(QStringLiteral("Verdana"), 9);
    labelFont.setBold(true);
    auto *nameLabel = new QLabel(QStringLiteral("Nome %1 file allegato:").arg(ordinal), panel);
    nameLabel->setFont(labelFont);
    nameLabel->setGeometry(12, 8, 330, 20);

    // Only the name box, description box and Apri button are kept; the labels, erase picture and
    // Sfoglia button are reached only through the signals connected below.
    Slot &s = m_slots[std::size_t(slot)];
    s.file = new QLineEdit(panel);
    s.file->setObjectName(slotName("txtFile", slot));
    // A name changes only through fillFromEditor, Sfoglia or the erase picture.
    s.file->setReadOnly(true);
    s.file->setGeometry(12, 30, 340, 28);
    s.file->setStyleSheet(
        QStringLiteral("QLineEdit { color: #707070; font: bold 10pt 'Verdana'; }"));

    auto *erase = new CommandPicture(slotName("imgCancella", slot), QString(), eraser, panel);
    erase->setGeometry(358, 30, 28, 28);
    erase->setToolTip(QString());

    auto *browse = new QPushButton(QStringLiteral("Sfoglia..."), panel);
    browse->setObjectName(slotName("btnSfoglia", slot));
    browse->setGeometry(398, 29, 100, 30);
    s.open = new QPushButton(QStringLiteral("Apri"), panel);
    s.open->setObjectName(slotName("btnApri", slot));
    s.open->setGeometry(504, 29, 100, 30);
    // Apri starts disabled; txtFileChange enables it once the name box holds non-blank text.
    s.open->setEnabled(false);

    auto *descLabel
        = new QLabel(QStringLiteral("Descrizione %1 file allegato:").arg(ordinal), panel);
    descLabel->setFont(labelFont);
    descLabel->setGeometry(12, 66, 330, 20);
    s.desc = new QLineEdit(panel);
    s.desc->setObjectName(slotName("txtDesc", slot));
    TextEntry::storableOnly(s.desc);
    // No typing limit of its own: the record keeps the first 250 characters on Salva.
    QFont descFont(QStringLiteral("Verdana"), 12);
    descFont.setBold(true);
    s.desc->setFont(descFont);
    s.desc->setGeometry(12, 88, panel->width() - 24, 32);

    // Each lambda captures its slot number by value, so one set of handlers serves all three
    // slots.
    connect(erase, &CommandPicture::clicked, this, [this, slot] { imgCancellaClick(slot); });
    connect(browse, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
    connect(s.open, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
    connect(s.file, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });
}

// Without an editor the boxes stay empty; holder texts are trimmed before they are shown.
void TfrmAllegaCartella::fillFromEditor()
{
    if (!m_editor)
        return;
    for (int slot = 0; slot < Slots; ++slot) {
        TextEntry::setWholeText(
            txtFile(slot), TextField::trimmed(m_editor->holderText(fileHolder(slot))));
        TextEntry::setWholeText(
            txtDesc(slot), TextField::trimmed(m_editor->holderText(descHolder(slot))));
    }
}

// A spontaneous show, one the window system makes such as a restore from minimised, keeps the
// current position and focus; only the show the program asks for centres the window and focuses
// the first Sfoglia.
void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    // The name boxes are read-only: the first thing to do is choosing a document.
    findChild<QPushButton *>(QStringLiteral("btnSfoglia01"))->setFocus(Qt::OtherFocusReason);
}

QString TfrmAllegaCartella::overwriteQuestion()
{
    return QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file "
                          "con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
}

QString TfrmAllegaCartella::copyFailedText()
{
    return QStringLiteral("Attenzione: il file non è stato allegato.\r\n\r\n"
                          "Non è stato possibile copiarlo nella cartella dei documenti allegati. "
                          "Accertarsi che il file sia leggibile, che ci sia spazio sul disco e "
                          "di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}

// Cancelling the file dialog gives an empty name and leaves the slot as it was.
void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const QString chosen
        = Dialogs::getOpenFileName(this, QStringLiteral("Selezionare il file da allegare:"),
            StartFolders::folderFor(StartFolders::Dialog::Attachment),
            QStringLiteral("Tutti i file (*.*) (*)"));
    if (chosen.isEmpty())
        return;
    // The chosen document's folder becomes the start folder of the next attachment choice.
    StartFolders::remember(StartFolders::Dialog::Attachment, chosen);
    QString name = AttachedDocuments::storedName(chosen);
    using AttachedDocuments::Outcome;
    // A copy of a big document takes seconds; the question and any message come after.
    const auto copy = [&](AttachedDocuments::Existing existing) {
        // The wait cursor covers only the copy, so it is gone again before any question or message
        // appears.
        const BusyCursor busy;
        return AttachedDocuments::copyIn(chosen, existing, name);
    };
    Outcome outcome = Outcome::Failed;
    try {
        // The first copy never overwrites: Keep leaves a document of the same name in place and
        // reports NameTaken.
        outcome = copy(AttachedDocuments::Existing::Keep);
        if (outcome == Outcome::NameTaken) {
            // Another card's document is never replaced nor borrowed: the new one may take a
            // free name instead.
            if (const std::optional<QString> owner = otherCardNaming(name)) {
                const QString free = AttachedDocuments::freeName(name);
                if (!Messages::ask(this,
                        QStringLiteral("Il documento %1 è già allegato alla scheda di %2. "
                                       "Salvare il nuovo documento con il nome %3?")
                            .arg(name, *owner, free)))
                    return;
                // Refusing the free name returns above with the slot unchanged; accepting copies
                // again under that name, still without overwriting.
                name = free;
                outcome = copy(AttachedDocuments::Existing::Keep);
            } else if (Messages::ask(this, overwriteQuestion())) {
                // No keeps the folder's document, which the slot then names. Sì keeps the new
                // one aside: the old stays in the folder until the card is saved.
                const BusyCursor busy;
                // Copied here means only that the replacement was kept aside; it reaches the card
                // only through btnApplicaClick.
                outcome = m_pending.keep(chosen, name) ? Outcome::Copied : Outcome::Failed;
            }
        }
    } catch (const ArchiveError &failure) {
        // The documents on a server that cannot be reached: its own message, not the
        // folder's about disk space and write rights.
        Messages::error(this, Messages::archiveFailureText(failure));
        return;
    }
    // Every other outcome, including a NameTaken left by answering No, puts the name into the
    // slot.
    if (outcome == Outcome::Failed) {
        Messages::error(this, copyFailedText());
        return;
    }
    // The name reaches the editor's holders only on Applica e chiudi.
    TextEntry::setWholeText(txtFile(slot), name);
}

std::optional<QString> TfrmAllegaCartella::otherCardNaming(const QString &name) const
{
    try {
        // The position of the card on screen is passed along, or none without an editor.
        return AttachedDocuments::otherCardNaming(
            name, m_editor ? m_editor->records().position() : std::nullopt);
    } catch (const ArchiveError &) {
        // An unreadable registry names no owner: the plain overwrite question still asks.
        return std::nullopt;
    }
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    const QString name = TextField::trimmed(txtFile(slot)->text());
    // A document kept on the server is fetched first: this may take a moment.
    QString path;
    {
        const BusyCursor busy;
        // An empty path means there is no document to open under that name.
        path = AttachedDocuments::openablePath(name);
    }
    if (!path.isEmpty()) {
        TMisc::Open(u'"' + path + u'"');
        return;
    }
    // A name that would lead out of the folder names no document of it.
    if (!name.isEmpty())
        TMisc::reportFailure(QUrl::fromLocalFile(AttachedDocuments::folderPath() + u'/' + name),
            TMisc::Failure::Missing);
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // The document stays in the folder: another card may name it too.
    txtFile(slot)->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    // A name of only blanks trims to empty and keeps Apri disabled.
    btnApri(slot)->setEnabled(!TextField::trimmed(txtFile(slot)->text()).isEmpty());
}

// Writes all three slots, changed or not, and moves m_pending to the card's view, so the
// replacements answered Sì leave this dialog only here; without an editor nothing is written but
// the dialog still accepts.
void TfrmAllegaCartella::btnApplicaClick()
{
    if (m_editor) {
        for (int slot = 0; slot < Slots; ++slot) {
            m_editor->setHolderText(fileHolder(slot), TextField::trimmed(txtFile(slot)->text()));
            m_editor->setHolderText(descHolder(slot), TextField::trimmed(txtDesc(slot)->text()));
        }
        m_editor->form().view().keepAside(std::move(m_pending));
    }
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    reject();
}
