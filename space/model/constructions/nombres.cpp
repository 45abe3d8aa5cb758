/*
 * Computes the objects whose result is a single number in real 1: an integer or a real held inside
 * an interval, and the value of a formula. Both interval computations go through bornes first,
 * because real 4, the position between the bounds, may only be filled there. That position ties
 * the number to its bounds, so the number follows when they move. The table of codes hands these
 * functions to the catalogue along with four other families.
 */
#include "space/model/constructions/nombres.h"

#include <algorithm>
#include <cmath>

#include "base/pilotagelibre.h"

#include "space/model/constructions/affichages.h"
#include "space/model/constructions/calculs.h"
#include "space/model/constructions/plans.h"
#include "space/model/constructions/transformations.h"
#include "space/model/constructions/vecteurs.h"

namespace kr {

namespace {

constexpr double borneIntervalleEntier = 1e9;
constexpr double valeurEntiereMax = 30000;

// The bounds a and b into reals 2 and 3; a value read while they could not be computed is
// brought into them now.
bool bornes(TfigureKorimble& f, int o, double& a, double& b) {
    if (!evalueExpressionDansReel(f, o, 1, 2, a) || !evalueExpressionDansReel(f, o, 2, 3, b)) return false;
    if (std::isnan(reelObjet4(f, o))) fixeReel(f, o, 4, base::positionValeurGardee(reelObjet1(f, o), a, b));
    return true;
}

}  // namespace

// The bounds may come in either order. With bounds 2.5 and 6 and position 0, v is 2.5, rounds to
// 2, falls below the interval and becomes 3. Between 2.2 and 2.8 the step up from 2 gives 3, which
// is above the interval, so the object is invalid.
void calculeEntierDansIntervalle(TfigureKorimble& f, std::uint8_t o) {
    double a = 0, b = 0;
    if (!bornes(f, o, a, b)) return;
    const double bas = std::min(a, b), haut = std::max(a, b);
    if (bas < -borneIntervalleEntier || haut > borneIntervalleEntier) return marqueInvalide(f, o, raisonBornes);
    const double v = reelObjet4(f, o) * (b - a) + a;
    // The negated test also refuses a NaN v.
    if (!(std::fabs(v) <= valeurEntiereMax)) return marqueInvalide(f, o, raisonHorsLimites);
    // Halfway between two integers goes to the even one.
    double n = std::nearbyint(v);
    if (n < bas) n += 1;
    else if (n > haut) n -= 1;
    if (n < bas || n > haut) return marqueInvalide(f, o, raisonHorsLimites);
    fixeReel(f, o, 1, n);
    // The position snaps to the integer kept: from 0 to 10, position 0.33 gives v = 3.3, then n =
    // 3, and 0.3 is stored. Equal bounds would divide by zero, so the old position stays.
    if (b != a) fixeReel(f, o, 4, (n - a) / (b - a));
}

void calculeReelDansIntervalle(TfigureKorimble& f, std::uint8_t o) {
    double a = 0, b = 0;
    if (!bornes(f, o, a, b)) return;
    fixeReel(f, o, 1, a + reelObjet4(f, o) * (b - a));
}

void calculeReelExpression(TfigureKorimble& f, std::uint8_t o) {
    double v = 0;
    evalueExpressionDansReel(f, o, 1, 1, v);
}

std::span<const TenregistrementCalcul> calculsNombres() {
    static constexpr TenregistrementCalcul famille[] = {
        {codeEntierDansIntervalle, calculeEntierDansIntervalle},
        {codeReelDansIntervalle, calculeReelDansIntervalle},
        {codeCalculAlgebrique, calculeReelExpression},
    };
    return famille;
}

void enregistreCalculsValeurs() {
    for (auto famille : {calculsVecteurs(), calculsTransformations(), calculsPlans(), calculsNombres(),
                         calculsAffichages()})
        enregistreCalculs(famille);
}

}  // namespace kr
