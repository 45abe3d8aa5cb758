/*
 * Loads the space library at run time and resolves its entry points by name into a table of
 * function pointers. The handle and the table sit in one process-wide record, filled only once
 * every name has been found, so callers see either a complete table or a null pointer. Binding
 * must come before the first space figure, and unbinding after the last one is gone.
 */
#include "shell/espace.h"

#include <dlfcn.h>

#include <optional>

#include "platform/filenames.h"

namespace shell {

namespace {

struct Liaison {
    void* poignee = nullptr;
    TbibliothequeEspace fonctions{};
};

Liaison& liaison() {
    static Liaison l;
    return l;
}

// F is deduced from the table's field, so dlsym's untyped address takes the signature declared
// there; nothing checks it against the library.
template <class F>
bool lie(void* poignee, const char* nom, F& f) {
    f = reinterpret_cast<F>(dlsym(poignee, nom));
    return f != nullptr;
}

bool lieTout(void* p, TbibliothequeEspace& b) {
    return lie(p, "AppelAideKR32", b.AppelAideKR32) && lie(p, "KRappliqueLangue", b.KRappliqueLangue) &&
           lie(p, "KRenregistreImageFigure", b.KRenregistreImageFigure) &&
           lie(p, "KRmetAjourFenetre", b.KRmetAjourFenetre) &&
           lie(p, "repeintFigureKRparNumero", b.repeintFigureKRparNumero) &&
           lie(p, "KRfigureModifiee", b.KRfigureModifiee) &&
           lie(p, "KRInstalleTexteFigureNouvelle", b.KRInstalleTexteFigureNouvelle) &&
           lie(p, "KRsauveFigure", b.KRsauveFigure) && lie(p, "KRsauveFigureSous", b.KRsauveFigureSous) &&
           lie(p, "creeFigureKRPourFenetreExterne", b.creeFigureKRPourFenetreExterne) &&
           lie(p, "KRAfficheMenu", b.KRAfficheMenu) && lie(p, "KRdetruitFigureMeme", b.KRdetruitFigureMeme) &&
           lie(p, "KRimporteMouvement", b.KRimporteMouvement) &&
           lie(p, "KRmiseAjourBoutons", b.KRmiseAjourBoutons) && lie(p, "KRmiseAjourMenus", b.KRmiseAjourMenus) &&
           lie(p, "KRPhraseDeNumero", b.KRPhraseDeNumero) &&
           lie(p, "traiteMessageKRParNumero", b.traiteMessageKRParNumero);
}

}  // namespace

bool lieBibliothequeEspace(const plat::SystemName& dossierProgramme) {
    delieBibliothequeEspace();
    void* p = nullptr;
    if (!dossierProgramme.empty()) {
        plat::SystemName chemin = dossierProgramme;
        if (chemin.utf8.back() != '/') chemin.utf8 += '/';
        // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL
        // keeps the library's symbols out of other libraries' lookups.
        p = plat::openLibrary(chemin + nomBibliothequeEspace, RTLD_NOW | RTLD_LOCAL);
    }
    if (!p) p = plat::openLibrary(nomBibliothequeEspace, RTLD_NOW | RTLD_LOCAL);
    if (!p) return false;
    TbibliothequeEspace b{};
    // Resolved into a local table, so a missing name leaves the shared record empty; a library
    // found in the folder but incomplete does not lead to a second search.
    if (!lieTout(p, b)) {
        dlclose(p);
        return false;
    }
    liaison() = {p, b};
    return true;
}

const TbibliothequeEspace* bibliothequeEspace() { return liaison().poignee ? &liaison().fonctions : nullptr; }

void delieBibliothequeEspace() {
    Liaison& l = liaison();
    if (l.poignee) dlclose(l.poignee);
    l = {};
}

}  // namespace shell
