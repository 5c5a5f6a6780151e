#pragma once

#include <QListView>
#include <QStringList>

class ResultListModel;

// The result list of the search and summary windows: one fixed-width line per record in
// Courier New, any number of lines. A view over a model, so a hundred thousand lines open
// at once; lines scroll sideways and the widest one always stands whole.
class ResultList final : public QListView
{
    Q_OBJECT

public:
    explicit ResultList(QWidget *parent = nullptr);

    void setLines(QStringList lines);
    const QStringList &lines() const;
    int count() const { return int(lines().size()); }
    void clear();

    // -1 when no line is selected.
    int selectedRow() const;
    void selectRow(int row);
    QString selectedLine() const;

signals:
    // Any double click inside the list, on a line or on the blank below the lines (the
    // selection stays as it was there), or Enter in it: the window picks the selected line,
    // if any.
    void chosen();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ResultListModel *m_model;
};
