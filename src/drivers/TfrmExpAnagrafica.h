#pragma once

#include "output/TfrmExport.h"

// The whole driver archive in a grid, exported to "Conducenti.xls".
class TfrmExpAnagrafica final : public TfrmExport
{
    Q_OBJECT

public:
    explicit TfrmExpAnagrafica(QWidget *parent);
};
