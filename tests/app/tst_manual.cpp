#include "app/Manual.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

HelpTopic topic(const QString &title, int paragraphs)
{
    HelpTopic t{title, {}};
    for (int i = 0; i < paragraphs; ++i)
        t.paragraphs.append(QStringLiteral("Paragrafo %1: ").arg(i + 1)
                            + QString(QStringLiteral("testo di prova, ")).repeated(30));
    return t;
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTopicWithTextIsInTheManual();
    void titlePageThenOneSectionPerTopic();
    void failedWriteKeepsTheOldManual();
};

void TestManual::everyTopicWithTextIsInTheManual()
{
    const QList<HelpTopic> topics = Manual::topics();
    QVERIFY(!topics.isEmpty());
    QCOMPARE(topics.first().title, HelpTopics::general().title);
    for (const HelpTopic &t : topics)
        QVERIFY2(!t.paragraphs.isEmpty(), qPrintable(t.title));
}

void TestManual::titlePageThenOneSectionPerTopic()
{
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));

    QVERIFY(Manual::write(path, {}));
    QVERIFY(bytesOf(path).startsWith("%PDF-"));
    QCOMPARE(pageCount(bytesOf(path)), 1);

    // Each topic starts on a page of its own; a long one runs over several.
    QVERIFY(Manual::write(path, {topic("Breve", 1), topic("Altro", 2)}));
    QCOMPARE(pageCount(bytesOf(path)), 3);
    QVERIFY(Manual::write(path, {topic("Breve", 1), topic("Lungo", 40)}));
    QVERIFY(pageCount(bytesOf(path)) > 3);
}

void TestManual::failedWriteKeepsTheOldManual()
{
    TempProgramFolder folder;
    QVERIFY(!Manual::write(folder.filePath(QStringLiteral("missing/Guida.pdf")), {}));

    const QString path = folder.filePath(QStringLiteral("Guida.pdf"));
    QVERIFY(Manual::write(path, {topic("Breve", 1)}));
    const QByteArray before = bytesOf(path);
    {
        FileSizeLimit full(2000); // the disk fills up while the new manual is written
        QVERIFY(!Manual::write(path, {topic("Lungo", 40)}));
    }
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Guida.pdf"});
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
