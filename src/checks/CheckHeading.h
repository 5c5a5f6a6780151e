#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// The heading picture of a check window: a blue band with the window's emblem, a green
// tick and the name of the check, all drawn here.
class CheckHeading final : public QWidget
{
    Q_OBJECT

public:
    using Emblem = std::function<void(QPainter &painter, const QRectF &area)>;

    CheckHeading(const QString &text, Emblem emblem, QWidget *parent);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Emblem m_emblem;
};

// The emblems of the four checks, each drawn inside `area`.
namespace CheckEmblems {
void codFisc(QPainter &painter, const QRectF &area);
void partitaIva(QPainter &painter, const QRectF &area);
void carta(QPainter &painter, const QRectF &area);
void iban(QPainter &painter, const QRectF &area);
} // namespace CheckEmblems
