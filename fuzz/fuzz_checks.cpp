// The four identifier checks and their windows' verdicts, on any text a box may hold.
#include "FuzzSupport.h"

#include "checks/CheckCarta.h"
#include "checks/CheckCodFisc.h"
#include "checks/CheckIban.h"
#include "checks/CheckPartitaIva.h"
#include "checks/CheckVerdict.h"

namespace {

void check(const QString &text)
{
    CheckCodFisc(text);
    hasCodFiscShape(text);
    CheckPartitaIva(text);
    cardTypeName(CheckCarta(text), text.trimmed());
    CheckIban(text);
    CheckVerdicts::codFisc(text);
    CheckVerdicts::partitaIva(text);
    CheckVerdicts::carta(text);
    CheckVerdicts::iban(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    check(QString::fromUtf8(bytes));
    check(QString::fromLatin1(bytes));
    return 0;
}
