#include "HelpWindow.h"

#include "HelpTopics.h"

// TODO(shell): TfrmGuida.
void showHelp(QWidget *, const HelpTopic &) {}
