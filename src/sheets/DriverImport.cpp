#include "DriverImport.h"

#include "SheetBoxTable.h"
#include "TfrmFogli_Servizio.h"

#include "storage/TRecConducente.h"
#include "storage/TextField.h"

#include <QLineEdit>

namespace {

// Until the shared helper lands: the box shows the whole text; only saving cuts it.
void setWholeText(QLineEdit *box, const QString &text)
{
    if (text.size() > box->maxLength())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

} // namespace

namespace DriverImport {

void intoSheet(TfrmFogli_Servizio &editor, const TRecConducente &driver)
{
    using namespace SheetBoxes;
    const auto put = [&editor](int box, const QString &field) {
        setWholeText(editor.box(box), TextField::trimmed(field));
    };
    put(txtConducente, driver.Conducente);
    put(txtCodFisc, driver.CodFisc);
    put(txtID, driver.Veicolo);
    put(txtTarga, driver.Targa);
}

} // namespace DriverImport
