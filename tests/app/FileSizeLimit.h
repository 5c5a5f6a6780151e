#pragma once

#include <QtGlobal>

// Limits how large a file this process may write, like a full disk: unlike permissions,
// the limit holds for root too. Writes past it fail instead of raising SIGXFSZ.
// Windows has no such per-process limit, so a test skips its full-disk case there: put
// SKIP_WITHOUT_FILE_SIZE_LIMIT() just before the limit is set.
#ifdef Q_OS_WIN

#define SKIP_WITHOUT_FILE_SIZE_LIMIT()                                                         \
    QSKIP("Windows has no per-process file-size limit to stand for a full disk")

class FileSizeLimit final
{
public:
    explicit FileSizeLimit(qint64) { }
};

#else

#include <csignal>
#include <sys/resource.h>

#define SKIP_WITHOUT_FILE_SIZE_LIMIT()                                                         \
    do {                                                                                       \
    } while (false)

class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
};

#endif
