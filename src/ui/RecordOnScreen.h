#pragma once

#include <QLabel>
#include <QString>

#include <optional>

// The record an editor has on screen: where it stands in the archive (none for a record not
// yet saved) and the record as it was last shown or saved. The boxes and the position
// display are views of it; nothing is read back from a widget to learn where the record is
// or whether the user changed it.
template<typename Record> class RecordOnScreen final
{
public:
    // `display` shows the position: empty for a new record.
    explicit RecordOnScreen(QLabel *display)
        : m_display(display)
    {
    }

    std::optional<qint64> position() const { return m_position; }
    void setPosition(std::optional<qint64> position)
    {
        m_position = position;
        m_display->setText(position ? QString::number(*position) : QString());
    }

    // `record` is what the screen holds now, as just shown, started or saved.
    void setUnchanged(const Record &record) { m_unchanged = record; }
    // Whether `onScreen`, what the screen holds now, differs from the record last shown or
    // saved.
    bool changed(const Record &onScreen) const { return !(onScreen == m_unchanged); }

private:
    QLabel *m_display;
    std::optional<qint64> m_position;
    Record m_unchanged {};
};
