#pragma once

#include "desktop/CompanionDialog.h"

#include "storage/copies/SafetyCopy.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// "Copie di sicurezza": where the copies go and how many are kept, a copy now, the copies
// found in that folder, and a restore from one of them or from any folder holding the
// program's files (an old PC's program folder).
class TfrmCopie final : public CompanionDialog
{
    Q_OBJECT

public:
    explicit TfrmCopie(QWidget *parent = nullptr);

    void btnSfogliaClick();
    void spnConservaChange();
    void btnCopiaClick();
    void btnRipristinaClick();
    void btnAltraCartellaClick();

    // The copies listed, newest first, as the list shows them.
    const QList<SafetyCopy::CopyInfo> &copies() const { return m_copies; }

private:
    void fillList();
    void saveSettings();
    void restoreFrom(const QString &folder, const QString &question);

    QLineEdit *m_folder;
    QSpinBox *m_keep;
    QTreeWidget *m_list;
    QPushButton *m_restore;
    QList<SafetyCopy::CopyInfo> m_copies;
};
