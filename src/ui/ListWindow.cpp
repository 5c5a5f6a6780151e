/*
 * A fixed-size dialog with a gradient background and a centred ResultsPanel. A chosen line passes
 * through handOver before the dialog accepts, and the close button calls btnChiudiClick. Each
 * non-spontaneous show re-centres the window and calls FormShow, and done() first clears the list
 * through FormClose. A hidden label holds a marker text.
 */
#include "ListWindow.h"

#include "ui/GradientWidget.h"
#include "ui/Placement.h"
#include "ui/ResultList.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

ListWindow::ListWindow(const QString &objectName, const QString &caption,
    const ResultsPanel::Setup &results, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Placement::fixedWithoutButtons(this, Size.width(), Size.height(), Placement::Kind::Dialog);

    m_background = new GradientWidget(Colours::SteelBlue, Colours::White, this);
    m_background->setGeometry(QRect(QPoint(0, 0), Size));
    m_results = new ResultsPanel(results, m_background);
    m_results->setGeometry(panelPlace());

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();

    connect(m_results, &ResultsPanel::lineChosen, this, &ListWindow::lstRecordsDblClick);
    connect(m_results->closeButton(), &QPushButton::clicked, this, &ListWindow::btnChiudiClick);
}

QRect ListWindow::panelPlace()
{
    const QSize panel = ResultsPanel::Size;
    return QRect(
        QPoint((Size.width() - panel.width()) / 2, (Size.height() - panel.height()) / 2), panel);
}

QString ListWindow::marker() const
{
    return m_lblMemory->text();
}

void ListWindow::setMarker(const QString &tag)
{
    m_lblMemory->setText(tag);
}

void ListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring from minimised, comes from the window system and skips
    // re-centring.
    if (event->spontaneous())
        return;
    Placement::centreOnScreen(this);
    FormShow();
}

void ListWindow::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void ListWindow::FormClose()
{
    m_results->list()->clear();
}

void ListWindow::lstRecordsDblClick()
{
    const QString line = m_results->list()->selectedLine();
    // With no row selected the dialog accepts at once; with one selected, handOver returning false
    // keeps it open.
    if (m_results->list()->selectedRow() >= 0 && !handOver(line))
        return;
    accept();
}
