// A safety copy beside a plain "cp -r" of the same files, run in turns on one folder.
//
//   bench_safetycopy [sheets] [attachments] [folder]
//
// Writes a program folder's data (by default 100,000 sheets, a 250 MB sheet archive, and
// 1,000 attached documents of 50 KB) into a temporary folder (inside `folder` when given),
// then copies it three times each way. The safety copy also pushes every file to the disk,
// reads it back from the disk and compares it; "cp -r; sync" is printed as well, the plain
// copy made as durable.

#include "storage/copies/SafetyCopy.h"
#include "storage/records/TRecFoglio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void writeData(const QString &folder, int sheets, int attachments)
{
    QFile archive(QDir(folder).filePath(QStringLiteral("Velmora.pro")));
    if (!archive.open(QIODevice::WriteOnly))
        qFatal("cannot write the archive");
    for (int n = 1; n <= sheets; ++n) {
        TRecFoglio sheet;
        sheet.Numero = QString::number(n);
        sheet.Conducente = QStringLiteral("Conducente %1").arg(n % 97);
        sheet.Committente = QStringLiteral("Committente %1").arg(n % 1013);
        archive.write(sheet.encode());
    }
    archive.close();
    QDir(folder).mkdir(QStringLiteral("Documenti_Allegati"));
    QByteArray document(50 * 1024, Qt::Uninitialized);
    for (int n = 0; n < attachments; ++n) {
        for (qsizetype i = 0; i < document.size(); ++i)
            document[i] = char((i * 31 + n * 7) & 0xFF);
        QFile file(
            QDir(folder).filePath(QStringLiteral("Documenti_Allegati/documento %1.pdf").arg(n)));
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
            qFatal("cannot write a document");
    }
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        qFatal("%s failed", qPrintable(program));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int sheets = args.size() > 1 ? args[1].toInt() : 100'000;
    const int attachments = args.size() > 2 ? args[2].toInt() : 1000;
    QTemporaryDir work(args.size() > 3 ? QDir(args[3]).filePath(QStringLiteral("bench-XXXXXX"))
                                       : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    const QString data = QDir(work.path()).filePath(QStringLiteral("dati"));
    QDir().mkpath(data);
    writeData(data, sheets, attachments);
    run(QStringLiteral("sync"), {});
    std::printf("%d sheets (%.0f MB), %d documents of 50 KB, in %s\n", sheets,
        sheets * double(TRecFoglio::Size) / 1e6, attachments, qPrintable(work.path()));

    for (int round = 1; round <= 3; ++round) {
        const QString plain = QDir(work.path()).filePath(QStringLiteral("cp%1").arg(round));
        const QString durable = QDir(work.path()).filePath(QStringLiteral("cps%1").arg(round));
        const QString safety = QDir(work.path()).filePath(QStringLiteral("copia%1").arg(round));
        const double cp = seconds([&] {
            run(QStringLiteral("cp"), {QStringLiteral("-r"), data, plain});
        });
        run(QStringLiteral("sync"), {});
        const double cpSync = seconds([&] {
            run(QStringLiteral("cp"), {QStringLiteral("-r"), data, durable});
            run(QStringLiteral("sync"), {});
        });
        const double copy = seconds([&] { SafetyCopy::copyOut(data, safety); });
        run(QStringLiteral("sync"), {});
        std::printf("round %d: cp -r %.2f s, cp -r; sync %.2f s, safety copy %.2f s: "
                    "%.2f times cp -r, %.2f times cp -r; sync\n",
            round, cp, cpSync, copy, copy / cp, copy / cpSync);
        for (const QString &folder : {plain, durable, safety})
            QDir(folder).removeRecursively();
    }
    return 0;
}
