#pragma once

#include "ui/SearchWindow.h"

class TfrmFogli_Servizio;

// Finds service sheets by up to ten partial keys and shows the double-clicked one in the
// sheet editor. The list keeps archive order.
class TfrmTrovaFogli final : public SearchWindow
{
    Q_OBJECT

public:
    // The tag the sheet editor opens the search with.
    static constexpr const char *SheetEditorTag = "fogli_servizio";

    explicit TfrmTrovaFogli(TfrmFogli_Servizio *editor);

protected:
    bool handOver(const QString &line) override;

private:
    TfrmFogli_Servizio *m_editor;
};
