#include "TfrmTrovaFogli.h"

#include "SheetSearch.h"
#include "TfrmFogli_Servizio.h"

#include "report/ListPrintout.h"
#include "ui/ListPictures.h"

namespace {

// One find key for the class, whatever instance is open.
QString lastFindKey;

QList<SearchWindow::CriteriaBox> criteria()
{
    // Two columns in Enter order left to right and top to bottom: five rows of keys, then
    // the period on its own row.
    QList<SheetSearch::CriteriaBox> table = SheetSearch::criteriaBoxes();
    table += SheetSearch::periodBoxes();
    QList<SearchWindow::CriteriaBox> boxes;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const int x = i % 2 == 0 ? 144 : 488;
        const int y = 141 + int(i / 2) * 58;
        boxes.append({QString::fromLatin1(table[i].name), QString::fromUtf8(table[i].label),
            QRect(x, y, 320, 22)});
    }
    return boxes;
}

} // namespace

TfrmTrovaFogli::TfrmTrovaFogli(TfrmFogli_Servizio *editor)
    : SearchWindow(
        {QStringLiteral("TfrmTrovaFogli"), QStringLiteral(" Trova Fogli di Servizio in archivio"),
            criteria(),
            {QStringLiteral("RISULTATI DI RICERCA"), ListPictures::magnifier,
                QStringLiteral("Riepilogo Fogli di Servizio in archivio"),
                ListPrintout::printer(SheetSearch::lastColumn()), ResultsPanel::CountLabel::Shown,
                &lastFindKey, ResultsPanel::FindBox::Plain},
            QStringLiteral("riepilogo"),
            [](const QStringList &texts) { return SheetSearch::search(texts); }},
        editor)
    , m_editor(editor)
{
    setMarker(QString::fromLatin1(SheetEditorTag));
}

bool TfrmTrovaFogli::handOver(const QString &line)
{
    if (!m_editor || marker() != QLatin1StringView(SheetEditorTag))
        return true;
    if (const auto pick = SheetSearch::sheetWithLine(line))
        return m_editor->ShowRecord(pick->record, pick->position);
    return true;
}
