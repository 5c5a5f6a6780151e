#pragma once

#include "desktop/CompanionDialog.h"

// The credits window: who made the program, and its web site.
class TfrmSplash final : public CompanionDialog
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    void lnkWebClick();

    // The words of the credits picture, one line each.
    static QStringList creditLines();
};
