#include "HelpTopics.h"

namespace HelpTopics {
// TODO(drivers): the driver editor's and the driver export's topics.
HelpTopic driverEditor() { return {}; }
HelpTopic driverExport() { return {}; }
} // namespace HelpTopics
