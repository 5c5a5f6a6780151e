#pragma once

#include "ui/SearchWindow.h"

class TfrmAnagrafica;
class TfrmFogli_Servizio;

// Finds driver cards by up to ten partial keys. Opened from the driver editor it shows the
// double-clicked card there; opened from the sheet editor it copies the driver into the
// sheet being written.
class TfrmTrovaAnagrafica final : public SearchWindow
{
    Q_OBJECT

public:
    static constexpr const char *RegistryTag = "anagrafica";
    static constexpr const char *ImportTag = "fogli";

    explicit TfrmTrovaAnagrafica(TfrmAnagrafica *registry);
    explicit TfrmTrovaAnagrafica(TfrmFogli_Servizio *sheet);

protected:
    void handOver(const QString &line) override;

private:
    TfrmTrovaAnagrafica(QWidget *opener, const char *tag);

    TfrmAnagrafica *m_registry = nullptr;
    TfrmFogli_Servizio *m_sheet = nullptr;
};
