#include "TfrmCalendario.h"

#include "DateKeys.h"
#include "TfrmFogli_Servizio.h"

#include "ui/Formats.h"
#include "ui/GradientWidget.h"
#include "ui/TypeAhead.h"
#include "ui/WindowName.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QDate FirstDay(1900, 1, 1);
const QDate LastDay(9999, 12, 31);

} // namespace

TfrmCalendario::TfrmCalendario(TfrmFogli_Servizio *editor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_editor(editor)
    , m_today(QDate::currentDate())
{
    WindowName::nameAfterClass(this);
    setWindowTitle(QStringLiteral(" Importazione data"));

    // Steel blue at the bottom, white at the top.
    auto *background = new GradientWidget(Colours::White, Colours::SteelBlue, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    auto *caption = new QLabel(QStringLiteral("Importare una data:"), background);
    caption->setObjectName(QStringLiteral("lblImporta"));
    caption->setStyleSheet(QStringLiteral("font: bold 10pt 'Verdana'; color: #1C3E7A;"));

    m_calAppuntamenti = new QCalendarWidget(background);
    m_calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    m_calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    m_calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calAppuntamenti->setGridVisible(true);
    // Four-digit years only, as the box writes them.
    m_calAppuntamenti->setDateRange(FirstDay, LastDay);
    m_calAppuntamenti->setSelectedDate(m_today);
    // Typing goes to the picker's line, never to the calendar's own date editor.
    m_calAppuntamenti->setDateEditEnabled(false);
    // Some styles draw the month menu's arrow over the end of the month's name; give the
    // arrow a place of its own beside the name.
    if (auto *month
        = m_calAppuntamenti->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))) {
        month->setStyleSheet(
            QStringLiteral("QToolButton { padding-right: 16px; }"
                           "QToolButton::menu-indicator { subcontrol-origin: padding;"
                           " subcontrol-position: center right; right: 2px; }"));
    }

    m_lblDigitata = new QLabel(background);
    m_lblDigitata->setObjectName(QStringLiteral("lblDigitata"));
    m_lblDigitata->setMinimumHeight(20);

    m_lblMemory = new QLabel(background);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    m_btnAnnulla = new QPushButton(QStringLiteral("Annulla"), background);
    m_btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_btnImportaData = new QPushButton(QStringLiteral("Importa"), background);
    m_btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    m_btnImportaData->setDefault(true);
    for (QPushButton *button : {m_btnAnnulla, m_btnImportaData})
        button->setMinimumSize(110, 30);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAnnulla);
    buttons->addStretch(1);
    buttons->addWidget(m_btnImportaData);

    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    column->addWidget(caption);
    column->addWidget(m_calAppuntamenti);
    column->addWidget(m_lblDigitata);
    column->addLayout(buttons);

    connect(m_btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    // A double click on a day picks it, as people expect of a calendar.
    connect(
        m_calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);

    // A click on a day, even the highlighted one, or a move of the highlight by the
    // calendar's own keys: what was typed no longer counts.
    connect(m_calAppuntamenti, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_moving)
            setTyped(QString());
    });
    connect(m_calAppuntamenti, &QCalendarWidget::clicked, this, [this] { setTyped(QString()); });

    // The days grid is where the keys arrive; a filter installed after the calendar's own
    // runs before it. The buttons take the typing too, so a date can be typed wherever the
    // focus is.
    m_calAppuntamenti->installEventFilter(this);
    for (QAbstractItemView *days : m_calAppuntamenti->findChildren<QAbstractItemView *>())
        days->installEventFilter(this);
    for (QPushButton *button : {m_btnAnnulla, m_btnImportaData})
        button->installEventFilter(this);

    // The keys typed right after the one that opened the picker are part of the date.
    new TypeAhead(this);

    showTyped(false);
    setFixedSize(sizeHint().expandedTo(QSize(340, 300)));
    m_calAppuntamenti->setFocus(Qt::OtherFocusReason);
}

void TfrmCalendario::typeAhead(const QString &typed)
{
    for (QChar ch : typed) {
        if (!DateKeys::dateCharacter(QString(ch), Qt::NoModifier).isNull()
            && m_typed.size() < DateKeys::MaxTyped)
            setTyped(m_typed + ch);
    }
}

void TfrmCalendario::keysTypedAhead(const QList<TypeAhead::Key> &keys)
{
    if (keys.isEmpty())
        return;
    m_early += keys;
    // Pressed from the picker's own event loop: an Enter among them closes it as usual.
    QMetaObject::invokeMethod(this, &TfrmCalendario::catchUp, Qt::QueuedConnection);
}

