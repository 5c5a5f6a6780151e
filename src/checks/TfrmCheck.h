#pragma once

#include "CheckHeading.h"
#include "CheckVerdict.h"

#include "ui/PastedText.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// What the four check windows share: the heading picture, the title, one large code box
// with "Controlla" beside it and "Chiudi" under it. Enter in the box presses "Controlla",
// which shows the verdict and closes the window, except after a message that asks the user
// to correct the entry.
class TfrmCheck : public QDialog
{
    Q_OBJECT

public:
    enum class Keys {
        Any,
        DigitsOnly, // TextEntry's digits-only key policy, without its exception
    };
    enum class Letters { AsTyped, UpperCaseWhileTyping };

    struct Setup
    {
        QString caption;
        QString heading;
        CheckHeading::Emblem emblem;
        QString title;
        QString boxName;
        int maxLength;
        Keys keys;
        Letters letters;
        PastedText::Rule pasted;
        CheckVerdict (*judge)(const QString &boxText);
    };

    QLineEdit *box() const { return m_box; }

    void btnControllaClick();
    void btnChiudiClick();

protected:
    TfrmCheck(const Setup &setup, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void FormShow();

    CheckVerdict (*m_judge)(const QString &boxText);
    CheckHeading *m_imgLogo;
    QLabel *m_lblTitolo;
    QLineEdit *m_box;
    QPushButton *m_btnControlla;
    QPushButton *m_btnChiudi;
};
