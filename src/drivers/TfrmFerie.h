#pragma once

#include "TfrmRiepilogo.h"

// Lists the drivers on holiday.
class TfrmFerie final : public TfrmRiepilogo
{
    Q_OBJECT

public:
    explicit TfrmFerie(TfrmAnagrafica *editor);
};
