/*
 * Carries a Qt message as a standard runtime error, kept whole.
 */
#include "ReportError.h"

ReportError::ReportError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}
