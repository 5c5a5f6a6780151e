#pragma once

#include "ui/SearchWindow.h"

class DriverPickTarget;
class TfrmAnagrafica;

// Finds driver cards by up to ten partial keys. Opened from the driver editor it shows the
// double-clicked card there; opened for another window (the sheet editor) it hands the
// driver to that window.
class TfrmTrovaAnagrafica final : public SearchWindow
{
    Q_OBJECT

public:
    static constexpr const char *RegistryTag = "anagrafica";
    static constexpr const char *ImportTag = "fogli";

    explicit TfrmTrovaAnagrafica(TfrmAnagrafica *registry);
    TfrmTrovaAnagrafica(QWidget *opener, DriverPickTarget *target);

    // Opens the search modally over `opener` for `target`: the sheet editor's driver picker.
    static void pickFor(QWidget *opener, DriverPickTarget &target);

protected:
    bool handOver(const QString &line) override;

private:
    TfrmTrovaAnagrafica(QWidget *opener, const char *tag);

    TfrmAnagrafica *m_registry = nullptr;
    DriverPickTarget *m_target = nullptr;
};
