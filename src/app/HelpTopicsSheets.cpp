#include "HelpTopics.h"

namespace HelpTopics {
// TODO(sheets): the sheet editor's and the sheet export's topics.
HelpTopic sheetEditor() { return {}; }
HelpTopic sheetExport() { return {}; }
} // namespace HelpTopics
