/*
 * Sets up the list of drivers available for long trips: the shared summary window with its banner,
 * road icon, print title and the Trips kind.
 */
#include "TfrmTrasferte.h"

#include "ui/ListPictures.h"

namespace {
QString lastFindKey;
} // namespace

TfrmTrasferte::TfrmTrasferte(TfrmAnagrafica *editor)
    : TfrmRiepilogo(
        {QStringLiteral("TfrmTrasferte"),
            QStringLiteral(" Riepilogo conducenti disponibili per trasferte"),
            QStringLiteral("CONDUTTORI DISPONIBILI PER TRASFERTE"), ListPictures::windingRoad,
            QStringLiteral("Riepilogo conducenti disponibili per trasferte"),
            DriverSummary::Kind::Trips, &lastFindKey},
        editor)
{
}
