#pragma once

#include <QDialog>
#include <QImage>

class DrawnPicture;

// Chooses the carrier's logo for the printed sheet: a picture file, the built-in euro or
// nothing at all, stored as "Logo.bmp" by "Applica e chiudi".
class TfrmLogo final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLogo(QWidget *editor);

    // What "Applica e chiudi" would store now.
    const QImage &workingPicture() const { return m_working; }

    void btnSfogliaClick();
    void imgEuroClick();
    void btnCancLogoClick();
    void btnApplicaClick();
    void btnAnnullaClick();

    static QString dialogTitle();
    static QString dialogFilter();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void buildHeading();
    void buildLogoFrame();
    void setWorking(const QImage &picture);

    QImage m_working;
    DrawnPicture *m_imgLogo = nullptr;
};
