#include "storage/records/TRecConducente.h"

#include "storage/records/RecordLayout.h"

namespace {

using Spec = FieldSpec<TRecConducente>;

// File order; the capacities are the on-disk layout and must never change. The three
// file names come before the three descriptions, not in pairs.
constexpr std::array<Spec, 34> Fields = {{
    {&TRecConducente::Conducente, 50},
    {&TRecConducente::Patenti, 50},
    {&TRecConducente::Recapito, 50},
    {&TRecConducente::Via, 120},
    {&TRecConducente::Cap, 12},
    {&TRecConducente::Citta, 50},
    {&TRecConducente::Prov, 2},
    {&TRecConducente::Compensi, 250},
    {&TRecConducente::TelCasa, 30},
    {&TRecConducente::TelUff, 30},
    {&TRecConducente::TelCel, 30},
    {&TRecConducente::Fax, 50},
    {&TRecConducente::Email, 50},
    {&TRecConducente::CodFisc, 16},
    {&TRecConducente::Carta, 30},
    {&TRecConducente::ScadeCarta, 30},
    {&TRecConducente::PartitaIva, 11},
    {&TRecConducente::Iban, 27},
    {&TRecConducente::Veicolo, 50},
    {&TRecConducente::Marca, 50},
    {&TRecConducente::Modello, 50},
    {&TRecConducente::Colore, 50},
    {&TRecConducente::Alimentazione, 50},
    {&TRecConducente::Targa, 30},
    {&TRecConducente::Programma, 250},
    {&TRecConducente::Note, 250},
    {&TRecConducente::Ferie, 2},
    {&TRecConducente::Trasferte, 2},
    {&TRecConducente::File01, 250},
    {&TRecConducente::File02, 250},
    {&TRecConducente::File03, 250},
    {&TRecConducente::Desc01, 250},
    {&TRecConducente::Desc02, 250},
    {&TRecConducente::Desc03, 250},
}};

static_assert(recordSize(Fields) == TRecConducente::Size);

} // namespace

FlagReading readFlag(const QString &text)
{
    if (text == QStringLiteral("Sì"))
        return FlagReading::Set;
    if (text == QStringLiteral("No"))
        return FlagReading::Clear;
    return FlagReading::Neither;
}

QString flagText(bool set)
{
    return set ? QStringLiteral("Sì") : QStringLiteral("No");
}

QByteArray TRecConducente::encode() const
{
    return encodeRecord(*this, Fields);
}

TRecConducente TRecConducente::decode(QByteArrayView bytes)
{
    return decodeRecord(bytes, Fields);
}

bool TRecConducente::isWellFormed(QByteArrayView bytes)
{
    return lengthsFit(bytes, Fields);
}

TextField::Slot TRecConducente::slot(QString TRecConducente::*field)
{
    const TextField::Slot found = fieldSlot(Fields, field);
    Q_ASSERT(found.offset >= 0);
    return found;
}
