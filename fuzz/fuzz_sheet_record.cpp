// The service-sheet archive's records.
#include "RecordFuzz.h"

#include "storage/records/TRecFoglio.h"

// The shared record check, run on TRecFoglio with every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzRecord<TRecFoglio>(data, size);
}
