#include "MailTarget.h"

#include "storage/TextField.h"

namespace MailTarget {

QString forAddress(const QString &address)
{
    return QStringLiteral("\"mailto:") + TextField::trimmed(address) + u'"';
}

} // namespace MailTarget
