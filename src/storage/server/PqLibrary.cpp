#include "storage/server/PqLibrary.h"

#include <QLibrary>

#include <atomic>

namespace {

std::atomic<bool> loaded {false};

// The library's name as the system's loader looks for it: beside the program on Windows,
// Debian's libpq5 on Linux.
void nameProgramLibrary(QLibrary &library)
{
#ifdef Q_OS_WIN
    library.setFileName(QStringLiteral("libpq"));
#else
    library.setFileNameAndVersion(QStringLiteral("pq"), 5);
#endif
}

std::unique_ptr<PqLibrary> resolve(QLibrary &library, QString &problem)
{
    if (!library.load()) {
        problem = QStringLiteral("la libreria libpq non può essere caricata (%1)")
                      .arg(library.errorString());
        return nullptr;
    }
    auto functions = std::make_unique<PqLibrary>();
    bool complete = true;
    const auto find = [&](auto &function, const char *name) {
        function
            = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function && complete) {
            complete = false;
            problem = QStringLiteral("la libreria libpq non ha la funzione %1")
                          .arg(QLatin1String(name));
        }
    };
    find(functions->PQconnectdb, "PQconnectdb");
    find(functions->PQconnectdbParams, "PQconnectdbParams");
    find(functions->PQfinish, "PQfinish");
    find(functions->PQstatus, "PQstatus");
    find(functions->PQerrorMessage, "PQerrorMessage");
    find(functions->PQconninfoParse, "PQconninfoParse");
    find(functions->PQconninfoFree, "PQconninfoFree");
    find(functions->PQfreemem, "PQfreemem");
    find(functions->PQexec, "PQexec");
    find(functions->PQexecParams, "PQexecParams");
    find(functions->PQsendQueryParams, "PQsendQueryParams");
    find(functions->PQgetResult, "PQgetResult");
    find(functions->PQenterPipelineMode, "PQenterPipelineMode");
    find(functions->PQexitPipelineMode, "PQexitPipelineMode");
    find(functions->PQpipelineSync, "PQpipelineSync");
    find(functions->PQresultStatus, "PQresultStatus");
    find(functions->PQresultErrorField, "PQresultErrorField");
    find(functions->PQclear, "PQclear");
    find(functions->PQntuples, "PQntuples");
    find(functions->PQgetisnull, "PQgetisnull");
    find(functions->PQgetvalue, "PQgetvalue");
    find(functions->PQgetlength, "PQgetlength");
    if (!complete)
        return nullptr;
    return functions;
}

} // namespace

const PqLibrary *PqLibrary::get(QString *problem)
{
    // Loaded once, by whichever thread comes first; it stays for the whole process, since
    // connections of any thread may still use it.
    struct Once
    {
        Once()
        {
            nameProgramLibrary(library);
            functions = resolve(library, reason);
            if (functions)
                loaded = true;
        }
        QLibrary library; // never unloaded: QLibrary leaves it in the process
        std::unique_ptr<PqLibrary> functions;
        QString reason;
    };
    static const Once once;
    if (!once.functions && problem)
        *problem = once.reason;
    return once.functions.get();
}

bool PqLibrary::isLoaded()
{
    return loaded;
}

std::unique_ptr<PqLibrary> PqLibrary::loadFrom(const QString &library, QString &problem)
{
    QLibrary file(library);
    return resolve(file, problem);
}
