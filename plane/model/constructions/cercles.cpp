/*
 * Computes circles and a half circle from the antecedents of an object. Most functions find a
 * centre and a radius and hand them to place, which writes reals 1 to 3 and returns 0. Those that
 * can refuse do so before that call, so an undefined circle keeps its last centre and radius.
 */
#include "plane/model/constructions/cercles.h"

#include <cmath>

#include "plane/model/constructions/geometrie.h"
#include "plane/model/raisons.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

std::uint16_t place(Figure& f, int objet, Vecteur centre, double rayon) {
    fixeReels(f, objet, 1, centre);
    fixeReelObjet(f, objet, 3, rayon);
    return 0;
}

}  // namespace

std::uint16_t cercleTroisPoints(Figure& f, std::uint8_t o) {
    Vecteur c{0, 0};
    bool echec = false;
    centreCirconscrit(f, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3), c.x, c.y, echec);
    if (echec) return raisonPointsAlignes;
    return place(f, o, c, norme(pointAntecedent(f, o, 1) - c));
}

std::uint16_t cercleInscrit(Figure& f, std::uint8_t o) {
    if (pointsAlignes(f, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3))) return raisonPointsAlignes;
    const Vecteur a = pointAntecedent(f, o, 1), b = pointAntecedent(f, o, 2), c = pointAntecedent(f, o, 3);
    const double la = norme(c - b), lb = norme(a - c), lc = norme(b - a);
    // Each vertex is weighted by the length of the opposite side. For (0,0), (3,0), (0,4) the
    // weights are 5, 4, 3 and the centre is (12/12, 12/12) = (1, 1), at distance 1 from the sides.
    // The alignment test above keeps the sum of lengths from being zero.
    const Vecteur centre = (1 / (la + lb + lc)) * (la * a + lb * b + lc * c);
    Vecteur u = c - b;
    unitaire(u);
    return place(f, o, centre, base::distancePointDroitePlan(centre.x, centre.y, b.x, b.y, u.x, u.y));
}

std::uint16_t cercleCentreRayon(Figure& f, std::uint8_t o) {
    double rho = 0;
    if (!formule(f, o, 1, 4, rho)) return raisonCalculImpossible;
    // Zero is accepted and gives a circle reduced to its centre.
    if (rho < 0) return raisonRayonNegatif;
    return place(f, o, pointAntecedent(f, o, 1), rho * valeurUniteLongueur(f, o));
}

std::uint16_t cercleCentrePoint(Figure& f, std::uint8_t o) {
    const Vecteur a = pointAntecedent(f, o, 1);
    return place(f, o, a, norme(pointAntecedent(f, o, 2) - a));
}

std::uint16_t cercleCentreTangente(Figure& f, std::uint8_t o) {
    const Droite d = droiteArgument(f, o, 2);
    if (d.nulle) return raisonDroitePointsConfondus;
    const Vecteur a = pointAntecedent(f, o, 1);
    return place(f, o, a, base::distancePointDroitePlan(a.x, a.y, d.base.x, d.base.y, d.direction.x, d.direction.y));
}

std::uint16_t cercleDiametre(Figure& f, std::uint8_t o) {
    const int v = antecedent(f, o, 1), w = antecedent(f, o, 2);
    Vecteur m{0, 0};
    calculeMilieu(f, v, w, m.x, m.y);
    return place(f, o, m, longueurVecteur(f, v, w) / 2);
}

std::uint16_t imageCercle(Figure& f, std::uint8_t o) {
    const int c = antecedent(f, o, 1), t = antecedent(f, o, 2);
    const double r = reelObjet3(f, c);
    imagePointParTransformation(f, t, o, reelObjet1(f, c), reelObjet2(f, c));
    // The vector made of reals 1 and 4 of the transformation gives the scale: (3, 4) multiplies
    // the radius by 5.
    fixeReelObjet(f, o, 3, r * base::normeVecteurPlan(reelObjet1(f, t), reelObjet4(f, t)));
    return 0;
}

std::uint16_t demiCercle(Figure& f, std::uint8_t o) {
    const Vecteur a = pointAntecedent(f, o, 1), b = pointAntecedent(f, o, 2);
    Vecteur u = a - b;
    const double l = norme(u);
    double debut = 0, fin = 0;
    // When the two points coincide there is no direction, so both angles stay 0 and the radius is
    // 0, without a refusal.
    if (unitaire(u)) {
        debut = base::angleDegres(u.x, u.y);
        fin = debut + 180;
        // Brings the end back under a full turn: a start of 270 gives 450, stored as 90.
        if (fin >= 360) fin -= 360;
    }
    place(f, o, 0.5 * (a + b), l / 2);
    fixeReelObjet(f, o, 4, debut);
    fixeReelObjet(f, o, 5, fin);
    fixeReels(f, o, 6, a);
    fixeReels(f, o, 8, b);
    return 0;
}

}  // namespace vr::constructions
