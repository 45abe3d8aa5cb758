/*
 * Computes the six coefficients of each plane map from the antecedents and expressions of the
 * object that defines it. Each function reads its points or formulas, returns a reason as soon as
 * the data define no map, and otherwise writes the coefficients and returns 0. Coefficients that
 * are constant for a kind of map are mostly not rewritten here, so the object must have been
 * prepared with them beforehand.
 */
#include "plane/model/constructions/transformations.h"

#include <cmath>
#include <numbers>

#include "plane/model/constructions/geometrie.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

// A homothety given its ratio is refused below it; one given by three points, below 1e-10.
constexpr double rapportMinimal = 1e-6;

// The homothety of the object's first antecedent as centre, of ratio k.
std::uint16_t homothetieDeRapport(Figure& f, int o, double k) {
    // The centre must stay fixed, which gives the constants c(1 - k). With centre (2, 1) and k = 3
    // they are -4 and -2, and the centre's x goes to 3 * 2 - 4 = 2.
    const Vecteur c = pointAntecedent(f, o, 1);
    fixeReelObjet(f, o, 1, k);
    fixeReelObjet(f, o, 5, k);
    fixeReelObjet(f, o, 3, c.x * (1 - k));
    fixeReelObjet(f, o, 6, c.y * (1 - k));
    return 0;
}

}  // namespace

std::uint16_t translationVecteur(Figure& f, std::uint8_t o) {
    Vecteur v{0, 0};
    if (!formuleVecteur(f, o, 1, 3, v)) return raisonCalculImpossible;
    // The vertical component belongs in real 6, and real 4 has to be zero or the map would no
    // longer be a translation. Real 3 is not written here: it rests on formuleVecteur, which is
    // given that number.
    fixeReelObjet(f, o, 6, v.y);
    fixeReelObjet(f, o, 4, 0);
    return 0;
}

std::uint16_t translationDeuxPoints(Figure& f, std::uint8_t o) {
    const Vecteur v = pointAntecedent(f, o, 2) - pointAntecedent(f, o, 1);
    fixeReelObjet(f, o, 3, v.x);
    fixeReelObjet(f, o, 6, v.y);
    return 0;
}

std::uint16_t symetrieAxiale(Figure& f, std::uint8_t o) {
    const Droite d = droiteArgument(f, o, 1);
    if (d.nulle) return raisonDroitePointsConfondus;
    transformationSymetrieAxiale(f, o, d.base.x, d.base.y, d.direction.x, d.direction.y);
    return 0;
}

std::uint16_t symetrieCentrale(Figure& f, std::uint8_t o) {
    const Vecteur c = pointAntecedent(f, o, 1);
    // The map is x -> 2 c.x - x, so only the constants depend on the centre. With centre (3, 1)
    // they are 6 and 2, and (1, 0) goes to (5, 2).
    fixeReelObjet(f, o, 3, 2 * c.x);
    fixeReelObjet(f, o, 6, 2 * c.y);
    return 0;
}

std::uint16_t homothetie(Figure& f, std::uint8_t o) {
    double k = 0;
    if (!formule(f, o, 1, 1, k)) return raisonCalculImpossible;
    // The size of k is tested, not its sign: a negative ratio is accepted.
    if (std::fabs(k) < rapportMinimal) return raisonRapportHomothetieNul;
    return homothetieDeRapport(f, o, k);
}

std::uint16_t homothetieTroisPoints(Figure& f, std::uint8_t o) {
    const Vecteur c = pointAntecedent(f, o, 1);
    const Vecteur u = pointAntecedent(f, o, 2) - c, v = pointAntecedent(f, o, 3) - c;
    if (norme(u) < toleranceNormeNulle || norme(v) < toleranceNormeNulle) return raisonRapportHomothetieIncalculable;
    if (!base::vecteursPlansColineaires(u.x, u.y, v.x, v.y)) return raisonPointsNonAlignes;
    // Dividing by the larger component of u keeps the divisor away from zero, since the norm was
    // tested above. With u = (1, 2) and v = (3, 6) the second is used and k = 6 / 2 = 3.
    const double k = std::fabs(u.x) > std::fabs(u.y) ? v.x / u.x : v.y / u.y;
    if (std::fabs(k) > 1e10) return raisonRapportHomothetieHorsLimites;
    if (std::fabs(k) < toleranceNormeNulle) return raisonRapportHomothetieNul;
    return homothetieDeRapport(f, o, k);
}

