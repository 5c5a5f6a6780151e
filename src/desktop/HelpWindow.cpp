#include "HelpWindow.h"

#include "HelpTopics.h"
#include "TfrmGuida.h"

void showHelp(QWidget *parent, const HelpTopic &topic)
{
    // A new window each time, so every topic starts from the top.
    TfrmGuida window(parent);
    window.setTopic(topic);
    window.exec();
}
