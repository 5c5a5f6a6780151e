/*
 * Builds the dialog where the connection line of the archives' server is typed, tested, saved, or
 * used as the target for moving the program folder's data. Each button handler first passes the
 * typed text through acceptedLine(), which trims it and shows any problem
 * RecordStores::connectionProblem reports. Testing and moving go through serverLine(), which also
 * refuses an empty line. Saving accepts an empty line, which the dialog's note and confirmation
 * describe as meaning the archives in the program folder. The setting is written by
 * RecordStores::setServerConnection; during a move, that happens only after the data copy has
 * returned without throwing.
 */
#include "TfrmServer.h"

#include "CopyProgress.h"
#include "DataCopies.h"

#include "desktop/Artwork.h"
#include "storage/files/IniFile.h"
#include "storage/open/RecordStores.h"
#include "storage/records/RecordStore.h"
#include "storage/server/ConnectionLine.h"
#include "ui/BusyCursor.h"
#include "ui/DrawnPicture.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Widgets sit at fixed positions on the 640 by 316 surface. The field starts from the saved line
// with any password masked.
TfrmServer::TfrmServer(QWidget *parent)
    : CompanionDialog(
        QStringLiteral("TfrmServer"), QStringLiteral(" Archivio su server"), {640, 316}, parent)
{
    auto *logo = new DrawnPicture(
        QStringLiteral("imgLogo"),
        [](QPainter &p, const QRectF &area) {
            Artwork::heading(p, area, Artwork::serverIcon, QStringLiteral("Archivio su server"));
        },
        surface());
    logo->setGeometry(0, 0, 640, 64);

    addCaption(QStringLiteral("Connessione al server PostgreSQL:"), {20, 76, 600, 22});
    m_line = placed(new QLineEdit(surface()), QStringLiteral("txtConnessione"), {20, 100, 600, 28});
    m_line->setPlaceholderText(
        QStringLiteral("host=server.ufficio port=5432 dbname=velmora user=velmora "
                       "sslmode=verify-full"));
    // A password written by hand into the settings is never shown; the line with "••••" in
    // its place is refused if kept, as any line with a password is.
    const QString kept = RecordStores::serverConnection();
    m_line->setText(ConnectionLine::masked(kept));
    addNote(QStringLiteral("La password non si scrive qui: il programma la prende dal file delle "
                           "password di PostgreSQL (pgpass.conf) di questo PC. Con la riga vuota "
                           "gli archivi sono quelli nella cartella del programma."),
        {20, 134, 600, 44});

    auto *test = placed(new QPushButton(QStringLiteral("Prova connessione"), surface()),
        QStringLiteral("btnProva"), {20, 192, 170, 32});
    connect(test, &QPushButton::clicked, this, &TfrmServer::btnProvaClick);
    auto *save = placed(new QPushButton(QStringLiteral("Salva"), surface()),
        QStringLiteral("btnSalva"), {200, 192, 120, 32});
    connect(save, &QPushButton::clicked, this, &TfrmServer::btnSalvaClick);
    auto *move = placed(new QPushButton(QStringLiteral("Sposta i dati sul server…"), surface()),
        QStringLiteral("btnSposta"), {330, 192, 290, 32});
    connect(move, &QPushButton::clicked, this, &TfrmServer::btnSpostaClick);
    // This tests the saved line `kept`, not the field, so the red warning reflects the settings as
    // they were when the dialog opened. The warning is made only here and stays in place when the
    // field is edited.
    if (!ConnectionLine::passwords(kept).isEmpty()) {
        QLabel *warning = addNote(QStringLiteral("La password non va scritta in Velmora.ini: "
                                                 "usare il file delle password di PostgreSQL."),
            {20, 232, 490, 36});
        warning->setObjectName(QStringLiteral("lblPassword"));
        warning->setStyleSheet(QStringLiteral("color: #C00000; font: bold 8pt 'Verdana';"));
    }
    addCloseButton({520, 268, 100, 32});
}

std::optional<QString> TfrmServer::acceptedLine()
{
    // Blanks at both ends are dropped first, so the same trimmed text is both judged and returned.
    const QString line = m_line->text().trimmed();
    // A non-empty problem text refuses the line. Only the message box shows it; the caller just
    // gets nothing.
    const QString problem = RecordStores::connectionProblem(line);
    if (!problem.isEmpty()) {
        Messages::error(this, problem);
        return std::nullopt;
    }
    return line;
}

