#pragma once

struct HelpTopic;
class QWidget;

// Shows one help topic in a new modal help window owned by `parent`, destroyed on closing.
void showHelp(QWidget *parent, const HelpTopic &topic);
