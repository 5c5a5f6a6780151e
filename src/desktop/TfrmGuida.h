#pragma once

#include "CompanionDialog.h"

struct HelpTopic;
class QLabel;
class QPlainTextEdit;

// The help window: one topic, and the way to the PDF manual.
class TfrmGuida final : public CompanionDialog
{
    Q_OBJECT

public:
    explicit TfrmGuida(QWidget *parent = nullptr);

    void setTopic(const HelpTopic &topic);
    void lnkWebClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_lblTitolo;
    QPlainTextEdit *m_txtGuida;
};
