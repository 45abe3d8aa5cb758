#pragma once
// The space library's load-time state for a fuzz target that reads and writes figure texts: every
// box answered, a fault fatal, no message shown, the constructions, prototypes and text hooks in.
#include <cstdlib>

#include "base/erreurs.h"
#include "base/etat.h"
#include "platform/dialogs.h"
#include "space/foundation/modeles.h"
#include "space/model/commandes.h"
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

namespace vkfuzz {

inline void chargeBibliothequeEspace() {
    // Only the run-time errors of the system are expected; any other exception is a fault.
    base::installeRapportFaute([](const char*) { std::abort(); });
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    base::modeSilencieux = true;
    kr::initialiseModeles();
    kr::initialiseFormules();
    kr::enregistreCalculsConstructions();
    kr::installePrototypes();
    kr::installeCrochetsNoms();
    kr::installeCrochetsListes();
    kr::installeCrochetsArguments();
    kr::installeCrochetsParametresLibres();
    kr::installeCrochetsDefinitions();
    kr::installeCrochetsEcriture();
    kr::installeCrochetsLecture();
    kr::crochetsCommandes().placeObjetsLibres = kr::placeObjetsLibres;
}

// A new figure with no window, at the size such a figure gets; the caller frees it.
inline kr::TfigureKorimble* nouvelleFigureEspace() {
    auto* f = new kr::TfigureKorimble{};
    f->largeurFenetre = kr::largeurFigureSansFenetre;
    f->hauteurFenetre = kr::hauteurFigureSansFenetre;
    f->rectangleClient = {0, 0, kr::largeurFigureSansFenetre, kr::hauteurFigureSansFenetre};
    kr::initialiseFigure(*f);
    return f;
}

}  // namespace vkfuzz
