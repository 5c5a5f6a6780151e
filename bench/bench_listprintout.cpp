// The list printout of a long list: fill, lay out and write every page to a PDF file.
// Usage: bench_listprintout [lines]   (default 100000; the file goes to a temporary folder)

#include "report/ListLayout.h"
#include "report/ReportDocument.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1  Rossi Mario %2        AB%3CD   Berlina      Roma")
                         .arg(i + 1, 6)
                         .arg(i % 97, -3)
                         .arg(i % 1000, 3, 10, QLatin1Char('0')));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    QElapsedTimer timer;
    timer.start();
    auto document = ListLayout::make();
    ListLayout::fill(*document, QStringLiteral("Riepilogo conducenti in archivio"), lines,
        QDateTime::currentDateTime());
    document->prepare();
    const qint64 prepared = timer.elapsed();
    document->writePdf(pdf);
    const qint64 written = timer.elapsed();
    std::printf("%d lines: %d pages, laid out in %lld ms, PDF of %lld KiB written in %lld ms\n",
        count, document->pageCount(), static_cast<long long>(prepared),
        static_cast<long long>(QFileInfo(pdf).size() / 1024),
        static_cast<long long>(written - prepared));
    return 0;
}
