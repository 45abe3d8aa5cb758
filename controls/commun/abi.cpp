// The C interface a host binds, over the control built into this library.
#include "controls/abi.h"

#include <cstddef>

#include "controls/commun/appelmembre.h"
#include "controls/commun/controleabi.h"

extern "C" {

// An exception must not cross into a C host, so a failure to build the control or its window ends
// as a null handle, which the functions below that take a control accept.
VKcontrole* VKControleCree(uintptr_t fenetreHote) {
    try {
        return new VKcontrole{controls::creeControleAbi(fenetreHote)};
    } catch (...) {
        return nullptr;
    }
}

uintptr_t VKControleFenetre(VKcontrole* c) { return c ? c->controle->fenetre() : 0; }

void VKControleNouveau(VKcontrole* c) {
    if (c) c->controle->nouveau();
}

void VKControleLitProprietes(VKcontrole* c, VKlitCle lit, void* contexte) {
    if (c) c->controle->litProprietes(lit, contexte);
}

void VKControleEcritProprietes(VKcontrole* c, VKecritCle ecrit, void* contexte) {
    if (c) c->controle->ecritProprietes(ecrit, contexte);
}

int32_t VKControleNombreCles(void) { return int32_t(controls::clesDuSac().size()); }

const char* VKControleCle(int32_t i) {
    const auto& c = controls::clesDuSac();
    // The sign is tested before the conversion to std::size_t, where -1 would become the largest
    // value. In a table of 8 keys, 0 to 7 give a key while -1 and 8 give null.
    return i >= 0 && std::size_t(i) < c.size() ? c[std::size_t(i)] : nullptr;
}

int32_t VKControleModifie(VKcontrole* c) { return c && c->controle->modifie() ? 1 : 0; }

void VKControleMontre(VKcontrole* c) {
    if (c) c->controle->montre();
}

// Deleting null does nothing, so the result of a failed creation may be passed here.
void VKControleDetruit(VKcontrole* c) { delete c; }

void VKControleAbonne(VKcontrole* c, VKevenement evenement, void* contexte) {
    if (c) c->controle->abonne(evenement, contexte);
}

int32_t VKControleNombreMembres(void) { return int32_t(controls::membresAbi().size()); }

const VKmembre* VKControleMembre(int32_t id) {
    const auto& m = controls::membresAbi();
    return id >= 0 && std::size_t(id) < m.size() ? &m[std::size_t(id)] : nullptr;
}

int32_t VKControleAppelle(VKcontrole* c, int32_t id, VKvariant* arguments, int32_t nombre, VKvariant* resultat,
                          const char** description) {
    // Without a control there is no object to keep a description in, so a static text is handed
    // back with an empty result and -1.
    if (!c) return controls::appelleSansControle(resultat, description);
    return c->controle->appelle(id, arguments, nombre, resultat, description);
}

const VKidentite* VKControleIdentite(void) { return &controls::identiteDuControle(); }

void VKControleOptionsSurete(uint32_t* supportees, uint32_t* activees) {
    // Members open files named in texts or chosen in dialogs, save texts and draw on device
    // contexts: safe for no untrusted use.
    if (supportees) *supportees = 0;
    if (activees) *activees = 0;
}

// Any bit set in the request makes it fail, since VKControleOptionsSurete announces no option at
// all.
int32_t VKControleActiveOptionsSurete(uint32_t options) { return options == 0 ? 0 : -1; }

}  // extern "C"
