#pragma once

#include <QColor>
#include <QDialog>

class QPushButton;

// The small window that explains a print or preview and asks for confirmation: a white
// panel with a picture and three texts, "Annulla" and the command button. The windows
// that print a document derive from it and do their work in btnStampaClick().
class PrintWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Picture { Printer, PreviewOfPrinter };

    struct Setup
    {
        const char *objectName;
        QString caption;
        QColor gradientTop;
        Picture picture;
        QString heading;
        QString explanation;
        QString instruction;
        QString command; // the caption of `btnStampa`
        int buttonWidth; // both buttons
        int commandLeft; // where `btnStampa` starts
    };

    PrintWindow(const Setup &setup, QWidget *parent);

    // The print on paper, explained alike for every document: caption " Stampa documento",
    // the printer, its three texts and the command "Stampa".
    static Setup printOnPaper(
        const char *objectName, const QColor &gradientTop, int buttonWidth, int commandLeft);

    virtual void btnStampaClick() = 0;
    void btnAnnullaClick() { reject(); }

protected:
    void showEvent(QShowEvent *event) override;
    // Runs each time the window is shown by its opener.
    virtual void FormShow() { }

private:
    void buildExplanation(const Setup &setup);
};
