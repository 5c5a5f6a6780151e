// Helper of tst_twoeditors: one copy of the program whose user saves <count> new sheets in
// the sheet editor, each saved a second time after a change, as after the job.
//
//   editor_saver save-update <folder> <writer> <count>
//
// Sheet n carries "<writer>-<n>" as its number and "updated" as its driver once saved again.
// Exits with 1 at the first message that is not the saved notice.
//
// Also the other PC of tst_sheetsharing: shows sheet 1, types <client> as its client and
// saves it.
//
//   editor_saver set-client <folder> <client>

#include "sheets/TfrmFogli_Servizio.h"
#include "storage/platform/ProgramFolder.h"
#include "ui/CommandPicture.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

using namespace SheetBoxes;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool setClient = args.size() == 4 && args[1] == QLatin1String("set-client");
    if (!setClient && (args.size() != 5 || args[1] != QLatin1String("save-update")))
        return 2;
    ProgramFolder::setPath(args[2]);
    const QString writer = args[3];
    const int count = setClient ? 0 : args[4].toInt();

    Messages::Recorder messages;
    QWidget home;
    TfrmFogli_Servizio editor(&home);
    editor.show();
    const auto click = [&](const char *command) {
        editor.findChild<CommandPicture *>(QString::fromLatin1(command))->click();
    };
    const auto saved = [&](const char *notice) {
        const bool ok = messages.shown().size() == 1
            && messages.last().kind == Messages::Kind::Information
            && messages.last().text.startsWith(QString::fromUtf8(notice));
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(messages.last().text));
        messages.clear();
        return ok;
    };

    if (setClient) {
        click("cmdPrimo");
        editor.box(txtCommittente)->setText(args[3]);
        click("cmdSalva");
        const bool ok = messages.last().kind == Messages::Kind::Information
            && messages.last().text.startsWith(QStringLiteral("Le modifiche apportate"));
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(messages.last().text));
        return ok ? 0 : 1;
    }

    for (int n = 1; n <= count; ++n) {
        click("cmdNuovo");
        editor.box(txtNumero)->setText(QStringLiteral("%1-%2").arg(writer).arg(n));
        editor.box(txtTipo)->setText(QStringLiteral("Autonoleggi Rossi"));
        editor.box(txtConducente)->setText(QStringLiteral("saved"));
        editor.box(txtTarga)->setText(QStringLiteral("AB123CD"));
        editor.box(txtCommittente)->setText(QStringLiteral("Hotel Excelsior"));
        click("cmdSalva");
        if (!saved("La scheda corrente è stata inserita"))
            return 1;
        editor.box(txtConducente)->setText(QStringLiteral("updated"));
        click("cmdSalva");
        if (!saved("Le modifiche apportate"))
            return 1;
    }
    return 0;
}
