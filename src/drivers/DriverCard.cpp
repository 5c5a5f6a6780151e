#include "DriverCard.h"

#include "storage/TextField.h"

namespace DriverCardMapping {
namespace {

template<typename Index> struct Link
{
    Index control;
    const char *name;
    QString TRecConducente::*field;
};

using T = TRecConducente;
using B = DriverBoxes::Index;
using H = DriverHolders::Index;

constexpr std::array<Link<B>, DriverBoxes::Count> Boxes = {{
    {DriverBoxes::txtConducente, "txtConducente", &T::Conducente},
    {DriverBoxes::txtPatenti, "txtPatenti", &T::Patenti},
    {DriverBoxes::txtRecapito, "txtRecapito", &T::Recapito},
    {DriverBoxes::txtVia, "txtVia", &T::Via},
    {DriverBoxes::txtCap, "txtCap", &T::Cap},
    {DriverBoxes::txtCitta, "txtCitta", &T::Citta},
    {DriverBoxes::txtProv, "txtProv", &T::Prov},
    {DriverBoxes::txtCompensi, "txtCompensi", &T::Compensi},
    {DriverBoxes::txtTelCasa, "txtTelCasa", &T::TelCasa},
    {DriverBoxes::txtTelUff, "txtTelUff", &T::TelUff},
    {DriverBoxes::txtTelCel, "txtTelCel", &T::TelCel},
    {DriverBoxes::txtFax, "txtFax", &T::Fax},
    {DriverBoxes::txtEmail, "txtEmail", &T::Email},
    {DriverBoxes::txtCodFisc, "txtCodFisc", &T::CodFisc},
    {DriverBoxes::txtCarta, "txtCarta", &T::Carta},
    {DriverBoxes::txtScadeCarta, "txtScadeCarta", &T::ScadeCarta},
    {DriverBoxes::txtPartitaIva, "txtPartitaIva", &T::PartitaIva},
    {DriverBoxes::txtIban, "txtIban", &T::Iban},
    {DriverBoxes::txtVeicolo, "txtVeicolo", &T::Veicolo},
    {DriverBoxes::txtMarca, "txtMarca", &T::Marca},
    {DriverBoxes::txtModello, "txtModello", &T::Modello},
    {DriverBoxes::txtColore, "txtColore", &T::Colore},
    {DriverBoxes::txtAlimentazione, "txtAlimentazione", &T::Alimentazione},
    {DriverBoxes::txtTarga, "txtTarga", &T::Targa},
    {DriverBoxes::txtProgramma, "txtProgramma", &T::Programma},
    {DriverBoxes::txtNote, "txtNote", &T::Note},
}};

constexpr std::array<Link<H>, DriverHolders::Count> Holders = {{
    {DriverHolders::lblFile01, "lblFile01", &T::File01},
    {DriverHolders::lblFile02, "lblFile02", &T::File02},
    {DriverHolders::lblFile03, "lblFile03", &T::File03},
    {DriverHolders::lblDesc01, "lblDesc01", &T::Desc01},
    {DriverHolders::lblDesc02, "lblDesc02", &T::Desc02},
    {DriverHolders::lblDesc03, "lblDesc03", &T::Desc03},
}};

// Each table lists its controls in index order, so a control's entry is at its index.
template<typename Index, std::size_t N>
constexpr bool inIndexOrder(const std::array<Link<Index>, N> &links)
{
    for (std::size_t i = 0; i < N; ++i)
        if (links[i].control != static_cast<Index>(i))
            return false;
    return true;
}
static_assert(inIndexOrder(Boxes) && inIndexOrder(Holders));

template<typename Id, std::size_t N> QStringList namesOf(const std::array<Link<Id>, N> &table)
{
    QStringList names;
    for (const auto &link : table)
        names.append(QString::fromLatin1(link.name));
    return names;
}

void applyFlag(const QString &stored, bool &checked)
{
    switch (readFlag(stored)) {
    case FlagReading::Set:
        checked = true;
        break;
    case FlagReading::Clear:
        checked = false;
        break;
    case FlagReading::Neither:
        break;
    }
}

} // namespace

QString boxName(DriverBoxes::Index box)
{
    return QString::fromLatin1(Boxes[box].name);
}

QString holderName(DriverHolders::Index holder)
{
    return QString::fromLatin1(Holders[holder].name);
}

QStringList boxNames()
{
    return namesOf(Boxes);
}

QStringList holderNames()
{
    return namesOf(Holders);
}

TRecConducente recordFromCard(const DriverCard &card)
{
    TRecConducente record;
    for (const auto &link : Boxes)
        record.*(link.field) = TextField::trimmed(card.boxes[link.control]);
    for (const auto &link : Holders)
        record.*(link.field) = TextField::trimmed(card.holders[link.control]);
    record.Ferie = flagText(card.ferie);
    record.Trasferte = flagText(card.trasferte);
    return record;
}

void showOnCard(const TRecConducente &record, DriverCard &card)
{
    for (const auto &link : Boxes)
        card.boxes[link.control] = TextField::trimmed(record.*(link.field));
    for (const auto &link : Holders)
        card.holders[link.control] = TextField::trimmed(record.*(link.field));
    applyFlag(TextField::trimmed(record.Ferie), card.ferie);
    applyFlag(TextField::trimmed(record.Trasferte), card.trasferte);
}

const QList<RequiredBox> &requiredBoxes()
{
    using namespace DriverBoxes;
    static const QString prefix
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    static const QList<RequiredBox> boxes = {
        {txtConducente, prefix + QStringLiteral("il nome del conducente.")},
        {txtTelCel, prefix + QStringLiteral("il numero di cellulare del conducente.")},
        {txtMarca, prefix + QStringLiteral("la marca del veicolo abbinato al conducente.")},
        {txtModello, prefix + QStringLiteral("il modello del veicolo abbinato al conducente.")},
        {txtTarga, prefix + QStringLiteral("la targa del veicolo abbinato al conducente.")},
    };
    return boxes;
}

std::optional<RequiredBox> firstMissing(const DriverCard &card)
{
    for (const RequiredBox &required : requiredBoxes())
        if (TextField::trimmed(card.boxes[required.box]).isEmpty())
            return required;
    return std::nullopt;
}

} // namespace DriverCardMapping
