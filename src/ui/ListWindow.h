#pragma once

#include "ui/ResultsPanel.h"

#include <QDialog>

class QLabel;

// The frame of the search and summary windows: 862 x 560, fixed, no title-bar buttons,
// centred on the screen over a steel-blue-to-white gradient, holding the results panel.
// A double click on a line hands its record over and closes the window.
class ListWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize Size {862, 560};

    ResultsPanel *results() const { return m_results; }
    // The hidden tag label: what the opener asked this window for.
    QString marker() const;

    void btnTrovaClick() { m_results->btnTrovaClick(); }
    void btnStampaClick() { m_results->btnStampaClick(); }
    void btnChiudiClick() { reject(); }
    void lstRecordsDblClick();

    void done(int result) override;

protected:
    ListWindow(const QString &objectName, const QString &caption,
        const ResultsPanel::Setup &results, QWidget *parent);

    QWidget *background() const { return m_background; }
    // Where the 833 x 529 panels stand in the window.
    static QRect panelPlace();
    void setMarker(const QString &tag);

    void showEvent(QShowEvent *event) override;
    virtual void FormShow() = 0;
    // Empties the list; windows add their own.
    virtual void FormClose();
    // Gives the picked line's record to the opener; failures end quietly. False when the
    // opener keeps what it shows (the user chose to stay with unsaved changes): the list
    // then stays open.
    virtual bool handOver(const QString &line) = 0;

private:
    QWidget *m_background;
    ResultsPanel *m_results;
    QLabel *m_lblMemory;
};
