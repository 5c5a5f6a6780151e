/*
 * A fixed-size dialog whose content is a gradient surface covering its whole area. The add helpers
 * place a close button, a bold caption or a wrapped note on that surface at absolute rectangles,
 * so callers position content by coordinates rather than layouts.
 */
#include "CompanionDialog.h"

#include "ui/Placement.h"

#include "ui/GradientWidget.h"

#include <QLabel>
#include <QPushButton>

CompanionDialog::CompanionDialog(const QString &objectName, const QString &caption,
                                 const QSize &size, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Placement::fixedWithoutButtons(this, size.width(), size.height(), Placement::Kind::Dialog);
    // The surface is sized by hand, with no layout, so it must match the size given to Placement.
    m_surface = new GradientWidget(QColor(0xE6, 0xF0, 0xF8), Colours::White, this);
    m_surface->setGeometry(0, 0, size.width(), size.height());
}

QPushButton *CompanionDialog::addCloseButton(const QRect &at)
{
    auto *button = new QPushButton(QStringLiteral("Chiudi"), m_surface);
    button->setObjectName(QStringLiteral("btnChiudi"));
    button->setGeometry(at);
    // Chiudi accepts rather than rejects, so exec() returns Accepted.
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QLabel *CompanionDialog::addCaption(const QString &text, const QRect &at)
{
    auto *label = new QLabel(text, m_surface);
    label->setGeometry(at);
    label->setStyleSheet(QStringLiteral("color: #1F3B5A; font: bold 10pt 'Verdana';"));
    return label;
}

QLabel *CompanionDialog::addNote(const QString &text, const QRect &at)
{
    auto *label = new QLabel(text, m_surface);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #1F3B5A; font: 8pt 'Verdana';"));
    return label;
}

void CompanionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Unlike the check windows, the dialog is centred on every show, spontaneous or not, while
    // m_centreOnScreen is true.
    if (m_centreOnScreen)
        Placement::centreOnScreen(this);
}
