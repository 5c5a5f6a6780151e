/*
 * Converts between the editor's DriverCard and the stored TRecConducente record. The 26 boxes map
 * to fields through the member pointers of the box table, the six attachment holders through the
 * local Link table, and the two check boxes through flagText and readFlag. Every text is trimmed
 * in both directions. The same tables supply the controls' object names and the list of required
 * boxes that Salva checks before saving.
 */
#include "DriverCard.h"

#include "DriverBoxTable.h"

#include "storage/records/TextField.h"

namespace DriverCardMapping {
namespace {

// An invisible holder and the record field it mirrors.
struct Link
{
    // Index of the holder in DriverCard::holders.
    DriverHolders::Index control;
    // The control's object name, as holderName() returns it.
    const char *name;
    // Member pointer into the record, so one loop reads or writes all six fields.
    QString TRecConducente::*field;
};

using T = TRecConducente;
using H = DriverHolders::Index;

// Listed in index order (checked below), so Holders[i] describes holder i.
constexpr std::array<Link, DriverHolders::Count> Holders = {{
    {DriverHolders::lblFile01, "lblFile01", &T::File01},
    {DriverHolders::lblFile02, "lblFile02", &T::File02},
    {DriverHolders::lblFile03, "lblFile03", &T::File03},
    {DriverHolders::lblDesc01, "lblDesc01", &T::Desc01},
    {DriverHolders::lblDesc02, "lblDesc02", &T::Desc02},
    {DriverHolders::lblDesc03, "lblDesc03", &T::Desc03},
}};

// The holders are listed in index order, so a holder's entry is at its index.
constexpr bool holdersInIndexOrder()
{
    // Runs at compile time: one entry out of place fails the static_assert instead of mapping a
    // holder to the wrong field.
    for (std::size_t i = 0; i < Holders.size(); ++i)
        if (Holders[i].control != static_cast<H>(i))
            return false;
    return true;
}
static_assert(holdersInIndexOrder());

// A flag that reads as neither set nor clear leaves `checked` unchanged, so a damaged or unknown
// stored value keeps the state the card already shows.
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
    // Direct lookup by index, which the box table's index order makes correct.
    return QString::fromLatin1(DriverBoxTable::boxes()[box].name);
}

QString holderName(DriverHolders::Index holder)
{
    return QString::fromLatin1(Holders[holder].name);
}

QStringList boxNames()
{
    QStringList names;
    for (const DriverBox &box : DriverBoxTable::boxes())
        names.append(QString::fromLatin1(box.name));
    return names;
}

QStringList holderNames()
{
    QStringList names;
    for (const auto &link : Holders)
        names.append(QString::fromLatin1(link.name));
    return names;
}

TRecConducente recordFromCard(const DriverCard &card)
{
    // Every box and holder field is filled from the card; fields outside the two tables keep the
    // record's default values.
    TRecConducente record;
    for (const DriverBox &box : DriverBoxTable::boxes())
        record.*(box.field) = TextField::trimmed(card.boxes[box.index]);
    for (const auto &link : Holders)
        record.*(link.field) = TextField::trimmed(card.holders[link.control]);
    record.Ferie = flagText(card.ferie);
    record.Trasferte = flagText(card.trasferte);
    return record;
}

void showOnCard(const TRecConducente &record, DriverCard &card)
{
    for (const DriverBox &box : DriverBoxTable::boxes())
        card.boxes[box.index] = TextField::trimmed(record.*(box.field));
    for (const auto &link : Holders)
        card.holders[link.control] = TextField::trimmed(record.*(link.field));
    // Trimmed first, so surrounding blanks in the stored flag do not turn a readable value into
    // Neither.
    applyFlag(TextField::trimmed(record.Ferie), card.ferie);
    applyFlag(TextField::trimmed(record.Trasferte), card.trasferte);
}

const QList<RequiredBox> &requiredBoxes()
{
    // Built once, on the first call, keeping table order; later calls return the same list.
    static const QList<RequiredBox> boxes = [] {
        QList<RequiredBox> required;
        for (const DriverBox &box : DriverBoxTable::boxes())
            if (box.required)
                required.append({DriverBoxes::Index(box.index), requiredWarning(box.required)});
        return required;
    }();
    return boxes;
}

std::optional<RequiredBox> firstMissing(const DriverCard &card)
{
    // Checked in table order, so the first empty box wins: with both the name and the plate empty,
    // the name's warning is returned.
    for (const RequiredBox &required : requiredBoxes())
        if (TextField::trimmed(card.boxes[required.box]).isEmpty())
            return required;
    return std::nullopt;
}

} // namespace DriverCardMapping
