// What one Salva costs in the archive: the plain write of one record beside the write the
// editors do, which locks the file and flushes the record to the disk before reporting it
// saved.
// Usage: bench_salva [saves] [folder]   (default 200 saves in a temporary folder; give a
// folder on the disk or network share to measure)

#include "storage/Archives.h"
#include "storage/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

TRecFoglio sample(int i)
{
    TRecFoglio r;
    r.Numero = QString::number(i);
    r.DataEmissione = QStringLiteral("05/03/2026");
    r.VettoreRigo1 = QStringLiteral("Autonoleggio Città di Roma s.r.l.");
    r.Conducente = QStringLiteral("Rossi Mario");
    r.Targa = QStringLiteral("AB123CD");
    r.Committente = QStringLiteral("Hotel Excelsior, Via Veneto 125");
    return r;
}

// Without: open, write at the end, close, as a save without lock or disk flush would.
void plainAppend(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size() / bytes.size() * bytes.size())
        || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "plain write failed\n");
}

void report(const char *name, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms)
        total += m;
    std::printf("%-34s %5zu saves | mean %7.3f ms | median %7.3f ms | 95%% %7.3f ms | "
                "max %7.3f ms\n",
        name, ms.size(), total / double(ms.size()), ms[ms.size() / 2], ms[ms.size() * 95 / 100],
        ms.back());
}

void measure(const char *name, int saves, const std::function<void(int)> &save)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 1; i <= saves; ++i) {
        timer.start();
        save(i);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report(name, ms);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QTemporaryDir temporary(argc > 2
            ? QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("bench-XXXXXX"))
            : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    ProgramFolder::setPath(temporary.path());
    std::printf("folder %s\n", qPrintable(temporary.path()));
    const QString path = ProgramFolder::filePath(QString::fromLatin1(TRecFoglio::FileName));

    measure("insert, plain write", saves, [&](int i) { plainAppend(path, sample(i).encode()); });
    measure("insert, locked and flushed", saves, [](int i) {
        SheetArchive archive;
        archive.append(sample(i));
        archive.close();
    });
    measure("update, locked and flushed", saves, [](int i) {
        SheetArchive archive;
        archive.writeAt(i, sample(-i));
        archive.close();
    });
    return 0;
}
