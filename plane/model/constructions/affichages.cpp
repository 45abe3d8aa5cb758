/*
 * Computes display objects and checks the parameters of command objects, each function returning 0
 * on success or a reason code at the first failure. The displays settle their number of decimals
 * in real 3 before anything else; length, area and angle then leave their value in real 4, while
 * measures and equations hand over to a shared calculation. The repetition, table and zoom
 * functions only evaluate formulas and test their ranges.
 */
#include "plane/model/constructions/affichages.h"

#include <cmath>
#include <numbers>

#include "plane/model/constructions/geometrie.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr::constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

constexpr double decimalesMax = 6;
constexpr double repetitionsMax = 1e8;
constexpr double periodeMin = 20, periodeMax = 60000;  // ms, as the figure text accepts them
constexpr double lignesMax = 500;
constexpr double ecartEntier = 1e-8;  // a count or a number of decimals this close is whole
constexpr double ecartDecimales = 0.1;
constexpr double zoomMin = 0.01, zoomMax = 100;

bool presqueEntier(double x) { return std::fabs(x - std::nearbyint(x)) <= ecartEntier; }

// The number of decimals into real 3, brought onto 0..6 and rounded.
std::uint16_t decimales(Figure& f, int o) {
    double n = 0;
    if (!formule(f, o, 1, 3, n)) return raisonCalculImpossible;
    // Written as a negation so that NaN also becomes 0. Out-of-range values are clamped, not
    // refused: -2 gives 0 and 7.3 gives 6.
    if (!(n >= 0)) n = 0;
    if (n > decimalesMax) n = decimalesMax;
    fixeReelObjet(f, o, 3, std::nearbyint(n));
    return 0;
}

}  // namespace

std::uint16_t affichageNombre(Figure& f, std::uint8_t o) { return decimales(f, o); }

std::uint16_t affichageMesure(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = decimales(f, o)) return r;
    return calculeMesure(f, o);
}

std::uint16_t affichageEquation(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = decimales(f, o)) return r;
    return calculeEquationDroite(f, o);
}

std::uint16_t affichageLongueur(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = decimales(f, o)) return r;
    fixeReelObjet(f, o, 4, longueurVecteur(f, antecedent(f, o, 1), antecedent(f, o, 2)) / valeurUniteLongueur(f, o));
    return 0;
}

std::uint16_t affichageAire(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = decimales(f, o)) return r;
    const Vecteur a = pointAntecedent(f, o, 1);
    const double l = valeurUniteLongueur(f, o);
    // The determinant is twice the triangle's signed area, hence the absolute value and the half.
    // An area scales with the square of the unit: sides of 3 and 4 units at a right angle give 12
    // / 2 = 6.
    fixeReelObjet(f, o, 4, std::fabs(determinant(pointAntecedent(f, o, 2) - a, pointAntecedent(f, o, 3) - a)) / 2 / (l * l));
    return 0;
}

std::uint16_t affichageAngle(Figure& f, std::uint8_t o) {
    if (const std::uint16_t r = decimales(f, o)) return r;
    const Vecteur b = pointAntecedent(f, o, 2);
    Vecteur u = pointAntecedent(f, o, 1) - b, v = pointAntecedent(f, o, 3) - b;
    // The vertex is the second point; the arc cosine below needs unit vectors, and a side of zero
    // length has no direction.
    if (!unitaire(u) || !unitaire(v)) return raisonPointsConfondus;
    double angle = base::arcCosinus(scalaire(u, v));
    if (angleEnDegres(objetNumero(f, o))) angle = angle * 180 / std::numbers::pi;
    fixeReelObjet(f, o, 4, angle);
    return 0;
}

std::uint16_t repetition(Figure& f, std::uint8_t o) {
    double n = 0, periode = 0;
    if (!formule(f, o, 1, 1, n)) return raisonCalculImpossible;
    // The count must be exactly whole, with no tolerance, unlike the period below.
    if (!(n >= 1 && n <= repetitionsMax) || n != std::floor(n)) return raisonHorsLimites;
    // The period the timer runs with, a formula as well as a number.
    if (!formule(f, o, 2, 2, periode)) return raisonCalculImpossible;
    if (!(periode >= periodeMin - ecartEntier && periode <= periodeMax + ecartEntier) || !presqueEntier(periode))
        return raisonHorsLimites;
    return 0;
}

std::uint16_t tableValeurs(Figure& f, std::uint8_t o) {
    double v = 0;
    for (int k = 1; k <= 3; ++k)
        if (!formule(f, o, k, k, v)) return raisonCalculImpossible;
    // The loop overwrites v, so this tests the third formula alone; the first two need only be
    // calculable.
    if (!(v >= 1 && v <= lignesMax) || !presqueEntier(v)) return raisonHorsLimites;
    const int colonnes = objetNumero(f, o).nbAntecedentsObj;
    for (int l = 1; l <= colonnes; ++l) {
        double n = 0;
        if (!formule(f, o, l + 3, l + 3, n)) return raisonCalculImpossible;
        // The wide margin admits no fraction by itself: 6.05 passes the range but fails
        // presqueEntier.
        if (!(n >= -ecartDecimales && n <= decimalesMax + ecartDecimales) || !presqueEntier(n)) return raisonHorsLimites;
    }
    return 0;
}

std::uint16_t zoomSurPoint(Figure& f, std::uint8_t o) {
    double rapport = 0;
    if (!formule(f, o, 1, 1, rapport)) return raisonCalculImpossible;
    // Both bounds are accepted; zero, negative and NaN ratios are refused.
    return rapport >= zoomMin && rapport <= zoomMax ? 0 : raisonHorsLimites;
}

}  // namespace vr::constructions
