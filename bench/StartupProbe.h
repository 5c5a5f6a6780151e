#pragma once

// What the two start-up programs of bench_startup share: when the first window is on the
// screen they print how long it took since the bench started them (the bench hands its
// start time over in VELMORA_BENCH_START, nanoseconds of the steady clock) and the
// process's resident memory, then leave at once.

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>

class StartupProbe final : public QObject
{
public:
    static void watch(QWidget *window)
    {
        window->winId(); // the native window exists, so its exposure can be watched
        window->windowHandle()->installEventFilter(new StartupProbe(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            report();
        return false;
    }

private:
    using QObject::QObject;

    static long residentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (QByteArray line; !(line = status.readLine()).isEmpty();)
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        return -1;
    }

    static void report()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const long long started = qgetenv("VELMORA_BENCH_START").toLongLong();
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
        std::printf("%lld %ld\n", started > 0 ? ns - started : -1LL, residentKb());
        std::fflush(stdout);
        std::_Exit(0);
    }
};