std::optional<QString> TfrmServer::serverLine()
{
    const std::optional<QString> line = acceptedLine();
    // The line has a value but is empty: acceptedLine let it pass, yet a test or a move needs a
    // server. A nullopt from acceptedLine passes through unchanged, since its message has already
    // been shown.
    if (line && line->isEmpty()) {
        Messages::warning(this, QStringLiteral("Scrivere prima la riga di connessione al server."));
        return std::nullopt;
    }
    return line;
}

void TfrmServer::btnProvaClick()
{
    const std::optional<QString> line = serverLine();
    if (!line)
        return;
    try {
        // The BusyCursor lives inside the try block, so it is destroyed before either message box
        // opens.
        BusyCursor busy;
        RecordStores::tryServer(*line);
    } catch (const ArchiveNoticeError &failure) {
        Messages::error(this, failure.text());
        return;
    }
    Messages::information(this,
        QStringLiteral("Connessione riuscita: l'archivio sul server %1 è raggiungibile.")
            .arg(RecordStores::serverName(*line)));
}

// This uses acceptedLine rather than serverLine, so an empty line can be saved too. The
// confirmation then speaks of the program folder instead of naming a server.
void TfrmServer::btnSalvaClick()
{
    const std::optional<QString> line = acceptedLine();
    if (!line)
        return;
    try {
        // A SettingsError from writing the setting is shown with its own message, and nothing is
        // confirmed.
        RecordStores::setServerConnection(*line);
    } catch (const SettingsError &failure) {
        Messages::generalError(this, failure.message());
        return;
    }
    Messages::information(this,
        line->isEmpty()
            ? QStringLiteral("Da ora gli archivi sono quelli nella cartella del programma.")
            : QStringLiteral("Da ora gli archivi sono quelli del server %1.")
                  .arg(RecordStores::serverName(*line)));
}

// The user must first confirm a question naming the server. The copy then runs as long work with
// progress, and afterwards the line is saved. The outcome text is built inside the try and shown
// once at the end.
void TfrmServer::btnSpostaClick()
{
    const std::optional<QString> line = serverLine();
    if (!line)
        return;
    // The server name is taken once, so the question and the failure message name the same server.
    const QString server = RecordStores::serverName(*line);
    if (!Messages::ask(this,
            QStringLiteral("I dati della cartella del programma (Fogli di Servizio, conducenti, "
                           "impostazioni, logo e documenti allegati) saranno portati "
                           "sull'archivio del server %1, al posto di quelli che vi si trovano. "
                           "Prima verrà creata una copia dei dati del server. Continuare?")
                .arg(server)))
        return;
    QString outcome;
    // `done` picks the message box: information after a finished move or an interruption, an error
    // after a copy or settings failure.
    bool done = false;
    try {
        SafetyCopy::RestoreResult moved;
        // `moved` is written by the lambda through its reference capture. It is read below only
        // when nothing was thrown before that point.
        LongWork::run(
            this, QStringLiteral("Spostamento dei dati sul server"), [&](LongWork::Status &status) {
                moved = DataCopies::moveProgramFolderToServer(*line, copyProgress(status));
            });
        // Only a move that succeeded changes where the archives are: after a failure the
        // firm goes on with its files.
        RecordStores::setServerConnection(*line);
        // The placeholders take the server name (%1), the summary of what was copied (%2) and the
        // folder holding the server's earlier data, in native form (%3).
        outcome = QStringLiteral("I dati sono stati portati sul server %1: %2. Da ora gli archivi "
                                 "sono quelli del server. I dati che il server aveva prima sono "
                                 "nella copia %3.")
                      .arg(server, DataCopies::contentsText(moved.contents),
                          QDir::toNativeSeparators(moved.undoFolder));
        done = true;
    } catch (const SafetyCopy::Interrupted &) {
        outcome = QStringLiteral("Lo spostamento è stato interrotto: i dati del server non sono "
                                 "stati modificati e gli archivi restano quelli della cartella "
                                 "del programma.");
        done = true;
    } catch (const SafetyCopy::CopyError &failure) {
        outcome = QStringLiteral("Non è stato possibile portare i dati sul server %1: %2")
                      .arg(server, failure.reason());
    } catch (const SettingsError &failure) {
        outcome = failure.message();
    }
    if (done)
        Messages::information(this, outcome);
    else
        Messages::error(this, outcome);
}
