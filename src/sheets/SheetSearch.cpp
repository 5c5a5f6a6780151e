#include "SheetSearch.h"

#include "storage/RecordFilter.h"
#include "ui/ResultLines.h"

namespace SheetSearch {
namespace {

using R = TRecFoglio;

QString buildLine(const QString &numero, const QString &data, const QString &conducente,
    const QString &targa, const QString &arrivo, const QString &committente)
{
    using ResultLines::padded;
    QString text;
    text.reserve(125 + committente.size());
    text += QStringLiteral("Foglio n. ") + padded(numero, 10);
    text += QStringLiteral("  Data: ") + padded(data, 10);
    text += QStringLiteral("  Autista: ") + padded(conducente, 26);
    text += QStringLiteral("  Targa: ") + padded(targa, 10);
    text += QStringLiteral("  Arrivo: ") + padded(arrivo, 10);
    text += QStringLiteral("  Cliente: ") + committente;
    return text;
}

} // namespace

const QList<CriteriaBox> &criteriaBoxes()
{
    static const QList<CriteriaBox> table = {
        {"txtNumero", "N. progressivo:", &R::Numero},
        {"txtPrenotazione", "Data emissione (gg/mm/aaaa):", &R::DataEmissione},
        {"txtAnnullamento", "Data partenza (gg/mm/aaaa):", &R::DataPartenza},
        {"txtPartenza", "Data arrivo (gg/mm/aaaa):", &R::DataArrivo},
        {"txtConducente", "Nome conducente:", &R::Conducente},
        {"txtCodFisc", "Codice fiscale:", &R::CodFisc},
        {"txtID", "Tipo veicolo:", &R::TipoVeicolo},
        {"txtTarga", "Targa veicolo:", &R::Targa},
        {"txtCommittente", "Dati fruitore del servizio:", &R::Committente},
        {"txtContratto", "Destinazione:", &R::Destinazione},
    };
    return table;
}

QString line(const TRecFoglio &sheet)
{
    const auto t = [](const QString &field) { return TextField::trimmed(field); };
    return buildLine(t(sheet.Numero), t(sheet.DataEmissione), t(sheet.Conducente), t(sheet.Targa),
        t(sheet.DataArrivo), t(sheet.Committente));
}

QString line(const char *stored)
{
    static const TextField::Slot numero = R::slot(&R::Numero);
    static const TextField::Slot data = R::slot(&R::DataEmissione);
    static const TextField::Slot conducente = R::slot(&R::Conducente);
    static const TextField::Slot targa = R::slot(&R::Targa);
    static const TextField::Slot arrivo = R::slot(&R::DataArrivo);
    static const TextField::Slot committente = R::slot(&R::Committente);
    using TextField::take;
    return buildLine(take(stored, numero), take(stored, data), take(stored, conducente),
        take(stored, targa), take(stored, arrivo), take(stored, committente));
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
    return lines;
}

std::optional<ArchiveSearch::Pick<TRecFoglio>> sheetWithLine(const QString &picked)
{
    return ArchiveSearch::lastWithLine<R>(picked, [](const char *stored) { return line(stored); });
}

} // namespace SheetSearch
