#include "CompanionDialog.h"

#include "ui/Placement.h"

#include "ui/GradientWidget.h"

#include <QPushButton>

CompanionDialog::CompanionDialog(const QString &objectName, const QString &caption,
                                 const QSize &size, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Placement::fixedWithoutButtons(this, size.width(), size.height(), Placement::Kind::Dialog);
    m_surface = new GradientWidget(QColor(0xE6, 0xF0, 0xF8), Colours::White, this);
    m_surface->setGeometry(0, 0, size.width(), size.height());
}

QPushButton *CompanionDialog::addCloseButton(const QRect &at)
{
    auto *button = new QPushButton(QStringLiteral("Chiudi"), m_surface);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setGeometry(at);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

void CompanionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centreOnScreen)
        Placement::centreOnScreen(this);
}
