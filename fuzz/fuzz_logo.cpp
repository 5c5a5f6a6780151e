// Any file chosen as the carrier's logo: it loads (or gives the euro picture) without
// reading outside its memory, and what is stored as Logo.bmp reads back as the same picture.
#include "FuzzSupport.h"

#include "sheets/CarrierLogo.h"
#include "storage/platform/ProgramFolder.h"

#include <QImageReader>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool once = [] {
        ProgramFolder::setPath(fuzzFolder().path());
        // A header may claim any size; a smaller limit than the reader's own keeps a run
        // fast without changing what is tried.
        QImageReader::setAllocationLimit(32);
        return true;
    }();
    (void)once;
    const QString chosen = fuzzFolder().filePath(QStringLiteral("scelto.bmp"));
    writeFile(chosen, fuzzBytes(data, size));

    const QImage picture = CarrierLogo::loadPicture(chosen);
    FUZZ_ASSERT(!picture.isNull());
    if (!CarrierLogo::save(picture))
        return 0;
    const QImage stored = CarrierLogo::load();
    // The stored bitmap has no transparency: compare with the picture laid on white.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    FUZZ_ASSERT(stored.convertToFormat(QImage::Format_RGB32) == flat);
    return 0;
}
