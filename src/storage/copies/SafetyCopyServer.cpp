#include "storage/copies/SafetyCopyServer.h"

#include "storage/copies/SafetyCopyParts.h"
#include "storage/files/DataFiles.h"
#include "storage/platform/FolderFiles.h"
#include "storage/server/ServerConnection.h"
#include "storage/server/ServerFiles.h"
#include "storage/server/ServerStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>

#include <optional>

namespace SafetyCopy {

using namespace CopyEngine;

namespace {

// The reason a copy or a restore gives when the server is not there: the same words as the
// archives' own message.
CopyError serverFailure(const ArchiveError &failure)
{
    if (const auto *notice = dynamic_cast<const ArchiveNoticeError *>(&failure))
        return CopyError(notice->text());
    return CopyError(QStringLiteral("l'archivio sul server non può essere letto o scritto (%1)")
                         .arg(QString::fromStdString(failure.what())));
}

// This thread's connection to `server`, its tables prepared; `newer` tells a database of a
// newer program, which is read but never written.
std::shared_ptr<ServerConnection> preparedServer(const QString &server, bool &newer)
{
    auto connection = ServerConnection::shared(server);
    int version = 0;
    try {
        version = ServerSchema::migrate(*connection);
    } catch (const ArchiveError &) {
        // The kept connection may have died while nothing used it: one new try.
        if (!connection->isBroken())
            throw;
        connection = ServerConnection::shared(server);
        version = ServerSchema::migrate(*connection);
    }
    newer = version > ServerSchema::Version;
    return connection;
}

const ServerSchema::Table &tableOf(const ArchiveKind &kind)
{
    return *ServerSchema::tableFor(kind.fileName.toLatin1().constData());
}

qint64 serverCount(ServerConnection &connection, const ArchiveKind &kind)
{
    return connection
        .run(QByteArray("SELECT count(*) FROM ").append(tableOf(kind).name).constData())
        .textInt64(0, 0);
}

// Visits the archive's records in order, a page at a time, within the caller's transaction.
void scanServerArchive(ServerConnection &connection, const ArchiveKind &kind,
    const std::function<void(const char *)> &visit)
{
    const QByteArray page = QByteArray("SELECT position, record FROM ") + tableOf(kind).name
        + " WHERE position > $1::bigint ORDER BY position LIMIT 1000";
    qint64 last = 0;
    for (;;) {
        const ServerResult rows = connection.run(
            page.constData(), {{QByteArray::number(last)}}, ServerConnection::Results::Binary);
        if (rows.rows() == 0)
            return;
        for (int row = 0; row < rows.rows(); ++row) {
            const qint64 position = rows.binaryInt64(row, 0);
            if (position != last + 1 || rows.length(row, 1) != kind.recordSize)
                throw CopyError(QStringLiteral("l'archivio %1 sul server è danneggiato: la "
                                               "scheda %2 manca o ha una lunghezza errata")
                                    .arg(kind.fileName)
                                    .arg(last + 1));
            last = position;
            visit(rows.data(row, 1));
        }
    }
}

// A name of the server's documents that is one bare file name (a damaged or foreign row
// could hold anything).
bool bareDocumentName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\');
}

// The settings file's bytes without a connection line: which server holds the archives is
// told by each PC's own settings, never by the firm's data.
QByteArray withoutServerLine(const QByteArray &bytes)
{
    try {
        const QString section = QStringLiteral("Archivio su server");
        const QString key = QStringLiteral("Connessione");
        if (!IniFile::readTextIn(bytes, section, key).isEmpty())
            return IniFile::withTexts(bytes, {{section, key, QString()}});
    } catch (const std::runtime_error &) {
        // Too large to be read as settings: kept as it is.
    }
    return bytes;
}

// The server's data, read within the caller's transaction, with this PC's own password
// store from `dataFolder`.
class ServerSource final : public DataSource
{
public:
    ServerSource(ServerConnection &connection, QString dataFolder)
        : m_connection(connection)
        , m_dataFolder(std::move(dataFolder))
        , m_documents(ServerFiles::attachments(connection))
    {
        for (const ArchiveKind &kind : archiveKinds())
            m_counts.push_back(serverCount(connection, kind));
        // A copy is a folder of files: opened by the program copied beside it, it must not
        // send it back to the server.
        if (const std::optional<QByteArray> settings = ServerFiles::read(connection, SettingsFile))
            m_files.insert(SettingsFile, withoutServerLine(*settings));
        if (const std::optional<QByteArray> logo = ServerFiles::read(connection, LogoFile))
            m_files.insert(LogoFile, *logo);
    }

