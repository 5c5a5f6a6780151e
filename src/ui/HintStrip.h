#pragma once

#include <QObject>
#include <QString>

#include <QHash>

class QLabel;
class QWidget;

// The status strip `panInfo`: pointing at a command shows its hint, pointing at the
// window's background surfaces empties it, pointing at boxes and labels leaves it alone.
class HintStrip final : public QObject
{
    Q_OBJECT

public:
    // `strip` shows the hints; the object is owned by it.
    explicit HintStrip(QLabel *strip);
    // Makes the strip `panInfo` on a coloured band: white Tahoma 12 pt, 10 px in from both ends,
    // showing `text` until the first hint.
    static HintStrip *onBand(QWidget *band, const QString &text);

    void setHint(QWidget *command, const QString &hint);
    // A surface whose bare area empties the strip; its children (boxes, labels) do not.
    void addBackground(QWidget *surface);

    QLabel *strip() const { return m_strip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_strip;
    QHash<QObject *, QString> m_hints;
    QList<QObject *> m_backgrounds;
};
