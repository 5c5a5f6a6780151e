#pragma once

#include "storage/TRecConducente.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The card as the editor's controls hold it: the text of every box and attachment holder,
// by control name, and the two check boxes.
struct DriverCard
{
    QHash<QString, QString> texts;
    bool ferie = false;
    bool trasferte = false;

    QString text(const QString &control) const { return texts.value(control); }
};

namespace DriverCardMapping {

// The 26 boxes from `txtConducente` to `txtNote`, in record order.
QStringList boxNames();
// The six invisible holders `lblFile01` ... `lblDesc03`, in record order.
QStringList holderNames();

// The record Salva writes: every text trimmed, the flags as "Sì" / "No". Cutting to the
// capacity is left to the record's encoding.
TRecConducente recordFromCard(const DriverCard &card);

// Puts a stored record on `card`. A flag that reads neither "Sì" nor "No" leaves its check
// box as the card had it.
void showOnCard(const TRecConducente &record, DriverCard &card);

} // namespace DriverCardMapping
