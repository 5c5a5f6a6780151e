#pragma once

#include "SheetRecordMapping.h"
#include "SheetRecordView.h"

#include "ui/CommandRow.h"

#include <QList>
#include <QWidget>

#include <array>

class HintStrip;
class QLabel;
class QLineEdit;
class QPushButton;
class SheetCommandBar;

// The editor's 995 x 692 content: command bar, banner, the 18 boxes with their captions
// and headings, the driver's picture and the status strip. The command table puts the
// commands on it.
class SheetPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize Size {995, 692};

    explicit SheetPanel(QWidget *parent);

    // The sheet as the record commands see it; it lives as long as the panel's boxes.
    SheetRecordView &view() { return m_view; }
    const SheetRecordView &view() const { return m_view; }

    QLineEdit *box(int index) const { return m_boxes[index]; }
    QLabel *positionDisplay() const { return m_lblPosizione; }
    QPushButton *focusParking() const { return m_btnFocus; }
    QLabel *strip() const { return m_panInfo; }
    // Shows the commands' hints in the strip; the panel's bare surfaces empty it.
    HintStrip *hints() const { return m_hints; }

    // Where commands go, in the order of commandAreas(): the bar's groups left to right
    // (records, preview, print, the arrows, numbering and export, help and exit), then the
    // panel itself.
    enum class Area { Records, Preview, Print, Arrows, Numbering, Leave, Panel };
    QList<CommandArea> commandAreas();
    // Puts the position display in the bar, right after the command `picture`.
    void showPositionAfter(QWidget *picture);

    SheetTexts texts() const;
    void setTexts(const SheetTexts &texts);

signals:
    // A key that picks a date was pressed in the date box with this tag, or the box was
    // clicked; `typed` is the date character the key typed, if any.
    void datePickerRequested(const QString &tag, const QString &typed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildGroups();
    void buildBoxes();
    void buildPictures();
    void buildStrip();
    QWidget *addHeading(const QString &name, const QString &words, const QRect &where);

    SheetRecordView m_view {this};
    std::array<QLineEdit *, SheetBoxes::Count> m_boxes {};
    SheetCommandBar *m_commandBar = nullptr;
    QLabel *m_lblPosizione = nullptr;
    QPushButton *m_btnFocus = nullptr;
    QLabel *m_panInfo = nullptr;
    HintStrip *m_hints = nullptr;
    QList<QWidget *> m_backgrounds;
};
