#pragma once

#include "TfrmCheck.h"

// Tells whether a payment card number is well formed and names the card family.
class TfrmCarta final : public TfrmCheck
{
    Q_OBJECT

public:
    explicit TfrmCarta(QWidget *parent = nullptr);

    QLineEdit *txtNumero() const { return box(); }
};
