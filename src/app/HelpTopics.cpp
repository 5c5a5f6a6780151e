#include "HelpTopics.h"

QString HelpTopic::body() const
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

namespace HelpTopics {
// TODO(shell): the texts of the five topics.
HelpTopic general() { return {}; }
HelpTopic sheetEditor() { return {}; }
HelpTopic driverEditor() { return {}; }
HelpTopic sheetExport() { return {}; }
HelpTopic driverExport() { return {}; }
} // namespace HelpTopics
