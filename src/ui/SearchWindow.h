#pragma once

#include "ui/ListWindow.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The two search windows: a criteria panel of up to ten boxes over the results panel. Cerca
// searches once and shows the results; to search again the window is opened again.
class SearchWindow : public ListWindow
{
    Q_OBJECT

public:
    struct CriteriaBox
    {
        QString name;
        QString label;
        QRect place; // in the panel
    };

    struct Setup
    {
        QString objectName;
        QString caption;
        QList<CriteriaBox> boxes; // in Enter order
        ResultsPanel::Setup results;
        // "Il presente <countWord> contiene N schede."
        QString countWord;
        // The lines for the boxes' texts, in box order; throws ArchiveError.
        std::function<QStringList(const QStringList &boxTexts)> search;
    };

    QLineEdit *criteriaBox(const QString &name) const;
    QLabel *waitLabel() const { return m_lblAttendere; }

    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick() { reject(); }

protected:
    SearchWindow(const Setup &setup, QWidget *parent);

    void FormShow() override;
    void FormClose() override;

private:
    void buildCriteria(const QList<CriteriaBox> &boxes);

    QString m_countWord;
    std::function<QStringList(const QStringList &)> m_search;
    QWidget *m_panAvvio = nullptr;
    QList<QLineEdit *> m_boxes;
    QPushButton *m_btnAnnulla = nullptr;
    QPushButton *m_btnCerca = nullptr;
    QLabel *m_lblAttendere = nullptr;
};
