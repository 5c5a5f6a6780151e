#pragma once

#include "output/TfrmExport.h"

// The whole sheet archive in a grid, exported to "Velmora.xls".
class TfrmExpFogli final : public TfrmExport
{
    Q_OBJECT

public:
    explicit TfrmExpFogli(QWidget *parent);
};
