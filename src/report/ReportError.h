#pragma once

#include <QString>

#include <stdexcept>

// Any failure of a document operation: a missing object, a page that cannot be laid out,
// a printer or file that refuses the pages. The text says what went wrong, in Italian.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
