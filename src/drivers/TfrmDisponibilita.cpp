/*
 * Builds the availability dialog: a day box with its date written out, three captioned ResultLists
 * for available, booked and on-holiday drivers, a hint, and Stampa and Chiudi. txtGiornoChanged
 * reads the day, loads its DriverBookings::DayLists into m_lists and calls showLists, which fills
 * each list and puts its count in the caption. lineChosen and printing both read m_lists, so they
 * follow the day last read. A chosen line is read from its archive and handed to the RecordOpeners
 * given at construction, then the dialog closes.
 */
#include "TfrmDisponibilita.h"

#include "desktop/HolidayPeriods.h"
#include "report/ListPrintout.h"
#include "storage/open/Archives.h"
#include "ui/BusyCursor.h"
#include "ui/Formats.h"
#include "ui/GradientWidget.h"
#include "ui/ListParts.h"
#include "ui/Placement.h"
#include "ui/ResultList.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int ListLeft = 16;
// 862 − 2 × 16 = 830 pixels for every caption and list.
constexpr int ListWidth = TfrmDisponibilita::Size.width() - 2 * ListLeft;
constexpr int CaptionHeight = 20;
constexpr int ListHeight = 130;

QStringList textsOf(const QList<DriverBookings::DayLists::Line> &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const auto &line : lines)
        texts.append(line.text);
    return texts;
}

} // namespace

TfrmDisponibilita::TfrmDisponibilita(RecordOpeners openers, QWidget *parent)
    : QDialog(parent)
    , m_openers(std::move(openers))
{
    setObjectName(QStringLiteral("TfrmDisponibilita"));
    setWindowTitle(QStringLiteral(" Disponibilità"));
    Placement::fixedWithoutButtons(this, Size.width(), Size.height(), Placement::Kind::Dialog);
    auto *background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    background->setGeometry(QRect(QPoint(0, 0), Size));

    auto *caption = ListParts::label(
        QStringLiteral("lblCaptionGiorno"), QStringLiteral("Giorno:"), Qt::black, background);
    caption->setGeometry(ListLeft, 16, 70, 22);
    m_txtGiorno = ListParts::box(QStringLiteral("txtGiorno"), background);
    m_txtGiorno->setGeometry(90, 16, 130, 22);
    m_txtGiorno->setMaxLength(10);
    m_txtGiorno->installEventFilter(this);
    connect(m_txtGiorno, &QLineEdit::editingFinished, this, &TfrmDisponibilita::txtGiornoChanged);
    m_lblGiorno = ListParts::label(QStringLiteral("lblGiorno"), QString(), Qt::black, background);
    m_lblGiorno->setGeometry(236, 16, ListWidth - 220, 22);

    int top = 50;
    // Returns the current top and moves it on by 20 + 130 + 8 = 158, so the lists' captions sit at
    // 50, 208 and 366 and top ends at 524, where the hint goes 4 pixels higher.
    const auto next = [&top] {
        const int at = top;
        top += CaptionHeight + ListHeight + 8;
        return at;
    };
    m_lstDisponibili = addList("lstDisponibili", QStringLiteral("Conducenti disponibili"), next());
    m_lstImpegnati = addList(
        "lstImpegnati", QStringLiteral("Conducenti con un Foglio di Servizio nel giorno"), next());
    m_lstFerie = addList("lstFerie", QStringLiteral("Conducenti in ferie nel giorno"), next());

    auto *hint = ListParts::label(QStringLiteral("lblDoppioClic"),
        QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda o il "
                       "Foglio di Servizio"),
        ListParts::Crimson, background);
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(ListLeft, top - 4, ListWidth, 22);

    m_btnChiudi
        = ListParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), background);
    m_btnChiudi->setGeometry(ListLeft, Size.height() - 42, 150, 30);
    connect(m_btnChiudi, &QPushButton::clicked, this, &TfrmDisponibilita::btnChiudiClick);
    m_btnStampa
        = ListParts::button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), background);
    m_btnStampa->setGeometry(Size.width() - ListLeft - 150, Size.height() - 42, 150, 30);
    connect(m_btnStampa, &QPushButton::clicked, this, &TfrmDisponibilita::btnStampaClick);

    // Tab walks the day, the three lists, Stampa and Chiudi.
    setTabOrder(m_txtGiorno, m_lstDisponibili);
    setTabOrder(m_lstDisponibili, m_lstImpegnati);
    setTabOrder(m_lstImpegnati, m_lstFerie);
    setTabOrder(m_lstFerie, m_btnStampa);
    setTabOrder(m_btnStampa, m_btnChiudi);
}

// Must run after m_txtGiorno exists, since its parent is taken as the background; captions are
// appended in call order, which showLists relies on.
ResultList *TfrmDisponibilita::addList(const char *name, const QString &caption, int top)
{
    QWidget *background = m_txtGiorno->parentWidget();
    // name + 3 skips the "lst" prefix: "lstFerie" gives the label "lblCaptionFerie".
    auto *label = ListParts::label(QStringLiteral("lblCaption%1").arg(QLatin1String(name + 3)),
        caption, Qt::black, background);
    label->setGeometry(ListLeft, top, ListWidth, CaptionHeight);
    m_captions.append(label);
    auto *list = new ResultList(background);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(ListLeft, top + CaptionHeight, ListWidth, ListHeight);
    connect(list, &ResultList::chosen, this, [this, list] { lineChosen(list); });
    return list;
}

