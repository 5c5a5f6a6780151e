// Long work off the window's thread: the window's thread keeps running, the progress
// window shows only for work that lasts, says what the work tells it, and Interrompi
// reaches work that may stop.

#include "ui/LongWork.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

class TestLongWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortWorkShowsNoWindowWhileTheWindowThreadRuns();
    void failureComesBackToTheCaller();
    void longWorkShowsWhatItDoes();
    void interrompiReachesOnlyWorkThatMayStop();
};

namespace {

QDialog *progressWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"frmAvanzamento" && widget->isVisible())
            return qobject_cast<QDialog *>(widget);
    return nullptr;
}

// Waits on the work's thread until `done` holds, at most five seconds.
bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        std::this_thread::sleep_for(10ms);
    return done();
}

class ShowAfter final
{
public:
    explicit ShowAfter(std::chrono::milliseconds wait)
        : m_previous(LongWork::setShowAfter(wait))
    {
    }
    ~ShowAfter() { LongWork::setShowAfter(m_previous); }

private:
    std::chrono::milliseconds m_previous;
};

} // namespace

void TestLongWork::shortWorkShowsNoWindowWhileTheWindowThreadRuns()
{
    const ShowAfter wait(10s);
    int ticks = 0;
    bool windowSeen = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        windowSeen = windowSeen || progressWindow();
    });
    timer.start(10);
    int result = 0;
    LongWork::run(nullptr, QStringLiteral("Prova"), [&](LongWork::Status &status) {
        status.set(QStringLiteral("Copia di Velmora.pro…"), 1, 2, true);
        // Long enough for a timer of 10 ms to tick several times even on a loaded machine
        // whose timers are coarse (Wine).
        std::this_thread::sleep_for(800ms);
        result = 42;
    });
    QCOMPARE(result, 42);
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(!windowSeen);
}

void TestLongWork::failureComesBackToTheCaller()
{
    try {
        LongWork::run(nullptr, QStringLiteral("Prova"),
            [](LongWork::Status &) { throw std::range_error("fuori misura"); });
        QFAIL("no exception");
    } catch (const std::range_error &failure) {
        QCOMPARE(QByteArray(failure.what()), QByteArray("fuori misura"));
    }
}

void TestLongWork::longWorkShowsWhatItDoes()
{
    const ShowAfter wait(50ms);
    std::atomic<bool> looked {false};
    bool looking = false;
    QString doing, count;
    int bar = -1;
    bool stoppable = false;
    QString title;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        QDialog *window = progressWindow();
        if (!window || looking)
            return;
        looking = true;
        QTest::qWait(150); // a refresh of the window
        title = window->windowTitle();
        doing = window->findChild<QLabel *>(QStringLiteral("lblFase"))->text();
        count = window->findChild<QLabel *>(QStringLiteral("lblConteggio"))->text();
        bar = window->findChild<QProgressBar *>(QStringLiteral("prbAvanzamento"))->value();
        stoppable = window->findChild<QPushButton *>(QStringLiteral("btnInterrompi"))->isEnabled();
        looked = true;
    });
    timer.start(10);
    LongWork::run(nullptr, QStringLiteral("Copia di sicurezza"), [&](LongWork::Status &status) {
        status.set(QStringLiteral("Copia di Velmora.pro…"), 512 * 1024, 2 * 1024 * 1024, true);
        waitFor([&] { return looked.load(); });
    });
    QVERIFY(looked);
    QCOMPARE(title, QStringLiteral("Copia di sicurezza"));
    QCOMPARE(doing, QStringLiteral("Copia di Velmora.pro…"));
    QCOMPARE(count, QStringLiteral("512 KB di 2,0 MB"));
    QCOMPARE(bar, 250);
    QVERIFY(stoppable);
    // Gone with the work.
    QVERIFY(!progressWindow());
}

void TestLongWork::interrompiReachesOnlyWorkThatMayStop()
{
    const ShowAfter wait(0ms);
    std::atomic<bool> seenDisabled {false};
    bool closedByEsc = false;
    bool barOfItsOwn = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        QDialog *window = progressWindow();
        if (!window)
            return;
        auto *stop = window->findChild<QPushButton *>(QStringLiteral("btnInterrompi"));
        if (!stop->isEnabled()) {
            // Not yet told, or told it may not stop.
            if (window->findChild<QLabel *>(QStringLiteral("lblFase"))->text()
                != u"Sostituzione dei dati…")
                return;
            // Work that cannot tell how far it is: the bar moves on its own.
            barOfItsOwn = window->findChild<QProgressBar *>()->maximum() == 0;
            if (!seenDisabled) {
                // Neither Esc nor closing the window ends the work.
                QTest::keyClick(window, Qt::Key_Escape);
                window->close();
                closedByEsc = !window->isVisible();
            }
            seenDisabled = true;
            return;
        }
        stop->click();
    });
    timer.start(10);
    bool stopped = false;
    bool stoppedEarly = true;
    LongWork::run(nullptr, QStringLiteral("Ripristino"), [&](LongWork::Status &status) {
        status.set(QStringLiteral("Sostituzione dei dati…"), 0, 0, false);
        waitFor([&] { return seenDisabled.load(); });
        stoppedEarly = status.stopRequested();
        status.set(QStringLiteral("Lettura della copia: Velmora.pro…"), 0, 10, true);
        stopped = waitFor([&] { return status.stopRequested(); });
    });
    QVERIFY(seenDisabled);
    QVERIFY(!stoppedEarly);
    QVERIFY(!closedByEsc);
    QVERIFY(barOfItsOwn);
    QVERIFY(stopped);
}

QTEST_MAIN(TestLongWork)
#include "tst_longwork.moc"
