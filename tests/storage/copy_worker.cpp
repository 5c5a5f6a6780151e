// Helper of tst_safetycopy: another copy of the program, started and killed by the test.
//
//   copy_worker copy-out <data folder> <target>     makes a safety copy
//   copy_worker restore <copy> <data folder> <undo parent>
//                                                    restores a copy
//   copy_worker restore-cut <copy> <data folder> <undo parent> <failing> <killed>
//                                                    restores a copy whose <failing>-th file
//                                                    move fails, and ends the process at
//                                                    once (as a kill) at the <killed>-th
//                                                    move, before making it (exit status 9)
//   copy_worker hold <data folder>                  locks the sheet archive, prints "locked"
//                                                    and keeps the lock until killed
//   copy_worker append <data folder> <count>        saves sheets numbered 1, 2, ... one
//                                                    command each, printing each number
//                                                    once the save is reported done
//   copy_worker append-through <data folder> <count>
//                                                    the same, going on past a save refused
//                                                    (its number is then not printed)

#include "storage/copies/SafetyCopy.h"
#include "storage/open/Archives.h"
#include "storage/platform/FileMove.h"
#include "storage/platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    try {
        if (mode == u"copy-out" && args.size() == 4) {
            SafetyCopy::copyOut(args[2], args[3]);
            return 0;
        }
        if (mode == u"restore" && args.size() == 5) {
            SafetyCopy::RestoreSetup setup;
            setup.undoParent = args[4];
            SafetyCopy::restore(args[2], args[3], setup);
            return 0;
        }
        if (mode == u"restore-cut" && args.size() == 7) {
            const int failing = args[5].toInt();
            const int killed = args[6].toInt();
            int moves = 0;
            SafetyCopy::setReplaceFunction([&](const QString &from, const QString &to) {
                ++moves;
                if (moves == killed)
                    std::_Exit(9);
                return moves != failing && FileMove::replace(from, to);
            });
            SafetyCopy::RestoreSetup setup;
            setup.undoParent = args[4];
            SafetyCopy::restore(args[2], args[3], setup);
            return 0;
        }
        if (mode == u"hold" && args.size() == 3) {
            ProgramFolder::setPath(args[2]);
            RecordArchive archive(
                ProgramFolder::filePath(QStringLiteral("Velmora.pro")), TRecFoglio::Size);
            archive.lock();
            std::printf("locked\n");
            std::fflush(stdout);
            QThread::sleep(600);
            return 0;
        }
        if (mode == u"append-through" && args.size() == 4) {
            ProgramFolder::setPath(args[2]);
            const int count = args[3].toInt();
            for (int n = 1; n <= count; ++n) {
                TRecFoglio sheet;
                sheet.Numero = QString::number(n);
                try {
                    SheetArchive archive;
                    archive.append(sheet);
                    archive.close();
                } catch (const ArchiveError &) {
                    continue; // refused, as the user is told: never acknowledged
                }
                std::printf("%d\n", n);
                std::fflush(stdout);
            }
            return 0;
        }
        if (mode == u"append" && args.size() == 4) {
            ProgramFolder::setPath(args[2]);
            const int count = args[3].toInt();
            for (int n = 1; n <= count; ++n) {
                TRecFoglio sheet;
                sheet.Numero = QString::number(n);
                SheetArchive archive;
                archive.append(sheet);
                archive.close();
                std::printf("%d\n", n);
                std::fflush(stdout);
            }
            return 0;
        }
    } catch (const SafetyCopy::CopyError &error) {
        std::fprintf(stderr, "%s\n", error.reason().toUtf8().constData());
        return 1;
    } catch (const ArchiveError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: copy_worker copy-out|restore|hold|append ...\n");
    return 2;
}
