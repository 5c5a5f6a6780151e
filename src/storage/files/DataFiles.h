#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "storage/records/FileNames.h"

// The firm's files besides the archives: the settings file "Velmora.ini", the logo
// "Logo.bmp" and the attached documents, named "Documenti_Allegati/NAME". They live where
// the archives live: in the program folder, or on the server. Every failure throws
// ArchiveError (ArchiveNoticeError when the user can act on it); nothing here shows anything.
class DataFiles
{
public:
    static inline const QString SettingsName = QString::fromLatin1(FileNames::Settings);
    static inline const QString LogoName = QString::fromLatin1(FileNames::Logo);
    static inline const QString AttachmentsFolder = QString::fromLatin1(FileNames::Attachments);

    // "Documenti_Allegati/NAME", the name of the attached document `document`.
    static QString attachmentName(const QString &document)
    {
        return AttachmentsFolder + u'/' + document;
    }

    virtual ~DataFiles() = default;

    virtual bool onServer() const = 0;

    // The file's bytes; none when there is no such file (in a folder: nothing there, or
    // anything but a regular file).
    virtual std::optional<QByteArray> read(const QString &name) = 0;
    // Puts `bytes` in the file's place whole: a failure leaves the old file as it was.
    virtual void replace(const QString &name, const QByteArray &bytes) = 0;
    // Reads the file and replaces it with what `change` makes of it, as one step: on the
    // server no other PC changes the file in between.
    using Change = std::function<QByteArray(const std::optional<QByteArray> &)>;
    virtual void update(const QString &name, const Change &change) = 0;

    // The name under which the attachments hold a document `document` would take: the
    // document itself, or one whose name differs only in letter case where the store does
    // not tell those apart (a folder of Windows, the server). A link in the folder counts.
    virtual std::optional<QString> attachmentTaking(const QString &document) = 0;
    // The attached documents' names.
    virtual QStringList attachments() = 0;
};

// The files in the program folder, as the program always kept them.
class FolderDataFiles final : public DataFiles
{
public:
    bool onServer() const override { return false; }
    std::optional<QByteArray> read(const QString &name) override;
    void replace(const QString &name, const QByteArray &bytes) override;
    void update(const QString &name, const Change &change) override;
    std::optional<QString> attachmentTaking(const QString &document) override;
    QStringList attachments() override;
};
