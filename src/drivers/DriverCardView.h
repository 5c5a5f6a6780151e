#pragma once

#include "DriverCard.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

// The controls that show one driver card: the 26 boxes, the two check boxes, the six
// invisible attachment holders and the position display that ties the card to the archive.
class DriverCardView final
{
public:
    DriverCardView() = default;

    void addBox(QWidget *box);
    void addHolder(QLabel *holder);
    void setFlags(QCheckBox *ferie, QCheckBox *trasferte);
    void setPositionDisplay(QLabel *display);

    DriverCard card() const;
    // Writes every text and both flags of `card` into the controls.
    void setCard(const DriverCard &card);

    // Fills the card from a stored record and shows its position; no file, focus or message.
    void showRecord(const TRecConducente &record, qint64 position);

    // Empties the boxes, the province's list selection, the flags and the holders.
    void blank();
    void clearHolders();

    QString positionText() const;
    void setPositionText(const QString &text);
    void setPosition(qint64 position);

    QWidget *box(const QString &name) const { return m_boxes.value(name); }
    QLabel *holder(const QString &name) const { return m_holders.value(name); }
    void focusBox(const QString &name) const;

private:
    static QString textOf(const QWidget *box);
    static void setTextOf(QWidget *box, const QString &text);

    QHash<QString, QWidget *> m_boxes;
    QHash<QString, QLabel *> m_holders;
    QCheckBox *m_ferie = nullptr;
    QCheckBox *m_trasferte = nullptr;
    QLabel *m_position = nullptr;
};
