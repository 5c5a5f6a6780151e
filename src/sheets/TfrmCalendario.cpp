#include "TfrmCalendario.h"

#include "DateBoxKeys.h"
#include "TfrmFogli_Servizio.h"

#include "storage/Formats.h"
#include "ui/GradientWidget.h"
#include "ui/WindowName.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QDate FirstDay(1900, 1, 1);
const QDate LastDay(9999, 12, 31);

} // namespace

TfrmCalendario::TfrmCalendario(TfrmFogli_Servizio *editor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_editor(editor)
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
    m_calAppuntamenti->setSelectedDate(QDate::currentDate());
    DateBoxKeys::calendarKeysOnly(m_calAppuntamenti);
    // Some styles draw the month menu's arrow over the end of the month's name; give the
    // arrow a place of its own beside the name.
    if (auto *month = m_calAppuntamenti->findChild<QToolButton *>(
            QStringLiteral("qt_calendar_monthbutton"))) {
        month->setStyleSheet(QStringLiteral(
            "QToolButton { padding-right: 16px; }"
            "QToolButton::menu-indicator { subcontrol-origin: padding;"
            " subcontrol-position: center right; right: 2px; }"));
    }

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
    column->addLayout(buttons);

    connect(m_btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
    // A double click on a day picks it, as people expect of a calendar.
    connect(
        m_calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);

    setFixedSize(sizeHint().expandedTo(QSize(340, 300)));
    // The keys after the one that opened the picker move the highlighted day.
    m_calAppuntamenti->setFocus(Qt::OtherFocusReason);
}

void TfrmCalendario::setTag(const QString &tag)
{
    m_lblMemory->setText(tag);
}

void TfrmCalendario::btnImportaDataClick()
{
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
