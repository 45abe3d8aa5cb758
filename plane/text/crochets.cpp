#include "plane/text/crochets.h"

#include "plane/model/commandes.h"
#include "plane/model/prototypes.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/renommage.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/suppression.h"
#include "plane/text/actions.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/creationprototypes.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "plane/text/lignecreation.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"
#include "plane/text/parametreslibres.h"

namespace vr {

namespace {

// A library-wide switch held in one position for the time of one call.
class Bascule {
public:
    Bascule(bool& interrupteur, bool position) : interrupteur_(interrupteur), avant_(interrupteur) {
        interrupteur = position;
    }
    ~Bascule() { interrupteur_ = avant_; }
    Bascule(const Bascule&) = delete;
    Bascule& operator=(const Bascule&) = delete;

private:
    bool& interrupteur_;
    bool avant_;
};

// The prototypes of an undo snapshot: read back as a file's are, each into the slot after the
// last, they keep their slots. A command's backup shares its list with the figure: the
// prototypes the command made are not the backup's.
void ecritPrototypesAnnulation(const TfigureVarenda& f, std::string& texte) {
    texte.clear();
    const bool sauvegarde = &f == figureSauvegardee();
    for (int k = 1; k <= capacitePrototypes; ++k) {
        const Tprototype* p = prototypeNumero(f.listePrototypes, k);
        if (p && !p->incomplet && p->sousFigure && (!sauvegarde || prototypeSauvegarde(k)))
            ecritPrototypes(*p, f, texte);
    }
    if (!texte.empty()) texte.insert(0, ligneEnTeteFigure() + "\r\n");
}

// The objects the prototypes made are not made again: each prototype notes where their given
// objects lie as making one would.
std::uint16_t litPrototypesAnnulation(TfigureVarenda& f, const char* texte) {
    const Bascule enLignes(executionLigneALigne, false);
    const std::uint16_t ligne = litTexteFigure(f, texte, origineTexte);
    for (int k = 1; k <= capacitePrototypes; ++k)
        if (Tprototype* p = prototypeNumero(f.listePrototypes, k)) notePositionsDonnes(*p);
    return ligne;
}

}  // namespace

void remplitCrochetsTexte() {
    crochetsTexte.analyseArgumentsCommande = analyseArgumentsCommande;
    crochetsTexte.verifieNom = verifieNom;
    crochetsTexte.ligneCreationObjet = ligneCreationObjet;
    crochetsTexte.litTexteFigure = litTexteFigure;
    crochetsTexte.ecritTexteFigure = ecritTexteFigure;
    crochetsTexte.parametresObjetLibre = parametresObjetLibre;
    crochetsTexte.ligneObjetLibre = valeursObjetLibre;
    crochetsTexte.ecritPrototypesAnnulation = ecritPrototypesAnnulation;
    crochetsTexte.litPrototypesAnnulation = litPrototypesAnnulation;
    crochetsTexte.analyseListeObjetsModifiables = analyseListeObjetsModifiables;
    crochetsTexte.analyseListeObjetsDessinables = analyseListeObjetsDessinables;
    crochetsTexte.objetExistant = objetExistant;
    crochetsTexte.creePrototype = creePrototype;
    crochetsActions.supprimeEnsembleSansSauvegarde = supprimeEnsembleSansSauvegarde;
    crochetsActions.renommeObjetAvecSauvegarde = renommeObjetAvecSauvegarde;
    crochetsActions.affecteVariable = affecteVariable;
    crochetsActions.affectePointSurPoint = affectePointSurPoint;
    crochetsActions.affectePointParCoordonnees = affectePointParCoordonnees;
    crochetsActions.executeCommandesDeTouche = executeCommandesDeTouche;
    crochetsActions.executeObjetCommande = executeObjetCommande;
}

}  // namespace vr
