/*
 * Holds the one installed ads probe as a plain, non-owning pointer.
 */
#include "platform/driver/AdsProbe.h"

namespace engine {

namespace {
AdsProbe* g_probe = nullptr;
}

AdsProbe* AdsProbe::current() { return g_probe; }
void AdsProbe::install(AdsProbe* probe) { g_probe = probe; }

}  // namespace engine
