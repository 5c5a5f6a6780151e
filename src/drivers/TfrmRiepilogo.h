#pragma once

#include "DriverSummary.h"

#include "ui/ListWindow.h"

class TfrmAnagrafica;

// The design of the three availability lists: built when shown, Trova and Stampa on the
// list, and a double click shows the driver in the driver editor. The lists differ only in
// their settings.
class TfrmRiepilogo : public ListWindow
{
    Q_OBJECT

protected:
    struct Setup
    {
        QString objectName;
        QString caption;
        QString bannerWords;
        CommandPicture::Painter bannerIcon;
        QString printTitle;
        DriverSummary::Kind kind;
        QString *lastFindKey;
    };

    TfrmRiepilogo(const Setup &setup, TfrmAnagrafica *editor);

    void FormShow() override;
    bool handOver(const QString &line) override;

private:
    DriverSummary::Kind m_kind;
    TfrmAnagrafica *m_editor;
};
