#include "space/model/constructions/lignessurfaces.h"

#include "space/foundation/catalogue.h"
#include "space/model/constructions/cercles.h"
#include "space/model/constructions/courbes.h"
#include "space/model/constructions/droites.h"

namespace kr {

void enregistreCalculsLignesEtSurfaces() {
    enregistreCalculs(calculsDroites());
    enregistreCalculs(calculsCercles());
    enregistreCalculs(calculsCourbes());
    // Alone, so that a second registration of the display elsewhere refuses nothing else.
    enregistreCalculs(calculsEquationsAffichees());
}

}  // namespace kr
