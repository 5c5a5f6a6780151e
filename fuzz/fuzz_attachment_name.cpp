// Any name an attached document may have, chosen or read back from a damaged card: its
// document is either none or a file directly inside the documents folder, and the bare name
// of a chosen path never keeps a folder part.
#include "FuzzSupport.h"

#include "drivers/AttachedDocuments.h"
#include "storage/platform/ProgramFolder.h"
#include "storage/records/TextField.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool once = [] {
        ProgramFolder::setPath(fuzzFolder().path());
        return true;
    }();
    (void)once;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));

    const QString bare = AttachedDocuments::bareName(text);
    FUZZ_ASSERT(!bare.contains(u'/') && !bare.contains(u'\\'));
    FUZZ_ASSERT(text.endsWith(bare));

    const QString path = AttachedDocuments::documentPath(text);
    if (path.isEmpty())
        return 0;
    // Compared as text: a name the file system cannot hold (a NUL in it) is refused when
    // opened, but must not reach outside the folder either.
    const QString name = TextField::trimmed(text);
    FUZZ_ASSERT(path == AttachedDocuments::folderPath() + u'/' + name);
    FUZZ_ASSERT(!name.contains(u'/') && !name.contains(u'\\'));
    FUZZ_ASSERT(name != u"." && name != u"..");
    return 0;
}
