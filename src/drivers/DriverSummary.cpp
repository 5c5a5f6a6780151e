#include "DriverSummary.h"

#include "DriverSearch.h"
#include "ui/ResultLines.h"

namespace DriverSummary {
namespace {

using R = TRecConducente;

QString buildHolidayLine(const QString &conducente, const QString &telCel, const QString &marca,
    const QString &modello, const QString &targa, const QString &programma)
{
    using ResultLines::padded;
    QString text;
    text.reserve(98 + programma.size());
    text += padded(conducente, 26);
    text += QStringLiteral("  Cel. ") + padded(telCel, 14);
    text += QStringLiteral("  ") + padded(QString(marca + QLatin1Char(' ') + modello), 26);
    text += QStringLiteral("  Targa: ") + padded(targa, 12);
    text += QStringLiteral("  ") + programma;
    return text;
}

QString holidayLine(const char *stored)
{
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot telCel = R::slot(&R::TelCel);
    static const TextField::Slot marca = R::slot(&R::Marca);
    static const TextField::Slot modello = R::slot(&R::Modello);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot programma = R::slot(&R::Programma);
    using TextField::take;
    return buildHolidayLine(take(stored, conducente), take(stored, telCel), take(stored, marca),
        take(stored, modello), take(stored, targa), take(stored, programma));
}

} // namespace

bool listed(Kind kind, const char *stored)
{
    static const TextField::Slot ferie = R::slot(&R::Ferie);
    static const TextField::Slot trasferte = R::slot(&R::Trasferte);
    switch (kind) {
    case Kind::InService:
        return readFlag(TextField::take(stored, ferie)) == FlagReading::Clear;
    case Kind::OnHoliday:
        return readFlag(TextField::take(stored, ferie)) == FlagReading::Set;
    case Kind::Trips:
        return readFlag(TextField::take(stored, trasferte)) == FlagReading::Set;
    }
    return false;
}

QString holidayLine(const TRecConducente &driver)
{
    const auto t = [](const QString &field) { return TextField::trimmed(field); };
    return buildHolidayLine(t(driver.Conducente), t(driver.TelCel), t(driver.Marca),
        t(driver.Modello), t(driver.Targa), t(driver.Programma));
}

QString line(Kind kind, const char *stored)
{
    return kind == Kind::Trips ? DriverSearch::line(stored) : holidayLine(stored);
}

void build(Kind kind, QStringList &lines)
{
    try {
        ArchiveSearch::collectLines<R>(
            lines, [kind](const char *stored) { return listed(kind, stored); },
            [kind](const char *stored) { return line(kind, stored); });
    } catch (const ArchiveError &) {
        ResultLines::sortForList(lines);
        throw;
    }
    ResultLines::sortForList(lines);
}

std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(Kind kind, const QString &picked)
{
    return ArchiveSearch::lastWithLine<R>(
        picked, [kind](const char *stored) { return line(kind, stored); });
}

} // namespace DriverSummary
