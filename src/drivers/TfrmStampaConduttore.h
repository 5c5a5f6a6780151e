#pragma once

#include "DriverCard.h"

#include "report/PrintWindow.h"

// Prints the driver card shown in the driver editor, saved or not, after confirmation.
class TfrmStampaConduttore final : public PrintWindow
{
    Q_OBJECT

public:
    // `card` holds the editor's boxes as they stand.
    TfrmStampaConduttore(const DriverCard &card, QWidget *editor);

    void btnStampaClick() override;

    static QString failure();

private:
    DriverCard m_card;
};
