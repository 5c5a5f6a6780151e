#pragma once

#include <QString>

namespace MailTarget {

// What the e-mail button hands to the shell: "mailto:" and the trimmed address, in double
// quotes, with "%", "?", "&" and "#" percent-encoded so that only the address reaches the
// mail program, never a header or an attachment. The address is not checked otherwise; an
// empty one opens a message without recipient.
QString forAddress(const QString &address);

} // namespace MailTarget
