#pragma once

#include "SheetRecordMapping.h"

#include "report/PrintWindow.h"
#include "storage/open/VoidMarks.h"

#include <QImage>

#include <optional>

// Prints or previews the service sheet from the editor's boxes: the one design behind
// `TfrmStampaFoglio` and `TfrmAnteprimaFoglio`, which differ only in their texts, in what
// the command does with the page and in the failure message.
class SheetOutputWindow : public PrintWindow
{
    Q_OBJECT

public:
    enum class Output { Print, Preview };

    // `texts` are the editor's boxes as they stand, saved or not.
    SheetOutputWindow(const Setup &setup, Output output, const SheetTexts &texts, QWidget *editor);

    void btnStampaClick() override;

    static QString printFailure();
    static QString previewFailure();
    // The picture the page will carry: the logo file, or the built-in euro; a null picture
    // when the logo could not be read.
    const QImage &logo() const { return m_imgLogo; }
    // The mark of a voided sheet, printed on the page; none for any other.
    void setVoided(const std::optional<VoidMarks::Mark> &mark) { m_voided = mark; }

protected:
    void FormShow() override;

private:
    void loadLogo();
    // The message that stops the output, empty when the page can be made.
    QString unreadProblem();

    Output m_output;
    SheetTexts m_texts;
    QImage m_imgLogo;
    QString m_logoProblem;
    std::optional<VoidMarks::Mark> m_voided;
};

class TfrmStampaFoglio final : public SheetOutputWindow
{
    Q_OBJECT

public:
    TfrmStampaFoglio(const SheetTexts &texts, QWidget *editor);
};

class TfrmAnteprimaFoglio final : public SheetOutputWindow
{
    Q_OBJECT

public:
    TfrmAnteprimaFoglio(const SheetTexts &texts, QWidget *editor);
};
