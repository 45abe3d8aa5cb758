#include "controls/commun/liaison.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>

#include <map>
#include <memory>
#include <vector>

namespace controls {

namespace {

// The folders the loader would search for the control's own needs: its run path first. Asked
// of the loader, since a dlopen made through an interposed one (a sanitizer's) loses the run
// path of the library that calls it.
std::vector<std::string> dossiersDuChargeur(const std::string& controle) {
    std::vector<std::string> dossiers;
    void* soi = dlopen(controle.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!soi) return dossiers;
    Dl_serinfo taille{};
    if (dlinfo(soi, RTLD_DI_SERINFOSIZE, &taille) == 0 && taille.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<char> tampon(taille.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(tampon.data());
        *info = taille;
        if (dlinfo(soi, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                if (info->dls_serpath[i].dls_name) dossiers.emplace_back(info->dls_serpath[i].dls_name);
    }
    dlclose(soi);
    return dossiers;
}

std::string cheminDuControle() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&dossiersDuChargeur), &info) || !info.dli_fname) return "";
    return info.dli_fname;
}

}  // namespace

std::string dossierDuControle() {
    const std::string chemin = cheminDuControle();
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
}

Bibliotheque& bibliothequeNommee(const std::string& fichier) {
    static std::map<std::string, std::unique_ptr<Bibliotheque>> liees;
    auto& b = liees[fichier];
    if (!b) b = std::make_unique<Bibliotheque>(fichier);
    return *b;
}

Bibliotheque::~Bibliotheque() {
    if (poignee_) dlclose(poignee_);
}

void* Bibliotheque::entree(const std::string& nom) {
    if (!poignee_) {
        const std::string dossier = dossierDuControle();
        if (!dossier.empty()) poignee_ = dlopen((dossier + fichier_).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!poignee_)
            for (const std::string& d : dossiersDuChargeur(cheminDuControle())) {
                poignee_ = dlopen((d + "/" + fichier_).c_str(), RTLD_NOW | RTLD_LOCAL);
                if (poignee_) break;
            }
        if (!poignee_) poignee_ = dlopen(fichier_.c_str(), RTLD_NOW | RTLD_LOCAL);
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
