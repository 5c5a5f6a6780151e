#pragma once

#include "ui/CommandPicture.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class ResultList;

// The list half of the search and summary windows: banner, find box with Trova, the result
// list, the double-click hint, Chiudi, an optional count label and Stampa. Trova finds in
// the list; Stampa prints it under the window's title.
class ResultsPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize Size {833, 529};

    enum class CountLabel { Shown, None };
    enum class FindBox { Highlighted, Plain };

    // Prints the listed lines under the title. The window that builds the panel gives it
    // (the list printout of the report engine, which the shared window parts do not know).
    using Printer
        = std::function<void(QWidget *parent, const QString &title, const QStringList &lines)>;

    struct Setup
    {
        QString bannerWords;
        CommandPicture::Painter bannerIcon;
        QString printTitle;
        Printer print;
        CountLabel countLabel;
        // The window class's last find key, kept by the class and shared by its instances.
        QString *lastFindKey;
        // The sheet search's find box is a little wider and shows no focus rectangle.
        FindBox findBox = FindBox::Highlighted;
    };

    ResultsPanel(const Setup &setup, QWidget *parent);

    ResultList *list() const { return m_lstRecords; }
    QLineEdit *findBox() const { return m_txtTrova; }
    QLabel *countLabel() const { return m_lblTrovate; }
    QPushButton *closeButton() const { return m_btnChiudi; }

    // The state every showing starts from: no last find key, no find text.
    void startShowing();

    void btnTrovaClick();
    void btnStampaClick();

signals:
    // The list was double-clicked or Enter pressed in it: the window hands the selected
    // line's record over.
    void lineChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFindRow(FindBox findBox);
    void buildBottomRow();

    QString m_printTitle;
    Printer m_print;
    QString *m_lastFindKey;
    QLineEdit *m_txtTrova = nullptr;
    QPushButton *m_btnTrova = nullptr;
    ResultList *m_lstRecords = nullptr;
    QPushButton *m_btnChiudi = nullptr;
    QLabel *m_lblTrovate = nullptr;
    QPushButton *m_btnStampa = nullptr;
};
