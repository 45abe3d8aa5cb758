#include "plane/text/crochets.h"

#include "plane/model/crochetstexte.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "plane/text/noms.h"
#include "plane/text/parametreslibres.h"

namespace vr {

void remplitCrochetsTexte() {
    crochetsTexte.analyseArgumentsCommande = analyseArgumentsCommande;
    crochetsTexte.verifieNom = verifieNom;
    crochetsTexte.ligneCreationObjet = ligneCreationObjetEnLangue;
    crochetsTexte.litTexteFigure = litTexteFigure;
    crochetsTexte.ecritTexteFigure = ecritTexteFigure;
    crochetsTexte.parametresObjetLibre = parametresObjetLibre;
}

}  // namespace vr
