#pragma once

#include "ui/GradientWidget.h"

#include <QList>
#include <QRect>
#include <functional>

// The home window: the launcher of the two apps, shown after the login.
class TfrmAvvio final : public GradientWidget
{
    Q_OBJECT

public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

    // The two editors, each made by its function when first opened.
    void setApps(
        std::function<QWidget *()> driverRegistry, std::function<QWidget *()> serviceSheets);
    // Says once a session, when first shown, that no copies are made on leaving while no
    // copies' folder is set (the program's own home window does).
    void setCopiesReminder(bool on) { m_copiesReminder = on; }

    // Opens the availability window over `opener`, made by whoever builds the editors.
    void setAvailability(std::function<void(QWidget *opener)> open)
    {
        m_availability = std::move(open);
    }

    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgDisponibilitaClick();
    void imgCopieClick();
    void imgServerClick();
    void cmdRiepilogoMeseClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A server that cannot be reached is said when the program starts, not at the first
    // command.
    void checkArchives();
    void showApp(const std::function<QWidget *()> &app);
    // The automatic safety copy, then the end of the program.
    void leave();
    // Puts a picture at its place in the 1016 x 713 design, kept centred.
    void place(QWidget *picture, const QRect &design);
    void layOut();

    struct Placed
    {
        QWidget *picture;
        QRect design;
    };
    QList<Placed> m_layout;

    std::function<QWidget *()> m_driverRegistry;
    std::function<QWidget *()> m_serviceSheets;
    std::function<void(QWidget *)> m_availability;
    bool m_left = false;
    bool m_checked = false;
    bool m_copiesReminder = false;
};