std::uint16_t composition(Figure& f, std::uint8_t o) {
    const int s = antecedent(f, o, 1), t = antecedent(f, o, 2);
    double a[7], b[7];  // the first map and the second, from index 1
    for (int k = 1; k <= 6; ++k) {
        a[k] = reelObjet(f, s, k);
        b[k] = reelObjet(f, t, k);
    }
    // The second applied after the first.
    const double r[7] = {0,
                         a[1] * b[1] + a[4] * b[2],
                         a[2] * b[1] + a[5] * b[2],
                         a[3] * b[1] + a[6] * b[2] + b[3],
                         a[1] * b[4] + a[4] * b[5],
                         a[2] * b[4] + a[5] * b[5],
                         a[3] * b[4] + a[6] * b[5] + b[6]};
    // For the translation by (1, 0) followed by the homothety of ratio 2 about the origin, r[3] =
    // 1 * 2 = 2, which is 2(x + 1).
    for (int k = 1; k <= 6; ++k) fixeReelObjet(f, o, k, r[k]);
    return 0;
}

std::uint16_t rotation(Figure& f, std::uint8_t o) {
    double theta = 0;
    if (!formule(f, o, 1, 7, theta)) return raisonCalculImpossible;
    transformationRotationAngle(f, o, theta);
    return 0;
}

std::uint16_t rotationTroisPoints(Figure& f, std::uint8_t o) {
    const Vecteur x = pointAntecedent(f, o, 2);
    Vecteur u = pointAntecedent(f, o, 3) - x, v = pointAntecedent(f, o, 4) - x;
    if (!unitaire(u) || !unitaire(v)) return raisonAngleRotation;
    // Both vectors have length 1 by now, so their scalar product is the cosine of the angle and
    // their determinant its sine. A side of no length has no direction and was refused.
    transformationRotation(f, o, scalaire(u, v), determinant(u, v));
    return 0;
}

std::uint16_t similitude(Figure& f, std::uint8_t o) {
    double theta = 0, k = 0;
    if (!formule(f, o, 1, 7, theta) || !formule(f, o, 2, 8, k)) return raisonCalculImpossible;
    // The conversion touches only the local value. At 60 degrees and ratio 2 the call below
    // receives about 1 and 1.732.
    if (angleEnDegres(objetNumero(f, o))) theta = theta * std::numbers::pi / 180;
    // Compared without its absolute value, so a negative ratio is refused too, unlike in a
    // homothety.
    if (k < toleranceNormeNulle) return raisonRapportSimilitudeNul;
    transformationSimilitude(f, o, k * std::cos(theta), k * std::sin(theta));
    return 0;
}

std::uint16_t similitudeTroisPoints(Figure& f, std::uint8_t o) {
    const Vecteur c = pointAntecedent(f, o, 1);
    const Vecteur u = pointAntecedent(f, o, 2) - c, v = pointAntecedent(f, o, 3) - c;
    const double u2 = scalaire(u, u);
    if (u2 < toleranceNormeNulle || scalaire(v, v) < toleranceNormeNulle) return raisonAngleSimilitude;
    // Dividing by the squared length of u gives ratio times cosine and ratio times sine without
    // finding the angle. With u = (2, 0) and v = (0, 4) they are 0 and 8 / 4 = 2, a quarter turn
    // of ratio 2.
    transformationSimilitude(f, o, scalaire(u, v) / u2, determinant(u, v) / u2);
    return 0;
}

}  // namespace vr::constructions
