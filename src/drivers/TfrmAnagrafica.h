#pragma once

#include <QMainWindow>

// TODO(editor): the whole window.
class TfrmAnagrafica final : public QMainWindow
{
    Q_OBJECT

public:
    // `home` is the home window, shown again when the user leaves the editor.
    explicit TfrmAnagrafica(QWidget *home, QWidget *parent = nullptr);

private:
    QWidget *m_home;
};
