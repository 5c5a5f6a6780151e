#include "HelpTopics.h"

QString HelpTopic::body() const
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

namespace HelpTopics {
// TODO(shell): the general topic.
HelpTopic general() { return {}; }
} // namespace HelpTopics
