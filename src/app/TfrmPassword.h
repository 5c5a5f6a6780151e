#pragma once

#include "ui/GradientWidget.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window: the program's first and main window.
class TfrmPassword final : public GradientWidget
{
    Q_OBJECT

public:
    explicit TfrmPassword(QWidget *parent = nullptr);

    // The windows a login leads to, each made by its function when first needed.
    void setNextWindows(std::function<QWidget *()> home, std::function<QWidget *()> changePassword);

    // Back from the change-password window: an empty box, ready for a new login.
    void returnFromChange();

    void cmdOKClick();
    void btnCambiaPasswordClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateOK();

    QLineEdit *m_txtPassword;
    QPushButton *m_cmdOK;
    QLabel *m_lblMemory;
    std::function<QWidget *()> m_home;
    std::function<QWidget *()> m_changePassword;
    bool m_placed = false;
};
