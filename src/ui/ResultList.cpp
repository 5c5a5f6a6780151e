#include "ResultList.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

// Every line takes the same size, so the view never asks for more than one size hint.
class ResultListModel final : public QAbstractListModel
{
public:
    explicit ResultListModel(QObject *parent)
        : QAbstractListModel(parent)
    {
    }

    void setLines(QStringList lines, const QFontMetrics &metrics)
    {
        beginResetModel();
        m_lines = std::move(lines);
        qsizetype widest = 0;
        for (const QString &line : std::as_const(m_lines))
            widest = std::max(widest, line.size());
        // At least 1600 wide, as the list was designed; wider when a line needs it, so a
        // long customer text stands whole at the end of its line.
        const int width = metrics.horizontalAdvance(QString(widest, QLatin1Char('M'))) + 8;
        m_itemSize = QSize(std::max(1600, width), metrics.height() + 2);
        endResetModel();
    }

    const QStringList &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_lines[index.row()];
        case Qt::SizeHintRole:
            return m_itemSize;
        default:
            return {};
        }
    }

private:
    QStringList m_lines;
    QSize m_itemSize;
};

ResultList::ResultList(QWidget *parent)
    : QListView(parent)
    , m_model(new ResultListModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);

    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
}

void ResultList::setLines(QStringList lines)
{
    m_model->setLines(std::move(lines), fontMetrics());
    // The first line is the one highlighted: Enter picks it and Down goes to the second.
    selectRow(0);
}

const QStringList &ResultList::lines() const
{
    return m_model->lines();
}

void ResultList::clear()
{
    setLines({});
}

void ResultList::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit chosen();
}

void ResultList::keyPressEvent(QKeyEvent *event)
{
    // The view would pass Enter on to the window, whose default button is not the pick.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // The line the view shows as current is the one meant, selected or not.
        if (selectedRow() < 0 && currentIndex().isValid())
            selectRow(currentIndex().row());
        emit chosen();
        return;
    }
    QListView::keyPressEvent(event);
}

int ResultList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ResultList::selectRow(int row)
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString ResultList::selectedLine() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : lines()[row];
}
