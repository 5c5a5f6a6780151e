/*
 * Sets up the list of drivers in service: the shared summary window with its banner, car-keys
 * icon, print title and InService kind.
 */
#include "TfrmServizio.h"

#include "ui/ListPictures.h"

namespace {
QString lastFindKey;
} // namespace

TfrmServizio::TfrmServizio(TfrmAnagrafica *editor)
    : TfrmRiepilogo(
        {QStringLiteral("TfrmServizio"), QStringLiteral(" Riepilogo conducenti in servizio"),
            QStringLiteral("CONDUTTORI IN SERVIZIO"), ListPictures::handWithCarKeys,
            QStringLiteral("Riepilogo conducenti in servizio"), DriverSummary::Kind::InService,
            &lastFindKey},
        editor)
{
}