// Each show the program asks for puts today's date into the box and reads it.
void TfrmDisponibilita::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    m_txtGiorno->setText(Formats::today());
    txtGiornoChanged();
    m_txtGiorno->setFocus(Qt::OtherFocusReason);
    m_txtGiorno->selectAll();
}

bool TfrmDisponibilita::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the day shows its lists and moves on to the first list.
    if (watched == m_txtGiorno && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtGiornoChanged();
            if (m_day.isValid())
                m_lstDisponibili->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDisponibilita::txtGiornoChanged()
{
    // The day as the clerk writes a holiday day: "19/12/2026", "19/12" (this year), "1/2/27".
    const QList<HolidayPeriods::Period> read = HolidayPeriods::read(m_txtGiorno->text());
    // Only a reading of exactly one period of a single day gives a date; unreadable text, a range
    // or several periods give an invalid QDate.
    const QDate day = read.size() == 1 && read[0].from == read[0].to ? read[0].from : QDate();
    // The same valid day read again keeps the lists and their selection, so Enter followed by
    // editingFinished loads them only once.
    if (day.isValid() && day == m_day)
        return;
    m_day = day;
    // Emptied first, so an invalid day shows empty lists.
    m_lists = {};
    if (!day.isValid()) {
        m_lblGiorno->setText(QStringLiteral("Scrivere il giorno come gg/mm/aaaa."));
    } else {
        // A valid day is written back in the program's date format, whichever short form was
        // typed.
        m_txtGiorno->setText(Formats::date(day));
        m_lblGiorno->setText(
            QLocale(QLocale::Italian).toString(day, QStringLiteral("dddd d MMMM yyyy")));
        try {
            const BusyCursor busy;
            m_lists = DriverBookings::forDay(day);
        } catch (const ArchiveError &) {
            // The lists stay empty where an archive cannot be read, as the other lists do.
            m_lists = {};
        }
    }
    showLists();
}

void TfrmDisponibilita::showLists()
{
    // The three lists, views and m_captions must share one order: available, booked, on holiday.
    const QList<QList<DriverBookings::DayLists::Line> *> lists
        = {&m_lists.available, &m_lists.booked, &m_lists.onHoliday};
    const QList<ResultList *> views = {m_lstDisponibili, m_lstImpegnati, m_lstFerie};
    static const QStringList captions = {QStringLiteral("Conducenti disponibili"),
        QStringLiteral("Conducenti con un Foglio di Servizio nel giorno"),
        QStringLiteral("Conducenti in ferie nel giorno")};
    for (qsizetype i = 0; i < views.size(); ++i) {
        views[i]->setLines(textsOf(*lists[i]));
        views[i]->selectRow(0);
        // Counts appear only for a valid day, as in "Conducenti in ferie nel giorno: 2"; otherwise
        // the bare caption shows.
        m_captions[i]->setText(m_day.isValid()
                ? QStringLiteral("%1: %2").arg(captions[i]).arg(lists[i]->size())
                : captions[i]);
    }
}

void TfrmDisponibilita::lineChosen(ResultList *list)
{
    const int row = list->selectedRow();
    // The view decides which data list the row indexes; any view that is not one of the other two
    // reads the available drivers.
    const QList<DriverBookings::DayLists::Line> &lines = list == m_lstImpegnati
        ? m_lists.booked
        : (list == m_lstFerie ? m_lists.onHoliday : m_lists.available);
    // A row outside the list, such as no selection, does nothing.
    if (row < 0 || row >= lines.size())
        return;
    const qint64 position = lines[row].position;
    bool shown = false;
    try {
        if (list == m_lstImpegnati) {
            SheetArchive archive;
            const TRecFoglio sheet = archive.readAt(position);
            archive.close();
            // Without an opener the dialog just closes; an opener returning false keeps it open.
            shown = !m_openers.showSheet || m_openers.showSheet(this, sheet, position);
        } else {
            DriverArchive archive;
            const TRecConducente card = archive.readAt(position);
            archive.close();
            // Available and on-holiday lines both hold positions in the driver archive; only
            // booked lines point into the sheet archive.
            shown = !m_openers.showDriver || m_openers.showDriver(this, card, position);
        }
    } catch (const ArchiveError &) {
        // As the summaries: a card or sheet that cannot be read closes the window quietly.
        shown = true;
    }
    if (shown)
        accept();
}

// Sections are separated by one blank line and headed with their count: "CONDUCENTI IN FERIE (2)"
// followed by its two lines.
QStringList TfrmDisponibilita::printedLines() const
{
    QStringList lines;
    const auto section
        = [&lines](const QString &heading, const QList<DriverBookings::DayLists::Line> &list) {
              if (!lines.isEmpty())
                  lines.append(QString());
              lines.append(QStringLiteral("%1 (%2)").arg(heading).arg(list.size()));
              lines += textsOf(list);
          };
    section(QStringLiteral("CONDUCENTI DISPONIBILI"), m_lists.available);
    section(QStringLiteral("CONDUCENTI CON UN FOGLIO DI SERVIZIO"), m_lists.booked);
    section(QStringLiteral("CONDUCENTI IN FERIE"), m_lists.onHoliday);
    return lines;
}

QString TfrmDisponibilita::printTitle() const
{
    return QStringLiteral("Disponibilità dei conducenti il %1").arg(Formats::date(m_day));
}

void TfrmDisponibilita::btnStampaClick()
{
    // A day that is no date has nothing to print.
    if (m_day.isValid())
        ListPrintout::print(this, printTitle(), printedLines());
}
