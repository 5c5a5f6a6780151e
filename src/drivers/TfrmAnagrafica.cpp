#include "TfrmAnagrafica.h"

TfrmAnagrafica::TfrmAnagrafica(QWidget *home, QWidget *parent)
    : QMainWindow(parent)
    , m_home(home)
{}
