#pragma once

#include "SheetRecordMapping.h"

#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The editor's 995 x 692 content: command bar, banner, the 18 boxes with their captions
// and headings, the driver's and LOGO pictures and the status strip.
class SheetPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize Size {995, 692};

    explicit SheetPanel(QWidget *parent);

    QLineEdit *box(int index) const { return m_boxes[index]; }
    QLabel *positionDisplay() const { return m_lblPosizione; }
    QPushButton *focusParking() const { return m_btnFocus; }
    QLabel *strip() const { return m_panInfo; }
    // Surfaces whose bare area empties the strip (the panel itself included).
    QList<QWidget *> backgrounds() const { return m_backgrounds; }

    SheetTexts texts() const;
    void setTexts(const SheetTexts &texts);

signals:
    // A key that picks a date was pressed in the date box with this tag.
    void datePickerRequested(const QString &tag);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildGroups();
    void buildBoxes();
    void buildPictures();
    void buildStrip();
    QWidget *addHeading(const QString &name, const QString &words, const QRect &where);

    std::array<QLineEdit *, SheetBoxes::Count> m_boxes {};
    QLabel *m_lblPosizione = nullptr;
    QPushButton *m_btnFocus = nullptr;
    QLabel *m_panInfo = nullptr;
    QList<QWidget *> m_backgrounds;
};
