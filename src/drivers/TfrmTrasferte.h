#pragma once

#include "TfrmRiepilogo.h"

// Lists the drivers willing to take long trips, on holiday or not.
class TfrmTrasferte final : public TfrmRiepilogo
{
    Q_OBJECT

public:
    explicit TfrmTrasferte(TfrmAnagrafica *editor);
};
