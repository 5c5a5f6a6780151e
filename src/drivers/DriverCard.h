#pragma once

#include "storage/records/TRecConducente.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The 26 entry boxes of the driver card, in record order (which is also the Enter order).
namespace DriverBoxes {

inline constexpr int Count = 26;

enum Index : int {
    txtConducente,
    txtPatenti,
    txtRecapito,
    txtVia,
    txtCap,
    txtCitta,
    txtProv,
    txtCompensi,
    txtTelCasa,
    txtTelUff,
    txtTelCel,
    txtFax,
    txtEmail,
    txtCodFisc,
    txtCarta,
    txtScadeCarta,
    txtPartitaIva,
    txtIban,
    txtVeicolo,
    txtMarca,
    txtModello,
    txtColore,
    txtAlimentazione,
    txtTarga,
    txtProgramma,
    txtNote,
};

} // namespace DriverBoxes

// The six invisible attachment holders: the names and descriptions of up to three files.
namespace DriverHolders {

inline constexpr int Count = 6;

enum Index : int {
    lblFile01,
    lblFile02,
    lblFile03,
    lblDesc01,
    lblDesc02,
    lblDesc03,
};

} // namespace DriverHolders

// The card as the editor's controls hold it: the text of every box and attachment holder
// and the two check boxes.
struct DriverCard
{
    std::array<QString, DriverBoxes::Count> boxes;
    std::array<QString, DriverHolders::Count> holders;
    bool ferie = false;
    bool trasferte = false;
};

// A box that Salva refuses to leave empty, and the warning it shows.
struct RequiredBox
{
    DriverBoxes::Index box;
    QString warning;
};

namespace DriverCardMapping {

// The control names, as the windows' object names carry them.
QString boxName(DriverBoxes::Index box);
QString holderName(DriverHolders::Index holder);
// All of them, in record order.
QStringList boxNames();
QStringList holderNames();

// The record Salva writes: every text trimmed, the flags as "Sì" / "No". Cutting to the
// capacity is left to the record's encoding.
TRecConducente recordFromCard(const DriverCard &card);

// Puts a stored record on `card`. A flag that reads neither "Sì" nor "No" leaves its check
// box as the card had it.
void showOnCard(const TRecConducente &record, DriverCard &card);

// Salva's required boxes, in the order they are checked.
const QList<RequiredBox> &requiredBoxes();
// The first required box that is empty once trimmed; none when the card can be saved.
std::optional<RequiredBox> firstMissing(const DriverCard &card);

} // namespace DriverCardMapping
