#pragma once

#include "storage/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#endif

// Points the program folder at a fresh temporary folder for the life of the object.
class TempProgramFolder final
{
public:
    TempProgramFolder() { ProgramFolder::setPath(m_dir.path()); }
    ~TempProgramFolder() { ProgramFolder::setPath(QString()); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
};

#ifdef QT_WIDGETS_LIB
// Types `text` into `widget` one key at a time; unlike QTest::keyClicks it copes with
// accented letters.
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

inline void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

// Runs `action` on the next modal window that opens (after the current event), then
// lets the caller's blocking exec() continue.
inline void whenModalOpens(std::function<void(QWidget *modal)> action)
{
    QTimer::singleShot(0, [action = std::move(action)]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, [action]() { action(QApplication::activeModalWidget()); });
            return;
        }
        action(modal);
    });
}
#endif
