#include "DriverCardView.h"

#include "ProvinceBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void DriverCardView::addBox(QWidget *box)
{
    m_boxes.insert(box->objectName(), box);
}

void DriverCardView::addHolder(QLabel *holder)
{
    m_holders.insert(holder->objectName(), holder);
}

void DriverCardView::setFlags(QCheckBox *ferie, QCheckBox *trasferte)
{
    m_ferie = ferie;
    m_trasferte = trasferte;
}

void DriverCardView::setPositionDisplay(QLabel *display)
{
    m_position = display;
}

QString DriverCardView::textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    return {};
}

void DriverCardView::setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
}

DriverCard DriverCardView::card() const
{
    DriverCard card;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        card.texts.insert(it.key(), textOf(it.value()));
    for (auto it = m_holders.cbegin(); it != m_holders.cend(); ++it)
        card.texts.insert(it.key(), it.value()->text());
    card.ferie = m_ferie->isChecked();
    card.trasferte = m_trasferte->isChecked();
    return card;
}

void DriverCardView::setCard(const DriverCard &card)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        setTextOf(it.value(), card.text(it.key()));
    for (auto it = m_holders.cbegin(); it != m_holders.cend(); ++it)
        it.value()->setText(card.text(it.key()));
    m_ferie->setChecked(card.ferie);
    m_trasferte->setChecked(card.trasferte);
}

void DriverCardView::showRecord(const TRecConducente &record, qint64 position)
{
    DriverCard shown = card();
    DriverCardMapping::showOnCard(record, shown);
    setCard(shown);
    setPosition(position);
}

void DriverCardView::blank()
{
    for (QWidget *box : std::as_const(m_boxes)) {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            ProvinceBox::clear(combo);
        else
            setTextOf(box, QString());
    }
    m_ferie->setChecked(false);
    m_trasferte->setChecked(false);
    clearHolders();
}

void DriverCardView::clearHolders()
{
    for (QLabel *holder : std::as_const(m_holders))
        holder->clear();
}

QString DriverCardView::positionText() const
{
    return m_position->text();
}

void DriverCardView::setPositionText(const QString &text)
{
    m_position->setText(text);
}

void DriverCardView::setPosition(qint64 position)
{
    m_position->setText(QString::number(position));
}

void DriverCardView::focusBox(const QString &name) const
{
    if (QWidget *target = m_boxes.value(name))
        target->setFocus(Qt::OtherFocusReason);
}
