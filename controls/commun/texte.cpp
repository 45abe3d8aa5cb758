#include "controls/commun/texte.h"

#include <cstring>

#include "controls/commun/valeur.h"
#include "platform/memory.h"

namespace controls {

std::string texteDeHandle(plat::HGlobal handle) {
    if (handle == 0) return "";
    const auto* p = static_cast<const char*>(plat::globalLock(handle));
    if (!p) throw Echec("Poign\xE9" "e de texte invalide");
    // A block without its terminating zero is read to its end, never past it.
    std::string t(p, strnlen(p, plat::globalSize(handle)));
    plat::globalUnlock(handle);
    plat::globalFree(handle);
    return t;
}

}  // namespace controls
