#include "plane/text/crochets.h"

#include "plane/model/commandes.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/renommage.h"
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

// Undo snapshots keep displays and command objects in object order, so that every object reads
// back into its own number.
std::uint16_t ecritTexteAnnulation(const TfigureVarenda& f, std::string& texte) {
    const Bascule sections(ecritureSectionsSeparees, false);
    return ecritTexteFigure(f, texte);
}

// Read back as a file is: the sentences that need the window wait in the start-up text.
std::uint16_t litTexteAnnulation(TfigureVarenda& f, const char* texte) {
    const Bascule enLignes(executionLigneALigne, false);
    return litTexteFigure(f, texte, origineTexte);
}

}  // namespace

void remplitCrochetsTexte() {
    crochetsTexte.analyseArgumentsCommande = analyseArgumentsCommande;
    crochetsTexte.verifieNom = verifieNom;
    crochetsTexte.ligneCreationObjet = ligneCreationObjet;
    crochetsTexte.litTexteFigure = litTexteFigure;
    crochetsTexte.ecritTexteFigure = ecritTexteFigure;
    crochetsTexte.parametresObjetLibre = parametresObjetLibre;
    crochetsTexte.ecritTexteAnnulation = ecritTexteAnnulation;
    crochetsTexte.litTexteAnnulation = litTexteAnnulation;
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
