#pragma once

#include "ExportColumns.h"

#include <QDialog>

struct HelpTopic;
class ExportTableModel;
class HintStrip;
class QLabel;
class QTableView;

// What the two export windows share: the heading band with the export, help and exit
// commands, the read-only grid of the whole archive and the status strip. A window is one
// `Setup`: its name, caption, help topic and export layout.
class TfrmExport : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        QString objectName;
        QString caption;
        HelpTopic (*helpTopic)();
        ExportLayout (*layout)();
    };

    QTableView *grid() const { return m_grdRecords; }
    // Null until the window has been shown.
    const ExportTableModel *model() const { return m_model; }

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    TfrmExport(const Setup &setup, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    void buildHeading();
    void buildGrid();
    void buildStatus();
    void FormShow();
    void reportUnreadArchive();

    Setup m_setup;
    ExportLayout m_layout;
    QWidget *m_surface;
    QTableView *m_grdRecords = nullptr;
    ExportTableModel *m_model = nullptr;
    // Only rows read to the archive's end may replace the last export.
    bool m_archiveRead = false;
    // What the user is told about the archive that could not be read.
    QString m_readFailure;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
};
