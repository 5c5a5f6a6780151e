#pragma once

#include "TfrmCheck.h"

// Tells whether a fiscal code's check letter is right.
class TfrmCodFisc final : public TfrmCheck
{
    Q_OBJECT

public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);

    QLineEdit *txtCodFisc() const { return box(); }
};
