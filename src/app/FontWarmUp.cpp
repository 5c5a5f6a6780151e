#include "FontWarmUp.h"

#ifdef VELMORA_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

namespace FontWarmUp {

#ifdef VELMORA_FONTCONFIG

void start()
{
    // FcInit may run in any thread and only once takes effect; the toolkit's own call then
    // finds the configuration read. Nothing waits for this thread: the process may end first.
    std::thread([] { FcInit(); }).detach();
}

bool readsAhead()
{
    return true;
}

#else

void start() { }

bool readsAhead()
{
    return false;
}

#endif

} // namespace FontWarmUp
