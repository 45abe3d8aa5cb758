// Entry points of the text files and file dialogs, for the main program, the space library
// and the controls.
#include "base/chainefixe.h"
#include "base/erreurs.h"
#include "base/export.h"
#include "base/fichiers.h"
#include "plane/foundation/variablespartagees.h"

using base::ChaineCourte;

// A null nom gives false before any write is tried, since the && stops there; texte is passed on
// as received.
VK_EXPORT bool VREnregistreTexte(const char* texte, const ChaineCourte* nom) {
    return base::gardeEntree(false, [&] { return nom && base::enregistreTexte(texte, nom->str()); });
}

VK_EXPORT void VREnregistreTexteSous(const char* texte, const ChaineCourte* nomPropose, const ChaineCourte* extension,
                                     ChaineCourte* nomChoisi) {
    if (!nomChoisi) return;
    // Emptied before the guarded body, so the caller reads an empty name, not an old one, if the
    // body ends before its assignment. A null nomPropose or extension counts as empty text.
    nomChoisi->vide();
    base::gardeEntree([&] {
        nomChoisi->affecte(base::enregistreTexteSous(texte, nomPropose ? nomPropose->vue() : "",
                                                     extension ? extension->vue() : ""));
    });
}

VK_EXPORT plat::HGlobal EnregistreTexteSous(const char* texte, const char* extension) {
    return base::gardeEntree<plat::HGlobal>(0, [&] { return base::enregistreTexteSousBloc(texte, extension); });
}

// Follows the same contract as VREnregistreTexteSous: with no place for the answer nothing is
// asked, and otherwise nom starts empty and null texts count as empty.
VK_EXPORT void NomDuFichierAcharger(const ChaineCourte* filtre, const ChaineCourte* titre, ChaineCourte* nom) {
    if (!nom) return;
    nom->vide();
    base::gardeEntree([&] {
        nom->affecte(base::nomDuFichierAcharger(filtre ? filtre->vue() : "", titre ? titre->vue() : "", vr::tablePartagee()));
    });
}

VK_EXPORT plat::HGlobal LitFichierTexteEtRenvoieHandle(const char* filtre) {
    return base::gardeEntree<plat::HGlobal>(0, [&] { return base::litFichierTexteEtRenvoieBloc(filtre); });
}

VK_EXPORT plat::HGlobal RenvoieHandleNomFichier(const char* dossier, const char* filtre) {
    return base::gardeEntree<plat::HGlobal>(0, [&] { return base::renvoieBlocNomFichier(dossier, filtre); });
}
