// The search criteria on any stored card: a card matches exactly when the text of every
// criterion occurs in its field as the editor shows the field, A-Z matched in either case.
#include "FuzzSupport.h"

#include "storage/records/RecordFilter.h"
#include "storage/records/TRecConducente.h"

#include <array>
#include <vector>

namespace {

using Field = QString TRecConducente::*;

constexpr std::array<Field, 34> Fields = {
    &TRecConducente::Conducente,
    &TRecConducente::Patenti,
    &TRecConducente::Recapito,
    &TRecConducente::Via,
    &TRecConducente::Cap,
    &TRecConducente::Citta,
    &TRecConducente::Prov,
    &TRecConducente::Compensi,
    &TRecConducente::TelCasa,
    &TRecConducente::TelUff,
    &TRecConducente::TelCel,
    &TRecConducente::Fax,
    &TRecConducente::Email,
    &TRecConducente::CodFisc,
    &TRecConducente::Carta,
    &TRecConducente::ScadeCarta,
    &TRecConducente::PartitaIva,
    &TRecConducente::Iban,
    &TRecConducente::Veicolo,
    &TRecConducente::Marca,
    &TRecConducente::Modello,
    &TRecConducente::Colore,
    &TRecConducente::Alimentazione,
    &TRecConducente::Targa,
    &TRecConducente::Programma,
    &TRecConducente::Note,
    &TRecConducente::Ferie,
    &TRecConducente::Trasferte,
    &TRecConducente::File01,
    &TRecConducente::File02,
    &TRecConducente::File03,
    &TRecConducente::Desc01,
    &TRecConducente::Desc02,
    &TRecConducente::Desc03,
};

QString lowered(QString text)
{
    for (QChar &ch : text)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + (u'a' - u'A'));
    return text;
}

struct Criterion
{
    Field field;
    QString key;
};

} // namespace

// Up to four criteria first, each a field byte (its high bit: the text is UTF-8 rather
// than Latin-1), a length byte and the text; the rest is the stored card.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray input = fuzzBytes(data, size);
    RecordFilter filter;
    std::vector<Criterion> criteria;
    while (input.size() >= 2 && criteria.size() < 4) {
        const auto fieldByte = quint8(input[0]);
        const int length = quint8(input[1]) % 32;
        const QByteArray text = input.mid(2, length);
        input.remove(0, 2 + text.size());
        const QString key
            = (fieldByte & 0x80) ? QString::fromUtf8(text) : QString::fromLatin1(text);
        const Field field = Fields[(fieldByte & 0x7F) % Fields.size()];
        filter.add(TRecConducente::slot(field), key);
        if (RecordFilter::isCriterion(key))
            criteria.push_back({field, key});
    }
    FUZZ_ASSERT(filter.count() == int(criteria.size()));

    QByteArray record = input.left(TRecConducente::Size);
    record.append(QByteArray(TRecConducente::Size - record.size(), '\0'));
    const TRecConducente card = TRecConducente::decode(record);
    bool expected = true;
    for (const Criterion &criterion : criteria)
        expected = expected && lowered(card.*criterion.field).contains(lowered(criterion.key));
    FUZZ_ASSERT(filter.matches(record.constData()) == expected);
    return 0;
}
