#pragma once

#include "ui/TypeAhead.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QKeyEvent;
class QLabel;
class QPushButton;
class TfrmFogli_Servizio;

// The date picker: the user picks a day, or types it, and it goes into the sheet editor's
// date box named by the tag in the hidden `lblMemory`.
class TfrmCalendario final : public QDialog
{
    Q_OBJECT

public:
    TfrmCalendario(TfrmFogli_Servizio *editor, QWidget *parent);

    // "prenotazione", "annullamento" or "partenza"; set before showing.
    void setTag(const QString &tag);
    // The date characters typed before the picker opened (the key that opened it).
    void typeAhead(const QString &typed);
    // Keys typed after that one, before the picker could show: pressed here, in order, as
    // soon as the picker runs, ahead of any key typed later.
    void keysTypedAhead(const QList<TypeAhead::Key> &keys);
    // The day a date typed without its year is reckoned from, and the day highlighted at
    // first: today unless given.
    void setToday(const QDate &today);
    // What has been typed so far, as typed.
    QString typed() const { return m_typed; }

    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(const QKeyEvent &key);
    void catchUp();
    void setTyped(const QString &typed);
    // The line under the calendar: what was typed, and why it is no date once Importa
    // has been asked for one.
    void showTyped(bool withReason);

    TfrmFogli_Servizio *m_editor;
    QString m_typed;
    QDate m_today;
    QList<TypeAhead::Key> m_early;
    bool m_moving = false; // the picker itself moves the highlight
    QLabel *m_lblDigitata;
    QLabel *m_lblMemory;
    QCalendarWidget *m_calAppuntamenti;
    QPushButton *m_btnAnnulla;
    QPushButton *m_btnImportaData;
};
