#pragma once

#include "TestSupport.h"

#include "drivers/TfrmAnagrafica.h"
#include "storage/open/Archives.h"
#include "ui/MessageBox.h"
#include "ui/RecordCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// A driver editor over a fresh program folder, with every message recorded.
struct EditorFixture
{
    TempProgramFolder folder;
    Messages::Recorder messages;
    QWidget home;
    TfrmAnagrafica editor {&home};

    template<typename T = QWidget> T *child(const QString &name) const
    {
        T *found = editor.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit *box(const QString &name) const { return child<QLineEdit>(name); }
    QString position() const { return child<QLabel>(QStringLiteral("lblPosizione"))->text(); }
    // Ties the card on screen to a position, as showing a stored card does ("" for none).
    void setPosition(const QString &position)
    {
        editor.records().setPosition(
            position.isEmpty() ? std::nullopt : std::optional<qint64>(position.toLongLong()));
    }
    void click(const QString &command) const
    {
        QTest::mouseClick(child<QWidget>(command), Qt::LeftButton);
    }
    // Shows the editor (which runs its FormShow) and waits until it has the focus.
    [[nodiscard]] bool showActive()
    {
        editor.show();
        editor.activateWindow();
        return QTest::qWaitForWindowActive(&editor);
    }
    void setHolder(DriverHolders::Index holder, const QString &text)
    {
        editor.setHolderText(holder, text);
    }
    QString archivePath() const { return folder.filePath(QStringLiteral("Conducenti.pro")); }
};

// A card that Salva accepts, numbered so cards can be told apart.
inline TRecConducente sampleDriver(int number)
{
    TRecConducente record;
    record.Conducente = QStringLiteral("Rossi Mario %1").arg(number);
    record.TelCel = QStringLiteral("333 12345%1").arg(number);
    record.Marca = QStringLiteral("Mercedes");
    record.Modello = QStringLiteral("Classe E");
    record.Targa = QStringLiteral("AB%1CD").arg(number, 3, 10, QLatin1Char('0'));
    record.Citta = QStringLiteral("Forlì");
    record.Prov = QStringLiteral("FC");
    record.Ferie = QStringLiteral("No");
    record.Trasferte = QStringLiteral("Sì");
    return record;
}

inline void storeDrivers(int count)
{
    DriverArchive archive;
    for (int i = 1; i <= count; ++i)
        archive.append(sampleDriver(i));
    archive.close();
}

inline qint64 storedCount()
{
    DriverArchive archive;
    return archive.count();
}

inline TRecConducente storedDriver(qint64 position)
{
    DriverArchive archive;
    return archive.readAt(position);
}
