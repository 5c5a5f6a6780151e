#include "MailTarget.h"

#include "storage/records/TextField.h"

namespace MailTarget {

QString forAddress(const QString &address)
{
    // A "?" would start header fields ("?attach=", "?bcc=") that the mail program obeys,
    // "&" would add more and "#" would cut the address; encoded, they stay part of the
    // address, and "%" is encoded first so that an encoding typed in the box is sent as
    // typed rather than decoded into one of them.
    QString text = TextField::trimmed(address);
    text.replace(u'%', QStringLiteral("%25"));
    text.replace(u'?', QStringLiteral("%3F"));
    text.replace(u'&', QStringLiteral("%26"));
    text.replace(u'#', QStringLiteral("%23"));
    return QStringLiteral("\"mailto:") + text + u'"';
}

} // namespace MailTarget
