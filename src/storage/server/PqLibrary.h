#pragma once

#include <QString>

#include <libpq-fe.h>

#include <memory>

// libpq's functions, looked up in the library the first time the archives go to a server.
// A firm on the files never loads it, nor the libraries it brings with it (TLS, Kerberos,
// LDAP): twenty of them on Linux, which made the start-up slower and bigger for everyone.
struct PqLibrary
{
    decltype(&::PQconnectdb) PQconnectdb;
    decltype(&::PQconnectdbParams) PQconnectdbParams;
    decltype(&::PQfinish) PQfinish;
    decltype(&::PQstatus) PQstatus;
    decltype(&::PQerrorMessage) PQerrorMessage;
    decltype(&::PQconninfoParse) PQconninfoParse;
    decltype(&::PQconninfoFree) PQconninfoFree;
    decltype(&::PQfreemem) PQfreemem;
    decltype(&::PQexec) PQexec;
    decltype(&::PQexecParams) PQexecParams;
    decltype(&::PQsendQueryParams) PQsendQueryParams;
    decltype(&::PQgetResult) PQgetResult;
    decltype(&::PQenterPipelineMode) PQenterPipelineMode;
    decltype(&::PQexitPipelineMode) PQexitPipelineMode;
    decltype(&::PQpipelineSync) PQpipelineSync;
    decltype(&::PQresultStatus) PQresultStatus;
    decltype(&::PQresultErrorField) PQresultErrorField;
    decltype(&::PQclear) PQclear;
    decltype(&::PQntuples) PQntuples;
    decltype(&::PQgetisnull) PQgetisnull;
    decltype(&::PQgetvalue) PQgetvalue;
    decltype(&::PQgetlength) PQgetlength;

    // The program's libpq, loaded once for the whole process; null when it cannot be, with
    // the reason in `problem` (in Italian, for the user's message).
    static const PqLibrary *get(QString *problem = nullptr);

    // Whether get() has loaded it: a session on the files never should.
    static bool isLoaded();

    // The functions from the library file or name `library` (tried by tests with libraries
    // that are missing or are not libpq); null with the reason in `problem`.
    static std::unique_ptr<PqLibrary> loadFrom(const QString &library, QString &problem);
};
