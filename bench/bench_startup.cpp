// Start-up to the first window on the screen, and the memory then, of Velmora's login
// against a bare Qt dialog of the same size, run in turns.
//
//   bench_startup [runs]     (default 15 of each; both programs lie beside this one)
//
// Each run starts a fresh process; it reports when its window is exposed and leaves.
// Under X (Xvfb) that is the window really drawn; with QT_QPA_PLATFORM=offscreen it is the
// window's set-up alone.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms;
    double mb;
};

Run runOnce(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    environment.insert(QStringLiteral("VELMORA_BENCH_START"),
        QString::number(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s did not show its window", qPrintable(program));
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        qFatal("%s reported nothing", qPrintable(program));
    return {figures[0].toLongLong() / 1e6, figures[1].toLongLong() / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QDir here(QCoreApplication::applicationDirPath());
    const QString velmora = here.filePath(QStringLiteral("bench_startup_velmora"));
    const QString bare = here.filePath(QStringLiteral("bench_startup_bare"));

    // One of each first, unmeasured, so both start from a warm disk cache.
    runOnce(velmora);
    runOnce(bare);
    std::vector<double> velmoraMs, bareMs, velmoraMb, bareMb;
    for (int i = 0; i < runs; ++i) {
        const Run v = runOnce(velmora);
        const Run b = runOnce(bare);
        velmoraMs.push_back(v.ms);
        velmoraMb.push_back(v.mb);
        bareMs.push_back(b.ms);
        bareMb.push_back(b.mb);
    }
    const double vMs = median(velmoraMs), bMs = median(bareMs);
    const double vMb = median(velmoraMb), bMb = median(bareMb);
    std::printf("start-up to the first window, median of %d runs each, in turns:\n", runs);
    std::printf("  Velmora's login %.1f ms, bare dialog %.1f ms, ratio %.2f\n", vMs, bMs,
        vMs / bMs);
    std::printf("  memory then: Velmora %.1f MB, bare dialog %.1f MB, ratio %.2f\n", vMb, bMb,
        vMb / bMb);
    return 0;
}