    qint64 totalBytes() override
    {
        qint64 total = QFileInfo(pathIn(m_dataFolder, StoreFile)).size();
        for (std::size_t i = 0; i < archiveKinds().size(); ++i)
            total += m_counts[i] * archiveKinds()[i].recordSize;
        for (const ServerFiles::Listed &document : m_documents)
            total += document.bytes;
        for (const QByteArray &bytes : std::as_const(m_files))
            total += bytes.size();
        return total;
    }

    // Both archives, even empty: a copy is restored only when it holds an archive. The void
    // marks only when there are any, as a program folder has no file of them before the
    // first sheet is voided: the move to the server and back then gives the same files.
    bool hasArchive(const ArchiveKind &kind) override
    {
        return kind.counted || m_counts[std::size_t(&kind - archiveKinds().data())] > 0;
    }

    Reader openArchive(const ArchiveKind &kind) override
    {
        return [this, &kind](const Chunks &take) {
            scanServerArchive(
                m_connection, kind, [&](const char *record) { take(record, kind.recordSize); });
        };
    }

    bool hasFile(const QString &name) override
    {
        return name == StoreFile ? isPresent(pathIn(m_dataFolder, StoreFile))
                                 : m_files.contains(name);
    }

    Reader openFile(const QString &name) override
    {
        if (name == StoreFile) {
            std::optional<Reader> reader = plainFileReader(pathIn(m_dataFolder, name), name);
            if (!reader)
                throw CopyError(QStringLiteral("il file %1 non può essere letto").arg(name));
            return *reader;
        }
        return bytesReader(m_files.value(name));
    }

    std::optional<std::vector<SourceDocument>> documents() override
    {
        if (m_documents.empty())
            return std::nullopt;
        std::vector<SourceDocument> listed;
        for (const ServerFiles::Listed &document : m_documents)
            listed.push_back({document.document, document.bytes});
        return listed;
    }

    std::optional<Reader> openDocument(const SourceDocument &document) override
    {
        const std::optional<QByteArray> bytes = bareDocumentName(document.name)
            ? ServerFiles::read(m_connection, DataFiles::attachmentName(document.name))
            : std::nullopt;
        if (!bytes)
            return std::nullopt;
        return bytesReader(*bytes);
    }

private:
    static Reader bytesReader(QByteArray bytes)
    {
        return [bytes](const Chunks &take) { take(bytes.constData(), bytes.size()); };
    }

