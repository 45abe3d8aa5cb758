// A plane library that answers another version and knows only the entry points of a Show: the
// control beside it binds it from its own folder.
#include <cstdint>
#include <cstring>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/memory.h"

namespace {
std::int16_t figuresCreees = 0;
}  // namespace

VK_EXPORT plat::HGlobal VR32NumeroVersion() {
    const char version[] = "1.4.0.1";
    const plat::HGlobal h = plat::globalAlloc(plat::GMEM_MOVEABLE, sizeof version);
    std::memcpy(plat::globalLock(h), version, sizeof version);
    plat::globalUnlock(h);
    return h;
}
VK_EXPORT std::int16_t VRCreeFigEtRenvoieNumero(plat::Hwnd, const char*, const char*, const char*) {
    return ++figuresCreees;
}
VK_EXPORT void VRCreeFig(std::int16_t, const char*, const char*, const char*) {}
VK_EXPORT void VRChangeCouleurFondFigure(std::int16_t, std::int32_t) {}
VK_EXPORT void VRRepeintFigure(std::int16_t, plat::Dc*) {}
VK_EXPORT void VRSize(std::int16_t, std::int32_t) {}
VK_EXPORT void VRDetruitFigure(std::int16_t) {}
