#include "controls/commun/liaison.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/filenames.h"

namespace controls {

namespace {

plat::SystemName cheminDuControle() { return plat::libraryHolding(reinterpret_cast<const void*>(&dossierDuControle)); }

// Released by this library's unload routine, never by a static destructor: at the process's end
// those run among the exit handlers, before the loader's last pass, and their dlclose would unmap
// a figure library the loader has not pinned (a host's second control) with the figure of a
// control never destroyed still in its table. So at exit the figure library stays to the end; a
// host that unloads this library unloads it too.
using Liees = std::map<std::string, std::unique_ptr<Bibliotheque>>;
Liees* liees = nullptr;

__attribute__((destructor)) void delieBibliotheques() { delete std::exchange(liees, nullptr); }

}  // namespace

std::string dossierDuControle() { return cheminDuControle().folder().utf8; }

Bibliotheque& bibliothequeNommee(const std::string& fichier) {
    if (!liees) liees = new Liees;
    auto& b = (*liees)[fichier];
    if (!b) b = std::make_unique<Bibliotheque>(fichier);
    return *b;
}

Bibliotheque::~Bibliotheque() {
    if (poignee_) dlclose(poignee_);
}

void* Bibliotheque::entree(const std::string& nom) {
    if (!poignee_) {
        // Its folder and the loader's are the system's names: the library's name is added to them.
        const plat::SystemName controle = cheminDuControle();
        if (!controle.empty()) poignee_ = plat::openLibrary(controle.folder() + fichier_, RTLD_NOW | RTLD_LOCAL);
        if (!poignee_)
            for (const plat::SystemName& d : plat::loaderSearchFolders(controle)) {
                poignee_ = plat::openLibrary(d + ("/" + fichier_), RTLD_NOW | RTLD_LOCAL);
                if (poignee_) break;
            }
        if (!poignee_) poignee_ = plat::openLibrary(fichier_, RTLD_NOW | RTLD_LOCAL);
        if (!poignee_) {
            const char* raison = dlerror();
            throw Echec("Impossible de charger " + fichier_ + (raison ? std::string(" : ") + raison : ""));
        }
    }
    dlerror();
    void* f = dlsym(poignee_, nom.c_str());
    // A name found only in a library this one depends on is not this library's entry point.
    if (f) {
        Dl_info info{};
        link_map* carte = nullptr;
        if (!dladdr(f, &info) || dlinfo(poignee_, RTLD_DI_LINKMAP, &carte) != 0 || !carte ||
            reinterpret_cast<std::uintptr_t>(info.dli_fbase) != carte->l_addr)
            f = nullptr;
    }
    if (!f) throw Echec("Point d'entr\xE9" "e " + nom + " introuvable dans " + fichier_);
    return f;
}

}  // namespace controls
