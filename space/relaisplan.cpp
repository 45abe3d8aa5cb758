// The plane entry points the space-figure control asks this library for, passed on to the plane
// library's own. Under their own names here, a direct call would call the pass-through itself:
// each is looked up in the plane library, which is loaded with this one.
#include <dlfcn.h>

#include <cstdint>

#include "base/export.h"
#include "platform/dc.h"
#include "platform/filenames.h"
#include "platform/types.h"

namespace {

template <class F>
F entreePlan(const char* nom) {
    void* plan = plat::openLibrary("libVR32.so", RTLD_NOW | RTLD_NOLOAD);
    if (!plan) return nullptr;
    auto f = reinterpret_cast<F>(dlsym(plan, nom));
    // This library holds the plane library as long as it lives: the entry point stays valid.
    dlclose(plan);
    return f;
}

}  // namespace

VK_EXPORT void EcritExpr(plat::Dc* dc, const char* texte, std::int16_t x, std::int32_t y) {
    static const auto f = entreePlan<void (*)(plat::Dc*, const char*, std::int16_t, std::int32_t)>("EcritExpr");
    if (f) f(dc, texte, x, y);
}

VK_EXPORT std::int16_t Alerte(const char* message, const char* titre, const char* boutons) {
    static const auto f = entreePlan<std::int16_t (*)(const char*, const char*, const char*)>("Alerte");
    return f ? f(message, titre, boutons) : -1;
}

VK_EXPORT plat::HGlobal LitFichierTexteEtRenvoieHandle(const char* filtre) {
    static const auto f = entreePlan<plat::HGlobal (*)(const char*)>("LitFichierTexteEtRenvoieHandle");
    return f ? f(filtre) : 0;
}

VK_EXPORT plat::HGlobal EnregistreTexteSous(const char* texte, const char* extension) {
    static const auto f = entreePlan<plat::HGlobal (*)(const char*, const char*)>("EnregistreTexteSous");
    return f ? f(texte, extension) : 0;
}

VK_EXPORT plat::HGlobal RenvoieHandleNomFichier(const char* dossier, const char* filtre) {
    static const auto f = entreePlan<plat::HGlobal (*)(const char*, const char*)>("RenvoieHandleNomFichier");
    return f ? f(dossier, filtre) : 0;
}
