#include "Startup.h"

#include "ui/GradientWidget.h"
#include "ui/Translation.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

Startup::Startup(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    Translation::installItalian(app);

    // Placeholder first window until the login window takes its place.
    auto *window = new GradientWidget;
    window->setWindowTitle(QStringLiteral(" Velmora"));
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(QStringLiteral("Velmora"), window);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font: bold 28pt 'Verdana'; color: white;"));
    layout->addWidget(label);
    window->resize(480, 320);
    window->show();
    m_first.reset(window);
}

Startup::~Startup() = default;
