#include "SheetRecordMapping.h"

#include "storage/TextField.h"

namespace SheetRecord {

TRecFoglio fromTexts(const SheetTexts &texts)
{
    TRecFoglio record;
    for (int i = 0; i < SheetBoxes::Count; ++i) {
        const SheetBox &box = SheetBoxes::table()[i];
        record.*(box.field) = TextField::trimmed(texts[i]).left(box.capacity());
    }
    return record;
}

SheetTexts toTexts(const TRecFoglio &record)
{
    SheetTexts texts;
    for (int i = 0; i < SheetBoxes::Count; ++i)
        texts[i] = TextField::trimmed(record.*(SheetBoxes::table()[i].field));
    return texts;
}

std::optional<MissingField> firstMissing(const SheetTexts &texts)
{
    using namespace SheetBoxes;
    static const QString prefix
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    static const std::array<MissingField, 6> required = {{
        {txtNumero, prefix + "il numero progressivo del Foglio di Servizio NCC."},
        {txtPrenotazione, prefix + "la data di emissione del Foglio di Servizio NCC."},
        {txtTipo, prefix + "i dati del Vettore NCC."},
        {txtConducente, prefix + "il nome del conducente."},
        {txtTarga,
            prefix
                + QStringLiteral("la targa del veicolo utilizzato per "
                                 "l\u2019espletamento del servizio NCC.")},
        {txtCommittente, prefix + "i dati del fruitore del servizio NCC."},
    }};
    for (const MissingField &field : required)
        if (TextField::trimmed(texts[field.box]).isEmpty())
            return field;
    return std::nullopt;
}

} // namespace SheetRecord
