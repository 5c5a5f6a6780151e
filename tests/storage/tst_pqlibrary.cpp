/*
 * Tests how libpq is loaded and what the user is told when it cannot be. First, loadFrom is given
 * a name that cannot be loaded and then a real library that lacks PQconnectdb, and each must fail
 * with a reason that starts with the expected Italian text. Then get loads the program's own
 * library, isLoaded becomes true, and later calls return the same pointer, whose functions are
 * libpq's.
 */
#include "storage/server/PqLibrary.h"

#include <QTest>

// libpq is looked up when first needed; what the user is told when it cannot be.
class TestPqLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void libraryThatCannotServeIsNamed_data();
    void libraryThatCannotServeIsNamed();
    void programsLibraryIsLoadedOnce();
};

void TestPqLibrary::libraryThatCannotServeIsNamed_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "velmora-nessuna-libreria"
                             << "la libreria libpq non può essere caricata (";
#ifdef Q_OS_WIN
    const QString other = QStringLiteral("kernel32");
#else
    const QString other = QStringLiteral("libc.so.6");
#endif
    QTest::newRow("not libpq") << other << "la libreria libpq non ha la funzione PQconnectdb";
}

void TestPqLibrary::libraryThatCannotServeIsNamed()
{
    QFETCH(QString, library);
    QFETCH(QString, reason);
    QString problem;
    // loadFrom reports failure through its return value and writes the reason into problem. Only
    // the start of the reason is compared, because the text after the opening parenthesis varies
    // by system.
    QVERIFY(!PqLibrary::loadFrom(library, problem));
    QVERIFY2(problem.startsWith(reason), qPrintable(problem));
}

void TestPqLibrary::programsLibraryIsLoadedOnce()
{
    // Qt runs the slots in declaration order, so this check requires that the failed loadFrom
    // calls made earlier left the library counted as not loaded.
    QVERIFY(!PqLibrary::isLoaded());
    QString problem;
    const PqLibrary *library = PqLibrary::get(&problem);
    QVERIFY2(library, qPrintable(problem));
    QVERIFY(PqLibrary::isLoaded());
    QCOMPARE(PqLibrary::get(), library);

    // The functions are libpq's: a line it cannot read is refused with its reason.
    char *error = nullptr;
    // An unknown keyword makes PQconninfoParse return null and set error to a message naming the
    // keyword. That message is freed with the same library's PQfreemem.
    PQconninfoOption *parsed = library->PQconninfoParse("nessuna_chiave=1", &error);
    QVERIFY(!parsed);
    QVERIFY(error && QByteArray(error).contains("nessuna_chiave"));
    library->PQfreemem(error);
}

QTEST_GUILESS_MAIN(TestPqLibrary)
#include "tst_pqlibrary.moc"
