// A space library of the right version that knows only the entry points of a Show: the control
// beside it binds it from its own folder, and finds no figure text there.
#include <cstdint>
#include <cstring>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/memory.h"

VK_EXPORT plat::HGlobal KR32NumeroVersion() {
    const char version[] = "1.4.0.0";
    const plat::HGlobal h = plat::globalAlloc(plat::GMEM_MOVEABLE, sizeof version);
    std::memcpy(plat::globalLock(h), version, sizeof version);
    plat::globalUnlock(h);
    return h;
}
VK_EXPORT std::int16_t KRCreeFigEtRenvoieNumero(plat::Hwnd, const char*, const char*, const char*) { return 1; }
VK_EXPORT void KRCreeFig(std::int16_t, const char*, const char*, const char*) {}
VK_EXPORT void KRChangeCouleurFondFigure(std::int16_t, std::int32_t) {}
VK_EXPORT void KRRepeintFigure(std::int16_t, plat::Dc*) {}
VK_EXPORT void KRSize(std::int16_t, std::int32_t) {}
VK_EXPORT void KRDetruitFigure(std::int16_t) {}
