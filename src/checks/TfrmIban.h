#pragma once

#include "TfrmCheck.h"

// Tells whether an Italian-length IBAN passes the ISO 13616 check.
class TfrmIban final : public TfrmCheck
{
    Q_OBJECT

public:
    explicit TfrmIban(QWidget *parent = nullptr);

    QLineEdit *txtIban() const { return box(); }
};