    ServerConnection &m_connection;
    QString m_dataFolder;
    std::vector<ServerFiles::Listed> m_documents;
    std::vector<qint64> m_counts;
    QHash<QString, QByteArray> m_files;
};

// Writes the server's data into the new folder `folder` as the program's files, within
// the caller's transaction, with this PC's own password store from `dataFolder`.
CopyResult copyFromServer(ServerConnection &connection, const QString &dataFolder,
    const QString &folder, const Progress &progress)
{
    ServerSource source(connection, dataFolder);
    return writeCopy(source, folder, progress);
}

// The parts of a copy a restore into the server sends, opened through the restore's checks
// before the server is touched.
struct CopyToSend
{
    std::vector<std::pair<const ArchiveKind *, Reader>> archives;
    // The settings file and the logo: the password store stays this PC's.
    std::vector<std::pair<QString, Reader>> files;
    std::vector<SourceDocument> documents;
    qint64 bytes = 0;
};

CopyToSend openCopyToSend(CheckedCopy &copy, const QString &copyFolder)
{
    CopyToSend sent;
    for (const ArchiveKind &kind : archiveKinds()) {
        if (!copy.hasArchive(kind))
            continue;
        sent.archives.emplace_back(&kind, copy.openArchive(kind));
        sent.bytes += QFileInfo(pathIn(copyFolder, kind.fileName)).size();
    }
    for (const QString &name : {SettingsFile, LogoFile}) {
        const QString path = pathIn(copyFolder, name);
        if (!copy.hasFile(name))
            continue;
        // The settings file must be one the program reads; a link to either is read as none.
        bool readable = !isLink(path);
        try {
            if (name == SettingsFile)
                IniFile::readText(path, QString(), QString());
        } catch (const SettingsReadError &) {
            readable = false;
        }
        if (!readable)
            throw CopyError(QStringLiteral("il file %1 della copia non è leggibile").arg(name));
        sent.files.emplace_back(name, copy.openFile(name));
        sent.bytes += QFileInfo(path).size();
    }
    sent.documents = copy.documents().value_or(std::vector<SourceDocument>());
    sent.bytes += treeBytes(pathIn(copyFolder, AttachmentsFolder));
    return sent;
}

// Stores the records `reader` hands on at positions 1, 2..., a few hundred to a statement,
// with the fields the searches keep beside each record.
qint64 sendArchive(
    ServerConnection &connection, const ArchiveKind &kind, const Reader &reader, Meter &meter)
{
    constexpr qint64 PerStatement = 200;
    const qint64 piece = PerStatement * kind.recordSize;
    qint64 records = 0;
    meter.at(kind.fileName);
    reader([&](const char *data, qint64 size) {
        for (qint64 at = 0; at < size; at += piece) {
            const qint64 bytes = std::min(piece, size - at);
            ServerSchema::storeRecords(
                connection, tableOf(kind), records + 1, QByteArrayView(data + at, bytes));
            records += bytes / kind.recordSize;
            meter.add(bytes);
        }
    });
    return records;
}

QByteArray wholeOf(const Reader &reader)
{
    QByteArray bytes;
    reader([&](const char *data, qint64 size) { bytes.append(data, size); });
    return bytes;
}

// Two names that differ only in letter case are one document on the server, as on a folder
// of Windows: the later takes the earlier's place, as when a card is saved.
void sendDocuments(ServerConnection &connection, CheckedCopy &copy,
    const std::vector<SourceDocument> &documents, Meter &meter, Contents &contents)
{
    QHash<QString, std::pair<QString, qint64>> loaded;
    for (const SourceDocument &document : documents) {
        const QString &name = document.name;
        // A name a copy out could not give back as a file of the folder (a back-slash is a
        // separator on Windows) is never taken in.
        if (!bareDocumentName(name))
            throw CopyError(
                QStringLiteral("il documento allegato %1 non può essere ripristinato").arg(name));
        const std::optional<Reader> reader = copy.openDocument(document);
        if (!reader)
            throw CopyError(
                QStringLiteral("il documento allegato %1 della copia non è leggibile").arg(name));
        meter.at(name);
        const QByteArray bytes = wholeOf(*reader);
        auto &earlier = loaded[name.toCaseFolded()];
        if (!earlier.first.isEmpty()) {
            ServerFiles::remove(connection, DataFiles::attachmentName(earlier.first));
            --contents.attachments;
            contents.bytes -= earlier.second;
        }
        earlier = {name, bytes.size()};
        ServerFiles::write(connection, DataFiles::attachmentName(name), bytes);
        meter.add(bytes.size());
        ++contents.attachments;
        contents.bytes += bytes.size();
    }
}

// Sends the copy in place of everything the server holds, within the caller's transaction.
void sendCopy(ServerConnection &connection, CheckedCopy &copy, const CopyToSend &sent, Meter &meter,
    Contents &contents)
{
    for (const ArchiveKind &kind : archiveKinds())
        ServerSchema::removeRecords(connection, tableOf(kind));
    connection.run("DELETE FROM velmora_files");
    for (const auto &[kind, reader] : sent.archives)
        countRecords(contents, *kind, sendArchive(connection, *kind, reader, meter));
    for (const auto &[name, reader] : sent.files) {
        meter.at(name);
        QByteArray bytes = wholeOf(reader);
        if (name == SettingsFile)
            bytes = withoutServerLine(bytes);
        ServerFiles::write(connection, name, bytes);
        meter.add(bytes.size());
        contents.bytes += bytes.size();
    }
    sendDocuments(connection, copy, sent.documents, meter, contents);
}

} // namespace