void TfrmCalendario::catchUp()
{
    const QList<TypeAhead::Key> keys = std::exchange(m_early, {});
    for (const TypeAhead::Key &typed : keys) {
        if (!isVisible())
            return;
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != this)
            target = focusWidget() ? focusWidget() : m_calAppuntamenti;
        QKeyEvent press(QEvent::KeyPress, typed.key, typed.modifiers, typed.text);
        QCoreApplication::sendEvent(target, &press);
    }
}

void TfrmCalendario::setToday(const QDate &today)
{
    m_today = today;
    m_moving = true;
    m_calAppuntamenti->setSelectedDate(today);
    m_calAppuntamenti->setCurrentPage(today.year(), today.month());
    m_moving = false;
    setTyped(m_typed);
}

bool TfrmCalendario::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Keys typed before the picker showed go first.
    if (!m_early.isEmpty())
        catchUp();
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (qobject_cast<QPushButton *>(watched)) {
        // A button keeps its own keys (Space, Enter); it only lends the typing.
        using Action = DateKeys::PickerAction;
        const Action action = DateKeys::pickerActionFor(key.key(), key.modifiers(), key.text());
        if (action != Action::Type && action != Action::Erase)
            return false;
    }
    return keyPressed(key);
}

bool TfrmCalendario::keyPressed(const QKeyEvent &key)
{
    using Action = DateKeys::PickerAction;
    switch (DateKeys::pickerActionFor(key.key(), key.modifiers(), key.text())) {
    case Action::Type:
        if (m_typed.size() < DateKeys::MaxTyped)
            setTyped(m_typed + key.text());
        return true;
    case Action::Erase:
        setTyped(m_typed.chopped(m_typed.isEmpty() ? 0 : 1));
        return true;
    case Action::Move:
        setTyped(QString());
        return false;
    case Action::Import:
        btnImportaDataClick();
        return true;
    case Action::Leave:
        return false;
    case Action::Drop:
        return true;
    }
    return true;
}

void TfrmCalendario::setTyped(const QString &typed)
{
    m_typed = typed;
    const DateKeys::TypedDate reading = DateKeys::readTyped(m_typed, m_today);
    if (reading.state == DateKeys::TypedDate::State::Valid) {
        m_moving = true;
        m_calAppuntamenti->setSelectedDate(reading.date);
        m_calAppuntamenti->setCurrentPage(reading.date.year(), reading.date.month());
        m_moving = false;
    }
    showTyped(false);
}

void TfrmCalendario::showTyped(bool withReason)
{
    if (m_typed.isEmpty()) {
        m_lblDigitata->setStyleSheet(QStringLiteral("font: 9pt 'Verdana'; color: #606060;"));
        m_lblDigitata->setText(QStringLiteral("Digitare la data (gg/mm/aaaa) o sceglierla."));
        return;
    }
    const DateKeys::TypedDate reading = DateKeys::readTyped(m_typed, m_today);
    const QString why = withReason ? DateKeys::whyNot(reading.state) : QString();
    m_lblDigitata->setStyleSheet(why.isEmpty()
            ? QStringLiteral("font: bold 9pt 'Verdana'; color: #1C3E7A;")
            : QStringLiteral("font: bold 9pt 'Verdana'; color: #C00000;"));
    QString line = QStringLiteral("Data digitata: ") + m_typed;
    if (!why.isEmpty())
        line += QStringLiteral(" (") + why + u')';
    m_lblDigitata->setText(line);
}

void TfrmCalendario::setTag(const QString &tag)
{
    m_lblMemory->setText(tag);
}

void TfrmCalendario::btnImportaDataClick()
{
    // A typed text that is no date imports nothing: the highlighted day is not what the
    // user typed.
    const DateKeys::TypedDate reading = DateKeys::readTyped(m_typed, m_today);
    using State = DateKeys::TypedDate::State;
    if (reading.state != State::Empty && reading.state != State::Valid) {
        showTyped(true);
        return;
    }
    QLineEdit *box = m_editor ? m_editor->dateBox(m_lblMemory->text()) : nullptr;
    const QDate day = m_calAppuntamenti->selectedDate();
    if (!box || !day.isValid() || day < FirstDay || day > LastDay)
        return;
    box->setText(Formats::date(day));
    accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}
