#include "plane/model/dependants.h"

#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/figures.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/structure.h"
#include "plane/model/styles.h"

namespace vr {

// The first of the object's reals that fix its place, 0 for an object that is not free.
int premierParametreLibre(const TdescripteurObjet& o) {
    return objetLibre(o) ? objetLibreDeCode(o.codeConstruction).premierReel : 0;
}

int nombreParametresLibres(const TdescripteurObjet& o) {
    return objetLibre(o) ? objetLibreDeCode(o.codeConstruction).nbReels : 0;
}

void ajouteDependants(const TfigureVarenda& f, TensembleObjets& ensemble) { fermeSurDependants(f, ensemble); }

std::vector<double> litValeursObjetsLibres(const TfigureVarenda& f, const TensembleObjets& ensemble) {
    std::vector<double> valeurs;
    // A host's drag reads every free object's place before and after each of its lines.
    parcourtMembres(ensemble, nombreObjetsPredefinis + 1, f.nbObjets, [&](int k) {
        const TdescripteurObjet& o = objetNumero(f, k);
        if (!objetLibre(o)) return;
        const TobjetLibre& l = objetLibreDeCode(o.codeConstruction);
        for (int i = 0; i < l.nbReels; ++i) valeurs.push_back(reelObjet(f, k, l.premierReel + i));
    });
    return valeurs;
}

void placeObjetsLibres(TfigureVarenda& f, const TensembleObjets& ensemble, std::span<const double> valeurs,
                       bool redessine) {
    std::size_t lu = 0;
    bool manque = false, deplace = false;
    parcourtMembres(ensemble, nombreObjetsPredefinis + 1, f.nbObjets, [&](int k) {
        if (manque) return;
        const TdescripteurObjet& o = objetNumero(f, k);
        const int premier = premierParametreLibre(o);
        const int n = nombreParametresLibres(o);
        if (lu + static_cast<std::size_t>(n) > valeurs.size()) {
            manque = true;
            return;
        }
        for (int i = 0; i < n; ++i, ++lu) {
            if (reelObjet(f, k, premier + i) == valeurs[lu]) continue;
            fixeReelObjet(f, k, premier + i, valeurs[lu]);
            deplace = true;
        }
    });
    // A free value moved is a change of the figure's text, whatever redraw follows.
    if (deplace) f.figureModifiee = 1;
    if (redessine) {
        recalculeEtRedessineDependants(f, ensemble);
        return;
    }
    const PasseDeRecalcul passe(f);
    TensembleObjets aRecalculer = ensemble;
    ajouteDependants(f, aRecalculer);
    recalculeMembresEnsemble(f, aRecalculer);
}

}  // namespace vr
