/*
 * Converts a wanted position into a free object's own parameters by calling the placement function
 * found for its construction code, after refusing objects that are not free or not valid.
 */
#include "plane/text/parametreslibres.h"


#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"

namespace vr {

void parametresObjetLibre(const TfigureVarenda& f, int n, double x, double y, double& p1, double& p2,
                          std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    nomErreur1.affecte(nomObjet(f, n));
    const TdescripteurObjet& o = objetNumero(f, n);
    if (!objetLibre(o)) {
        erreur = erreurObjetNonLibre;
        return;
    }
    if (o.nonValide) {
        erreur = erreurAffectationImpossible;
        return;
    }
    const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
    // A free kind without a placement function is reported with 588, like an object that is not
    // free.
    if (!libre.place) {
        erreur = erreurObjetNonLibre;
        return;
    }
    if (!libre.place(f, n, x, y, p1, p2)) erreur = erreurAffectationImpossible;
}

}  // namespace vr
