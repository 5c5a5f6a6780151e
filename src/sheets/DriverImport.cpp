#include "DriverImport.h"

#include "SheetBoxTable.h"
#include "TfrmFogli_Servizio.h"

#include "storage/records/TRecConducente.h"
#include "storage/records/TextField.h"

namespace DriverImport {

void intoSheet(TfrmFogli_Servizio &editor, const TRecConducente &driver)
{
    using namespace SheetBoxes;
    // Whole, as the box shows and prints them: a plate of up to 30 characters is cut to the
    // record's 12 only when the sheet is saved.
    editor.setBoxText(txtConducente, TextField::trimmed(driver.Conducente));
    editor.setBoxText(txtCodFisc, TextField::trimmed(driver.CodFisc));
    editor.setBoxText(txtID, TextField::trimmed(driver.Veicolo));
    editor.setBoxText(txtTarga, TextField::trimmed(driver.Targa));
}

bool onHoliday(const TRecConducente &driver)
{
    return TextField::trimmed(driver.Ferie) == QStringLiteral("Sì");
}

} // namespace DriverImport