CopyResult copyOutOfServer(const QString &server, const QString &dataFolder, const QString &target,
    const Progress &progress)
{
    try {
        bool newer = false;
        const auto connection = preparedServer(server, newer);
        // One snapshot of everything: saves made meanwhile by other PCs are all in the copy or
        // all out of it, and none waits for the copy. The folder is named only once the
        // snapshot ended well: a connection lost at its end leaves no complete-looking copy.
        ServerTransaction snapshot(*connection, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        return copyOutThrough(
            target,
            [&](const QString &folder) {
                return copyFromServer(*connection, dataFolder, folder, progress);
            },
            [&] { snapshot.commit(); });
    } catch (const ArchiveError &failure) {
        throw serverFailure(failure);
    }
}

QByteArray serverStamp(const QString &server)
{
    try {
        bool newer = false;
        const auto connection = preparedServer(server, newer);
        // The database made anew changes its generation; each archive's and the firm files'
        // count of changes grows with every write.
        const ServerResult mark = connection->run(
            "SELECT s.generation::text || ' ' || string_agg(a.name || '=' || a.changes, ' ' "
            "ORDER BY a.name) FROM velmora_schema s, velmora_archives a GROUP BY s.generation");
        if (mark.rows() == 1)
            return QCryptographicHash::hash(server.toUtf8(), QCryptographicHash::Sha1).toHex() + ' '
                + mark.bytes(0, 0);
    } catch (const ArchiveError &) {
    }
    return {};
}

RestoreResult restoreIntoServer(const QString &copyFolder, const QString &server,
    const QString &dataFolder, const RestoreSetup &setup)
{
    // A program folder in use (this PC's own, moving to the server) is read under its locks.
    std::optional<HeldArchives> held;
    if (setup.copyInUse)
        held.emplace(copyFolder);
    CheckedCopy copy(copyFolder);
    const CopyToSend sent = openCopyToSend(copy, copyFolder);

    RestoreResult result;
    try {
        bool newer = false;
        const auto connection = preparedServer(server, newer);
        if (newer)
            throw ArchiveNoticeError(ServerStore::newerSchemaText());
        ServerTransaction transaction(*connection);
        // Every other PC's save waits from here to the end; one that holds an archive longer
        // than the connection's lock wait makes the restore fail, having changed nothing.
        connection->run("UPDATE velmora_archives SET changes = changes + 1 WHERE name IN "
                        "('fogli', 'conducenti', 'annullati', 'velmora_files')");

        // The data as it stands, as a copy the user can restore.
        result.undoFolder
            = copyOutThrough(pathIn(setup.undoParent, copyName(QDateTime::currentDateTime())),
                [&](const QString &folder) {
                    return copyFromServer(*connection, dataFolder, folder,
                        reportedAs(setup.progress, Report::Doing::SavingCurrent));
                }).folder;

        Meter meter(setup.progress, sent.bytes, Report::Doing::Sending);
        sendCopy(*connection, copy, sent, meter, result.contents);
        // Until here a failure or a kill leaves the server's data as it was.
        if (setup.progress)
            setup.progress({Report::Doing::Replacing, QString(), 0, 0, false});
        transaction.commit();
    } catch (const ArchiveError &failure) {
        throw serverFailure(failure);
    }
    return result;
}

} // namespace SafetyCopy
