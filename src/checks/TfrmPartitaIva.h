#pragma once

#include "TfrmCheck.h"

// Tells whether a VAT number is well formed and names the office that issued it.
class TfrmPartitaIva final : public TfrmCheck
{
    Q_OBJECT

public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);

    QLineEdit *txtPartitaIva() const { return box(); }
};
