#pragma once

#include <QObject>

#include <memory>

class QApplication;
class QWidget;

// Makes the long-lived windows once, in their fixed order, and shows the first one.
class Startup final
{
public:
    explicit Startup(QApplication &app);
    ~Startup();

private:
    std::unique_ptr<QWidget> m_first;
};
