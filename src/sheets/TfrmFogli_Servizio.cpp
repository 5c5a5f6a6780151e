#include "TfrmFogli_Servizio.h"

TfrmFogli_Servizio::TfrmFogli_Servizio(QWidget *home, QWidget *parent)
    : QMainWindow(parent)
    , m_home(home)
{}
