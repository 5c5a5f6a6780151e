#include "TfrmRiepilogo.h"

#include "TfrmAnagrafica.h"

#include "report/ListPrintout.h"
#include "ui/LongWork.h"
#include "ui/ResultList.h"

#include <QLineEdit>

TfrmRiepilogo::TfrmRiepilogo(const Setup &setup, TfrmAnagrafica *editor)
    : ListWindow(setup.objectName, setup.caption,
        {setup.bannerWords, setup.bannerIcon, setup.printTitle,
            ListPrintout::printer(DriverSummary::lastColumn(setup.kind)),
            ResultsPanel::CountLabel::None, setup.lastFindKey},
        editor)
    , m_kind(setup.kind)
    , m_editor(editor)
{
}

void TfrmRiepilogo::FormShow()
{
    results()->startShowing();
    QStringList lines;
    try {
        // Off the window's thread: a large registry on a slow share takes a while to read.
        LongWork::run(this, windowTitle().trimmed(), [&](LongWork::Status &status) {
            status.set(QStringLiteral("Lettura delle schede conducenti…"), 0, 0, false);
            DriverSummary::build(m_kind, lines);
        });
    } catch (const ArchiveError &) {
        // The list ends quietly where the archive failed; what was read stays listed.
    }
    results()->list()->setLines(std::move(lines));
    results()->findBox()->setFocus(Qt::OtherFocusReason);
}

bool TfrmRiepilogo::handOver(const QString &line)
{
    if (!m_editor)
        return true;
    if (const auto pick = DriverSummary::driverWithLine(m_kind, line))
        return m_editor->ShowRecord(pick->record, pick->position);
    return true;
}
