#pragma once

#include "desktop/CompanionDialog.h"

// The information window: what the program is and where to ask for help.
class TfrmInfo final : public CompanionDialog
{
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget *parent = nullptr);

    void lnkWebClick();
};
