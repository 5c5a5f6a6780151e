#pragma once

#include <QString>

namespace MailTarget {

// What the e-mail button hands to the shell: "mailto:" and the trimmed address, in double
// quotes. The address is not checked; an empty one opens a message without recipient.
QString forAddress(const QString &address);

} // namespace MailTarget
