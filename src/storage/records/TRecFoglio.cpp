#include "storage/records/TRecFoglio.h"

#include "storage/records/RecordLayout.h"

namespace {

using Spec = FieldSpec<TRecFoglio>;

// File order; the capacities are the on-disk layout and must never change.
constexpr std::array<Spec, 18> Fields = {{
    {&TRecFoglio::Numero, 20},
    {&TRecFoglio::DataEmissione, 10},
    {&TRecFoglio::VettoreRigo1, 250},
    {&TRecFoglio::VettoreRigo2, 250},
    {&TRecFoglio::Conducente, 250},
    {&TRecFoglio::CodFisc, 16},
    {&TRecFoglio::TipoVeicolo, 50},
    {&TRecFoglio::Targa, 12},
    {&TRecFoglio::Committente, 250},
    {&TRecFoglio::DataPartenza, 10},
    {&TRecFoglio::LuogoPartenza, 250},
    {&TRecFoglio::KmPartenza, 50},
    {&TRecFoglio::DataArrivo, 10},
    {&TRecFoglio::LuogoArrivo, 250},
    {&TRecFoglio::KmArrivo, 50},
    {&TRecFoglio::Destinazione, 250},
    {&TRecFoglio::OrarioInizio, 250},
    {&TRecFoglio::OrarioFine, 250},
}};

static_assert(recordSize(Fields) == TRecFoglio::Size);

} // namespace

QByteArray TRecFoglio::encode() const
{
    return encodeRecord(*this, Fields);
}

TRecFoglio TRecFoglio::decode(QByteArrayView bytes)
{
    return decodeRecord(bytes, Fields);
}

bool TRecFoglio::isWellFormed(QByteArrayView bytes)
{
    return lengthsFit(bytes, Fields);
}

TextField::Slot TRecFoglio::slot(QString TRecFoglio::*field)
{
    const TextField::Slot found = fieldSlot(Fields, field);
    Q_ASSERT(found.offset >= 0);
    return found;
}
