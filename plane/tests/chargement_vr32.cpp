// The shortest life of a host: load the plane library by name, call a few entry points, unload
// it and leave through exit(). Anything wrong at load, in a call, at unload or in the exit
// handlers shows as a non-zero status or a signal. The tests run it as a child process; it is
// also the program to run under a memory checker.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/chainefixe.h"
#include "base/tablepartagee.h"

namespace {

int echec(const char* quoi) {
    std::fprintf(stderr, "chargement_vr32: %s\n", quoi);
    return 1;
}

template <class F>
F lie(void* lib, const char* nom) {
    return reinterpret_cast<F>(dlsym(lib, nom));
}

}  // namespace

int main(int argc, char** argv) {
    const char* chemin = argc > 1 ? argv[1] : VR32_CHEMIN;
    void* lib = dlopen(chemin, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return echec(dlerror());

    auto phrase = lie<base::ChaineCourte (*)(std::uint16_t)>(lib, "VRphraseDeNumero");
    auto syntax = lie<std::int16_t (*)(const char*)>(lib, "Syntax");
    auto table = lie<TtableDesVariablesPartagees* (*)()>(lib, "VRTableDesVariablesPartagees");
    auto encombrement = lie<void (*)(const base::ChaineCourte*, std::int32_t*, std::int32_t*, std::uint8_t*,
                                     std::int32_t*)>(lib, "EncombrementExpG");
    if (!phrase || !syntax || !table || !encombrement) return echec("entry point missing");

    if (phrase(2022) != "#2 milieu du segment #1") return echec("VRphraseDeNumero(2022)");
    if (syntax("\\a/b\\ et \\a/b/c\\") != 0 || syntax("\\sqrt(x)+1\\") != -1) return echec("Syntax");
    if (!table() || table()->fenetreMereVR == 0) return echec("VRTableDesVariablesPartagees");
    const auto texte = base::ChaineCourte::de("\\(a+b)/2\\");
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    std::uint8_t drapeau = 0;
    encombrement(&texte, &dessus, &dessous, &drapeau, &largeur);
    if (drapeau != 1 || largeur <= 0 || dessus >= 0) return echec("EncombrementExpG");

    // Windows left open when the host lets the library go: they go with it. The library makes
    // the widget application itself, this host having none.
    auto montre = lie<void (*)(std::uintptr_t, const base::ChaineCourte*, std::int32_t, std::int32_t)>(
        lib, "montreExpression");
    auto info = lie<void (*)(std::int32_t, std::int32_t, const base::ChaineCourte*)>(lib, "afficheInfoObj");
    auto editeur = lie<std::int32_t (*)(std::uintptr_t, const char*)>(lib, "AfficheEditeurTexteMathematique");
    if (!montre || !info || !editeur) return echec("window entry point missing");
    montre(0, &texte, 10, 10);
    info(20, 20, &texte);
    if (editeur(0, "\\x/2\\") != 0) return echec("AfficheEditeurTexteMathematique");

    if (dlclose(lib) != 0) return echec(dlerror());
    return 0;
}
