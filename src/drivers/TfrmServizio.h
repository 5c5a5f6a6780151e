#pragma once

#include "TfrmRiepilogo.h"

// Lists the drivers in service (not on holiday).
class TfrmServizio final : public TfrmRiepilogo
{
    Q_OBJECT

public:
    explicit TfrmServizio(TfrmAnagrafica *editor);
};
