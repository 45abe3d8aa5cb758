#pragma once
// The space library's figure-text reader as the reading benchmarks load it: no message shown,
// the templates, the formulas, the point constructions and the reader's hooks.
#include "base/etat.h"
#include "space/foundation/modeles.h"
#include "space/model/commandes.h"
#include "space/model/constructions/points.h"
#include "space/model/formules.h"
#include "space/solids/mouvement.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace kr::bench {

inline void chargeLectureEspace() {
    base::modeSilencieux = true;
    initialiseModeles();
    initialiseFormules();
    enregistreCalculsPoints();
    installeCrochetsNoms();
    installeCrochetsListes();
    installeCrochetsArguments();
    installeCrochetsParametresLibres();
    installeCrochetsDefinitions();
    installeCrochetsLecture();
    crochetsCommandes().placeObjetsLibres = placeObjetsLibres;
}

}  // namespace kr::bench
