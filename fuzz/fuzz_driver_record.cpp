// The driver archive's records.
#include "RecordFuzz.h"

#include "storage/records/TRecConducente.h"

// Called once per input; fuzzRecord checks that TRecConducente records decode and re-encode
// unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzRecord<TRecConducente>(data, size);
}
