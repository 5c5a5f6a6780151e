#pragma once

#include "ui/GradientWidget.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TfrmPassword;

// The change-password window, shown from the login window and returning to it.
class TfrmCambiaPassword final : public GradientWidget
{
    Q_OBJECT

public:
    explicit TfrmCambiaPassword(TfrmPassword *login, QWidget *parent = nullptr);

    void cmdOKClick();
    void cmdEsciClick();

    // The refusal of a new password the store cannot keep.
    static QString unstorableText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateOK();
    // Empties both new-password boxes and asks for them again.
    void retypeNew();

    TfrmPassword *m_login;
    QLineEdit *m_txtPasswordOld;
    QLineEdit *m_txtPasswordNew;
    QLineEdit *m_txtConferma;
    QPushButton *m_cmdOK;
    QLabel *m_lblMemory;
    bool m_placed = false;
};
