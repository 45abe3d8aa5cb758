/*
 * Turns points, line arguments and formulas into a base point and a unit direction, or into two
 * ends for a segment. Most functions read their antecedents through geometrie, return a reason as
 * soon as the data is degenerate, and finish in place, which writes reals 1 to 4 together. The
 * image, the equation and the graduated line write their point first and their direction last, so
 * a failure between the two leaves a new point beside an old direction.
 */
#include "plane/model/constructions/droites.h"

#include <cmath>

#include "plane/model/constructions/geometrie.h"
#include "plane/model/raisons.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

// A line through its point with the unit direction.
std::uint16_t place(Figure& f, int objet, Vecteur point, Vecteur direction) {
    fixeReels(f, objet, 1, point);
    fixeReels(f, objet, 3, direction);
    return 0;
}

// The base is the first antecedent and the direction runs from it to the second, so the order
// matters for a half-line. The caller supplies the reason because a line and a half-line report
// coinciding points differently.
std::uint16_t parDeuxPoints(Figure& f, int objet, std::uint16_t raisonNulle) {
    const Droite d = droiteArgument(f, objet, 1);
    if (d.nulle) return raisonNulle;
    return place(f, objet, d.base, d.direction);
}

// The line argument in antecedents 1-2 and a point in antecedent 3: the point and the direction.
std::uint16_t parPoint(Figure& f, int objet, bool tournee) {
    const Droite d = droiteArgument(f, objet, 1);
    if (d.nulle) return raisonDroitePointsConfondus;
    return place(f, objet, pointAntecedent(f, objet, 3), tournee ? normale(d.direction) : d.direction);
}

}  // namespace

std::uint16_t droiteDeuxPoints(Figure& f, std::uint8_t o) { return parDeuxPoints(f, o, raisonDroitePointsConfondus); }

std::uint16_t demiDroiteDeuxPoints(Figure& f, std::uint8_t o) {
    return parDeuxPoints(f, o, raisonDemiDroitePointsConfondus);
}

std::uint16_t segmentNomme(Figure& f, std::uint8_t o) {
    // The ends are copied with no test on their distance: two equal points still give a valid
    // segment, of length 0.
    fixeReels(f, o, 1, pointAntecedent(f, o, 1));
    fixeReels(f, o, 3, pointAntecedent(f, o, 2));
    return 0;
}

std::uint16_t bissectrice(Figure& f, std::uint8_t o) {
    const Vecteur b = pointAntecedent(f, o, 2);
    Vecteur u = pointAntecedent(f, o, 1) - b, v = pointAntecedent(f, o, 3) - b;
    if (!unitaire(u) || !unitaire(v)) return raisonAngleNonDefini;
    // Both vectors are unit by now, so their sum halves the angle whatever the lengths of the
    // sides. With u = (1, 0) and v = (0, 1), w = (1, 1) becomes about (0.707, 0.707).
    Vecteur w = u + v;
    // A flat angle: the perpendicular to BA.
    if (!unitaire(w)) w = {u.y, -u.x};
    return place(f, o, b, w);
}

std::uint16_t imageDroite(Figure& f, std::uint8_t o) {
    const Droite d = droiteArgument(f, o, 1);
    if (d.nulle) return raisonDroitePointsConfondus;
    const int t = antecedent(f, o, 3);
    imagePointParTransformation(f, t, o, d.base.x, d.base.y);
    // Only reals 1, 2, 4 and 5 of the transformation act here: a direction is multiplied by the
    // matrix and takes no translation. Its length may change, hence the new division by the norm.
    Vecteur image{reelObjet(f, t, 1) * d.direction.x + reelObjet(f, t, 2) * d.direction.y,
                  reelObjet(f, t, 4) * d.direction.x + reelObjet(f, t, 5) * d.direction.y};
    // A map that flattens the direction leaves no line.
    if (!unitaire(image)) return raisonDroitePointsConfondus;
    fixeReels(f, o, 3, image);
    return 0;
}

std::uint16_t parallele(Figure& f, std::uint8_t o) { return parPoint(f, o, false); }

std::uint16_t perpendiculaire(Figure& f, std::uint8_t o) { return parPoint(f, o, true); }

std::uint16_t mediatrice(Figure& f, std::uint8_t o) {
    const int v = antecedent(f, o, 1), w = antecedent(f, o, 2);
    Vecteur u{0, 0};
    vecteurDirecteur(f, v, w, u.x, u.y);
    if (!unitaire(u)) return raisonPointsConfondus;
    Vecteur m{0, 0};
    calculeMilieu(f, v, w, m.x, m.y);
    return place(f, o, m, normale(u));
}

std::uint16_t droitePente(Figure& f, std::uint8_t o) {
    double m = 0;
    if (!formule(f, o, 1, 5, m)) return raisonCalculImpossible;
    const int r = antecedent(f, o, 1);
    Vecteur u{1, m};
    if (r != objetRoxy) {
        // The slope counts along the basis of the frame: one i for m j. In Roxy (1, m) serves
        // directly, so m = 0.75 gives (1, 0.75), of norm 1.25, then (0.8, 0.6).
        const Repere rp = repere(f, r);
        u = rp.i + m * rp.j;
    }
    unitaire(u);
    return place(f, o, pointAntecedent(f, o, 2), u);
}

std::uint16_t droiteDeRelation(Figure& f, std::uint8_t o, double& dx, double& dy) {
    double e[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        if (!formule(f, o, k + 2, k + 5, e[k])) return raisonCalculImpossible;
    // The value at the origin is c, and taking it from the other two leaves a and b. For X + 2Y -
    // 4 the formulas give -3, -2 and -4, hence a = 1, b = 2, c = -4.
    const double a = e[0] - e[2], b = e[1] - e[2], c = e[2];
    if (std::fabs(a) < toleranceNormeNulle && std::fabs(b) < toleranceNormeNulle) return raisonCoefficientsNuls;
    const Repere r = repere(f, antecedent(f, o, 1));
    // Dividing by the larger coefficient avoids a quotient by something near 0. With a = 1, b = 2,
    // c = -4 the point is o + 2j, which satisfies the equation.
    fixeReels(f, o, 1, std::fabs(a) > std::fabs(b) ? r.o - (c / a) * r.i : r.o - (c / b) * r.j);
    const Vecteur d = b * r.i - a * r.j;
    dx = d.x;
    dy = d.y;
    return 0;
}

std::uint16_t droiteEquation(Figure& f, std::uint8_t o) {
    Vecteur d{0, 0};
    if (const std::uint16_t r = droiteDeRelation(f, o, d.x, d.y)) return r;
    unitaire(d);
    fixeReels(f, o, 3, d);
    return 0;
}

std::uint16_t droiteMunieRepere(Figure& f, std::uint8_t o) {
    // The axes ox and oy keep what the view gives them.
    if (o <= nombreObjetsPredefinis) return 0;
    Vecteur v{0, 0};
    double graduation = 0;
    if (!formuleVecteur(f, o, 1, 5, v) || !formule(f, o, 2, 7, graduation)) return raisonCalculImpossible;
    fixeReels(f, o, 1, pointAntecedent(f, o, 1));
    // Only the local copy is made unit: reals 5 and 6 keep the vector with the length its formula
    // gave.
    if (!unitaire(v)) return raisonVecteurRepereNul;
    fixeReels(f, o, 3, v);
    return 0;
}

}  // namespace vr::constructions
