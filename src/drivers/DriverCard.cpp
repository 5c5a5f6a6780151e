#include "DriverCard.h"

#include "storage/TextField.h"

#include <array>
#include <span>

namespace DriverCardMapping {
namespace {

struct Link
{
    const char *control;
    QString TRecConducente::*field;
};

using T = TRecConducente;

constexpr std::array<Link, 26> Boxes = {{
    {"txtConducente", &T::Conducente},
    {"txtPatenti", &T::Patenti},
    {"txtRecapito", &T::Recapito},
    {"txtVia", &T::Via},
    {"txtCap", &T::Cap},
    {"txtCitta", &T::Citta},
    {"txtProv", &T::Prov},
    {"txtCompensi", &T::Compensi},
    {"txtTelCasa", &T::TelCasa},
    {"txtTelUff", &T::TelUff},
    {"txtTelCel", &T::TelCel},
    {"txtFax", &T::Fax},
    {"txtEmail", &T::Email},
    {"txtCodFisc", &T::CodFisc},
    {"txtCarta", &T::Carta},
    {"txtScadeCarta", &T::ScadeCarta},
    {"txtPartitaIva", &T::PartitaIva},
    {"txtIban", &T::Iban},
    {"txtVeicolo", &T::Veicolo},
    {"txtMarca", &T::Marca},
    {"txtModello", &T::Modello},
    {"txtColore", &T::Colore},
    {"txtAlimentazione", &T::Alimentazione},
    {"txtTarga", &T::Targa},
    {"txtProgramma", &T::Programma},
    {"txtNote", &T::Note},
}};

constexpr std::array<Link, 6> Holders = {{
    {"lblFile01", &T::File01},
    {"lblFile02", &T::File02},
    {"lblFile03", &T::File03},
    {"lblDesc01", &T::Desc01},
    {"lblDesc02", &T::Desc02},
    {"lblDesc03", &T::Desc03},
}};

template<std::size_t N>
QStringList namesOf(const std::array<Link, N> &links)
{
    QStringList names;
    for (const Link &link : links)
        names.append(QString::fromLatin1(link.control));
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
    for (const auto &links : {std::span<const Link>(Boxes), std::span<const Link>(Holders)})
        for (const Link &link : links)
            record.*(link.field) =
                TextField::trimmed(card.text(QString::fromLatin1(link.control)));
    record.Ferie = flagText(card.ferie);
    record.Trasferte = flagText(card.trasferte);
    return record;
}

void showOnCard(const TRecConducente &record, DriverCard &card)
{
    for (const auto &links : {std::span<const Link>(Boxes), std::span<const Link>(Holders)})
        for (const Link &link : links)
            card.texts.insert(QString::fromLatin1(link.control),
                              TextField::trimmed(record.*(link.field)));
    applyFlag(TextField::trimmed(record.Ferie), card.ferie);
    applyFlag(TextField::trimmed(record.Trasferte), card.trasferte);
}

} // namespace DriverCardMapping
