// Any bytes as a space figure file, read as the loaded library reads one, written back, read
// again and written again: the reader never reads or writes outside its records, and whatever
// part of the text it took writes a text that reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/erreurs.h"
#include "base/etat.h"
#include "base/tablepartagee.h"
#include "platform/dialogs.h"
#include "space/foundation/modeles.h"
#include "space/model/commandes.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/solids/calculssolides.h"
#include "space/solids/mouvement.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace {

using namespace kr;

void chargeEspace() {
    base::installeRapportFaute([](const char*) { std::abort(); });
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    base::modeSilencieux = true;
    initialiseModeles();
    initialiseFormules();
    enregistreCalculsConstructions();
    installePrototypes();
    installeCrochetsNoms();
    installeCrochetsListes();
    installeCrochetsArguments();
    installeCrochetsParametresLibres();
    installeCrochetsDefinitions();
    installeCrochetsEcriture();
    installeCrochetsLecture();
    crochetsCommandes().placeObjetsLibres = placeObjetsLibres;
}

TfigureKorimble* nouvelleFigure() {
    auto* f = new TfigureKorimble{};
    f->largeurFenetre = largeurFigureSansFenetre;
    f->hauteurFenetre = hauteurFigureSansFenetre;
    f->rectangleClient = {0, 0, largeurFigureSansFenetre, hauteurFigureSansFenetre};
    initialiseFigure(*f);
    return f;
}

// The figure's text read into a new figure: that figure's own text.
std::string relu(const std::string& texte) {
    TfigureKorimble* g = nouvelleFigure();
    if (litTexteFigure(*g, texte, 2) != 0) std::abort();
    std::string t;
    ecritTexteFigure(*g, t);
    libereFigure(g);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const bool charge = (chargeEspace(), true);
    (void)charge;
    if (taille > longueurMaxFichierFigure) return 0;
    demarrageDiffere = true;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    TfigureKorimble* f = nouvelleFigure();
    litTexteFigure(*f, texte, 2);
    std::string ecrit;
    const std::uint16_t erreur = ecritTexteFigure(*f, ecrit);
    libereFigure(f);
    if (erreur != 0) return 0;
    if (relu(ecrit) != ecrit) std::abort();
    return 0;
}
