#include "DriverSearch.h"

#include "storage/RecordFilter.h"
#include "ui/ResultLines.h"

namespace DriverSearch {
namespace {

using R = TRecConducente;

QString buildLine(const QString &conducente, const QString &telCel, const QString &marca,
    const QString &modello, const QString &targa, const QString &note)
{
    using ResultLines::padded;
    QString text;
    text.reserve(108 + note.size());
    text += padded(conducente, 30);
    text += QStringLiteral("  Cel. ") + padded(telCel, 14);
    text += QStringLiteral("  ") + padded(QString(marca + QLatin1Char(' ') + modello), 30);
    text += QStringLiteral("  Targa: ") + padded(targa, 12);
    text += QStringLiteral("  Note: ") + note;
    return text;
}

} // namespace

const QList<CriteriaBox> &criteriaBoxes()
{
    static const QList<CriteriaBox> table = {
        {"txtConducente", "Cognome e nome:", &R::Conducente},
        {"txtCodFisc", "Codice fiscale:", &R::CodFisc},
        {"txtPatenti", "Patenti di guida:", &R::Patenti},
        {"txtCitta", "Città:", &R::Citta},
        {"txtVeicolo", "Tipo veicolo assegnato:", &R::Veicolo},
        {"txtTarga", "Targa:", &R::Targa},
        {"txtMarca", "Marca:", &R::Marca},
        {"txtModello", "Modello:", &R::Modello},
        {"txtProgramma", "Programma ferie:", &R::Programma},
        {"txtNote", "Note:", &R::Note},
    };
    return table;
}

QString line(const TRecConducente &driver)
{
    const auto t = [](const QString &field) { return TextField::trimmed(field); };
    return buildLine(t(driver.Conducente), t(driver.TelCel), t(driver.Marca), t(driver.Modello),
        t(driver.Targa), t(driver.Note));
}

QString line(const char *stored)
{
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot telCel = R::slot(&R::TelCel);
    static const TextField::Slot marca = R::slot(&R::Marca);
    static const TextField::Slot modello = R::slot(&R::Modello);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot note = R::slot(&R::Note);
    using TextField::take;
    return buildLine(take(stored, conducente), take(stored, telCel), take(stored, marca),
        take(stored, modello), take(stored, targa), take(stored, note));
}

QStringList search(const QStringList &boxTexts)
{
    RecordFilter filter;
    const QList<CriteriaBox> &boxes = criteriaBoxes();
    for (qsizetype i = 0; i < boxes.size() && i < boxTexts.size(); ++i)
        filter.add(R::slot(boxes[i].field), boxTexts[i]);
    QStringList lines;
    ArchiveSearch::collectLines<R>(
        lines, [&](const char *stored) { return filter.matches(stored); },
        [](const char *stored) { return line(stored); });
    ResultLines::sortForList(lines);
    return lines;
}

std::optional<ArchiveSearch::Pick<TRecConducente>> driverWithLine(const QString &picked)
{
    return ArchiveSearch::lastWithLine<R>(picked, [](const char *stored) { return line(stored); });
}

} // namespace DriverSearch
