/*
 * Builds the driver search window from the search module's criteria table, results panel and
 * search function. A double click is handed either to the driver editor or to a window picking a
 * driver. The private constructor sets a marker, and the two public ones delegate to it and then
 * fill in the one destination they serve. handOver picks that destination by the marker.
 */
#include "TfrmTrovaAnagrafica.h"

#include "DriverSearch.h"
#include "TfrmAnagrafica.h"

#include "desktop/DriverPick.h"
#include "report/ListPrintout.h"
#include "ui/ListPictures.h"

namespace {

// One find key for the class, whatever instance is open.
QString lastFindKey;

QList<SearchWindow::CriteriaBox> criteria()
{
    // Four rows of two, then the holiday schedule and the notes across both columns.
    QList<SearchWindow::CriteriaBox> boxes;
    const QList<DriverSearch::CriteriaBox> &table = DriverSearch::criteriaBoxes();
    for (qsizetype i = 0; i < table.size(); ++i) {
        // The first eight boxes go two per row, left at x 144 and right at x 488, with rows 62
        // apart. For example, i = 5 is odd and its row is 5 / 2 = 2, giving (488, 133 + 124 =
        // 257). Box 8 spans both columns at y 381 and box 9 at y 438.
        const QRect place = i < 8 ? QRect(i % 2 == 0 ? 144 : 488, 133 + int(i / 2) * 62, 320, 22)
                                  : QRect(144, i == 8 ? 381 : 438, 664, 22);
        boxes.append(
            {QString::fromLatin1(table[i].name), QString::fromUtf8(table[i].label), place});
    }
    return boxes;
}

} // namespace

TfrmTrovaAnagrafica::TfrmTrovaAnagrafica(QWidget *opener, const char *tag)
    : SearchWindow({QStringLiteral("TfrmTrovaAnagrafica"),
                       QStringLiteral(" Trova conducenti in archivio"), criteria(),
                       {QStringLiteral("RISULTATI DI RICERCA"), ListPictures::magnifier,
                           QStringLiteral("Riepilogo conducenti in archivio"),
                           ListPrintout::printer(DriverSearch::lastColumn()),
                           ResultsPanel::CountLabel::Shown, &lastFindKey},
                       QStringLiteral("elenco"), DriverSearch::search},
        opener)
{
    setMarker(QString::fromLatin1(tag));
}

TfrmTrovaAnagrafica::TfrmTrovaAnagrafica(TfrmAnagrafica *registry)
    : TfrmTrovaAnagrafica(registry, RegistryTag)
{
    m_registry = registry;
}

TfrmTrovaAnagrafica::TfrmTrovaAnagrafica(QWidget *opener, DriverPickTarget *target)
    : TfrmTrovaAnagrafica(opener, ImportTag)
{
    m_target = target;
}

void TfrmTrovaAnagrafica::pickFor(QWidget *opener, DriverPickTarget &target)
{
    TfrmTrovaAnagrafica window(opener, &target);
    window.exec();
}

bool TfrmTrovaAnagrafica::handOver(const QString &line)
{
    const auto pick = DriverSearch::driverWithLine(line);
    if (!pick)
        return true;
    // Gives back the editor's ShowRecord answer; every other path, including a line that matches
    // no driver, returns true.
    if (marker() == QLatin1StringView(RegistryTag) && m_registry)
        return m_registry->ShowRecord(pick->record, pick->position);
    if (marker() == QLatin1StringView(ImportTag) && m_target)
        m_target->takeDriver(pick->record);
    return true;
}
