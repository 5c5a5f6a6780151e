#pragma once

#include "desktop/CompanionDialog.h"

#include <optional>

class QLineEdit;

// "Archivio su server": the connection line of the server keeping the archives, a test of
// it, and the move of this program folder's data onto that server.
class TfrmServer final : public CompanionDialog
{
    Q_OBJECT

public:
    explicit TfrmServer(QWidget *parent = nullptr);

    void btnProvaClick();
    void btnSalvaClick();
    void btnSpostaClick();

private:
    // The line as typed, blanks around it removed; empty after a message when it may not be
    // kept.
    std::optional<QString> acceptedLine();
    // As acceptedLine(), but an empty line too is refused, saying so.
    std::optional<QString> serverLine();

    QLineEdit *m_line;
};
