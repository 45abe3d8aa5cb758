#include "plane/model/dependants.h"

#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace vr {

// The first of the object's reals that fix its place, 0 for an object that is not free.
int premierParametreLibre(const TdescripteurObjet& o) {
    if (!objetLibre(o)) return 0;
    switch (o.codeConstruction) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 133: return 3;
        case 44: case 45: return 4;
        case 74: case 75: case codePointLibrePlan: return 1;
        default: return 0;
    }
}

int nombreParametresLibres(const TdescripteurObjet& o) {
    if (premierParametreLibre(o) == 0) return 0;
    const std::uint16_t c = o.codeConstruction;
    return c == 2 || c == 132 || c == 133 ? 2 : 1;
}

void ajouteDependants(const TfigureVarenda& f, TensembleObjets& ensemble) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (ensemble.contient(static_cast<unsigned>(k))) continue;
        const TensembleObjets antecedents = ensembleAntecedents(f, k);
        if (!(antecedents & ensemble).estVide()) ensemble.ajoute(static_cast<unsigned>(k));
    }
}

std::vector<double> litValeursObjetsLibres(const TfigureVarenda& f, const TensembleObjets& ensemble) {
    std::vector<double> valeurs;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (!ensemble.contient(static_cast<unsigned>(k))) continue;
        const TdescripteurObjet& o = objetNumero(f, k);
        const int premier = premierParametreLibre(o);
        for (int i = 0; i < nombreParametresLibres(o); ++i) valeurs.push_back(reelObjet(f, k, premier + i));
    }
    return valeurs;
}

void placeObjetsLibres(TfigureVarenda& f, const TensembleObjets& ensemble, std::span<const double> valeurs,
                       bool redessine) {
    std::size_t lu = 0;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (!ensemble.contient(static_cast<unsigned>(k))) continue;
        const TdescripteurObjet& o = objetNumero(f, k);
        const int premier = premierParametreLibre(o);
        const int n = nombreParametresLibres(o);
        if (lu + static_cast<std::size_t>(n) > valeurs.size()) break;
        for (int i = 0; i < n; ++i) fixeReelObjet(f, k, premier + i, valeurs[lu++]);
    }
    if (redessine) {
        recalculeEtRedessineDependants(f, ensemble);
        return;
    }
    TensembleObjets aRecalculer = ensemble;
    ajouteDependants(f, aRecalculer);
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (aRecalculer.contient(static_cast<unsigned>(k))) recalculeObjet(f, k);
}

}  // namespace vr
