/*
 * Sets up the list of drivers on holiday: the shared summary window with its banner, palm-tree
 * icon, print title and OnHoliday kind.
 */
#include "TfrmFerie.h"

#include "ui/ListPictures.h"

namespace {
QString lastFindKey;
} // namespace

TfrmFerie::TfrmFerie(TfrmAnagrafica *editor)
    : TfrmRiepilogo({QStringLiteral("TfrmFerie"), QStringLiteral(" Riepilogo conducenti in ferie"),
                        QStringLiteral("CONDUTTORI IN FERIE"), ListPictures::palmTrees,
                        QStringLiteral("Riepilogo conducenti in ferie"),
                        DriverSummary::Kind::OnHoliday, &lastFindKey},
        editor)
{
}
