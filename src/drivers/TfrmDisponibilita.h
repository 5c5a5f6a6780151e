#pragma once

#include "desktop/DriverBookings.h"
#include "desktop/RecordOpeners.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ResultList;

// "Disponibilità": who is free on a day. A date, then the drivers available, the drivers
// with a sheet that day and the drivers on holiday; Enter or a double click on a line shows
// the card, or the sheet, in its editor. Built when shown and each time the date changes.
class TfrmDisponibilita final : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize Size {862, 600};

    TfrmDisponibilita(RecordOpeners openers, QWidget *parent);

    QLineEdit *dayBox() const { return m_txtGiorno; }
    ResultList *available() const { return m_lstDisponibili; }
    ResultList *booked() const { return m_lstImpegnati; }
    ResultList *onHoliday() const { return m_lstFerie; }

    // Reads the day in txtGiorno and builds the three lists for it.
    void txtGiornoChanged();
    // Stampa: the three lists one after the other, each under its heading and count.
    void btnStampaClick();
    QString printTitle() const;
    QStringList printedLines() const;
    void btnChiudiClick() { reject(); }
    // Shows the selected line of `list` in its editor and closes the window.
    void lineChosen(ResultList *list);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ResultList *addList(const char *name, const QString &caption, int top);
    void showLists();

    RecordOpeners m_openers;
    DriverBookings::DayLists m_lists;
    QDate m_day;
    QLineEdit *m_txtGiorno;
    QLabel *m_lblGiorno;
    QList<QLabel *> m_captions;
    ResultList *m_lstDisponibili;
    ResultList *m_lstImpegnati;
    ResultList *m_lstFerie;
    QPushButton *m_btnStampa;
    QPushButton *m_btnChiudi;
};
