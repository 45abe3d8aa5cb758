/*
 * Computes polygons, rectangles and half-planes from their antecedents and formulas. Polygon
 * vertices go to the figure's curve points in screen coordinates, while rectangles and half-planes
 * are kept in the object's own reals: two opposite corners, or a base point and a direction with
 * the kept side on its left. Tests come before the writes made here, and a nonzero return is the
 * reason for failure.
 */
#include "plane/model/constructions/surfaces.h"

#include <algorithm>
#include <cmath>

#include "plane/model/constructions/droites.h"
#include "plane/model/constructions/geometrie.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figures.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

}  // namespace

std::uint16_t polygone(Figure& f, std::uint8_t o) {
    const TdescripteurObjet& d = objetNumero(f, o);
    // The smaller count keeps l within both the antecedents and the object's own curve points.
    const int n = std::min<int>(d.nbAntecedentsObj, d.nbPointsObj);
    for (int l = 1; l <= n; ++l) {
        // The positions only: the flags of the curve points stay as they are.
        TsommetEcran& s = sommetNumero(f, d.premierPoint + l - 1);
        const Vecteur p = pointAntecedent(f, o, l);
        s.x = xEcranPoint(f, p.x);
        s.y = yEcranPoint(f, p.y);
    }
    return 0;
}

std::uint16_t polygoneRegulier(Figure& f, std::uint8_t o) {
    double n = 0;
    if (!formule(f, o, 1, 1, n)) return raisonCalculImpossible;
    // Written as a negated range so that a NaN is refused too; the cast below is then exact.
    if (!(n >= 3 && n <= capacitePointsCourbe) || n != std::floor(n)) return raisonNombreSommets;
    return calculePolygoneRegulier(f, antecedent(f, o, 1), antecedent(f, o, 2), static_cast<int>(n), o);
}

std::uint16_t rectangleDiagonale(Figure& f, std::uint8_t o) {
    double x1, y1, x2, y2;
    extremitesObjet(f, antecedent(f, o, 1), antecedent(f, o, 2), x1, y1, x2, y2);
    // Sorting makes any diagonal give the same reals: (4, 1) and (1, 3) store 1, 1, 4, 3.
    fixeReelObjet(f, o, 1, std::min(x1, x2));
    fixeReelObjet(f, o, 2, std::min(y1, y2));
    fixeReelObjet(f, o, 3, std::max(x1, x2));
    fixeReelObjet(f, o, 4, std::max(y1, y2));
    return 0;
}

std::uint16_t rectangleDansRepere(Figure& f, std::uint8_t o) {
    double v[4] = {0, 0, 0, 0};  // x0, y0, width, height
    for (int k = 0; k < 4; ++k)
        if (!formule(f, o, k + 1, k + 5, v[k])) return raisonCalculImpossible;
    const int r = antecedent(f, o, 1);
    const Repere rp = repere(f, r);
    if ((r != objetRoxy && rp.i.y != 0) || rp.j.x != 0) return raisonAxesNonParalleles;
    if (v[2] < 0 || v[3] < 0) return raisonDimensionsNegatives;
    const double x = rp.o.x + v[0] * rp.i.x, y = rp.o.y + v[1] * rp.j.y;
    fixeReelObjet(f, o, 1, x);
    fixeReelObjet(f, o, 2, y);
    // The opposite corner, not the size: x = 3, width 3 and rp.i.x = 2 give 9.
    fixeReelObjet(f, o, 3, x + v[2] * rp.i.x);
    fixeReelObjet(f, o, 4, y + v[3] * rp.j.y);
    return 0;
}

std::uint16_t demiPlanPoint(Figure& f, std::uint8_t o) {
    const Droite d = droiteArgument(f, o, 1);
    if (d.nulle) return raisonDroitePointsConfondus;
    // On the line the determinant would be zero and could not choose a side.
    if (pointSurDroite(f, antecedent(f, o, 3), antecedent(f, o, 1), antecedent(f, o, 2))) return raisonPointSurDroite;
    Vecteur u = d.direction;
    // The point on the left of the direction.
    if (determinant(u, pointAntecedent(f, o, 3) - d.base) < 0) u = -1 * u;
    fixeReels(f, o, 1, d.base);
    fixeReels(f, o, 3, u);
    return 0;
}

std::uint16_t demiPlanInequation(Figure& f, std::uint8_t o) {
    Vecteur d{0, 0};
    if (const std::uint16_t r = droiteDeRelation(f, o, d.x, d.y)) return r;
    // b i - a j keeps on its left where the form is positive.
    if (!secondeSolution(objetNumero(f, o))) d = -1 * d;
    unitaire(d);
    fixeReels(f, o, 3, d);
    return 0;
}

}  // namespace vr::constructions
