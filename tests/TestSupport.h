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
// accented letters. A character outside the BMP comes in one key press, as a keyboard
// or an emoji picker sends it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

inline void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

namespace TestSupportDetail {

// The test function and data row running now; a check left over from an earlier one must
// not touch what that test has already destroyed.
inline QString currentTest()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + u'/'
        + QString::fromLatin1(QTest::currentDataTag());
}

inline void checkForModal(std::function<void(QWidget *modal)> action, QString test, int tries)
{
    if (currentTest() != test)
        return; // that test has returned: its captured locals are gone
    if (QWidget *modal = QApplication::activeModalWidget()) {
        action(modal);
        return;
    }
    if (tries <= 0) {
        action(nullptr); // still the same test: let it record that no window opened
        return;
    }
    QTimer::singleShot(10, [action = std::move(action), test = std::move(test), tries]() {
        checkForModal(action, test, tries - 1);
    });
}

} // namespace TestSupportDetail

// Runs `action` on the next modal window that opens (after the current event), then
// lets the caller's blocking exec() continue. It looks for the window for up to two
// seconds, then calls `action` with nullptr so the test records the failure; once the
// test that asked has returned, it does nothing at all.
inline void whenModalOpens(std::function<void(QWidget *modal)> action)
{
    QTimer::singleShot(0, [action = std::move(action), test = TestSupportDetail::currentTest()]() {
        TestSupportDetail::checkForModal(action, test, 200);
    });
}
#endif
