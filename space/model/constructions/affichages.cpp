/*
 * Computes the stored reals of displays, command repetitions, value tables and view commands from
 * their expressions. calculsAffichages pairs each construction code with its routine, and the
 * routines share no state but the figure, writing results into the object's numbered reals. A
 * routine stops as soon as an expression cannot be evaluated. Values that evaluate but break a
 * rule mark the object invalid with a reason, except a display's decimal count, which is brought
 * into range instead.
 */
#include "space/model/constructions/affichages.h"

#include <array>
#include <cmath>
#include <numbers>

#include "space/model/constructions/calculs.h"

namespace kr {

namespace {

constexpr double decimalesMax = 6;
constexpr double ecartEntier = 1e-8;  // a count this close to a whole number is that number
constexpr double repetitionsMax = 1e8;
constexpr double delaiMin = 50, delaiMax = 60000;  // ms, as the figure text accepts them
constexpr double lignesMax = 500;
constexpr double ecartDecimales = 0.1;
constexpr double parametreObliqueMax = 2;

// NaN and infinity are refused too: their difference is NaN, and that comparison is false.
bool presqueEntier(double x) { return std::fabs(x - std::nearbyint(x)) <= ecartEntier; }

// An angle of the view in radians, from degrees when the object says so.
double radians(const TfigureKorimble& f, int o, double angle) {
    return angleEnDegres(descripteur(f, o)) ? angle * std::numbers::pi / 180 : angle;
}

}  // namespace

// Real 3 receives the raw value, then the usable one: 7.4 becomes 6 and -1 becomes 0. False means
// the expression failed and real 3 was not adjusted.
bool decimalesAffichage(TfigureKorimble& f, int o) {
    double n = 0;
    if (!evalueExpressionDansReel(f, o, 1, 3, n)) return false;
    // Written as a negation so that NaN also becomes 0.
    if (!(n >= 0)) n = 0;
    if (n > decimalesMax) n = decimalesMax;
    fixeReel(f, o, 3, std::nearbyint(n));
    return true;
}

void calculeAffichageLongueur(TfigureKorimble& f, std::uint8_t o) {
    if (!decimalesAffichage(f, o)) return;
    fixeReel(f, o, 4, longueurVecteur(f, antecedent(f, o, 1), antecedent(f, o, 2)) / valeurUniteLongueur(f, o));
}

// A display of coordinates: its decimals first, then what it measures.
void calculeAffichageMesure(TfigureKorimble& f, std::uint8_t o) {
    if (decimalesAffichage(f, o)) calculeMesure(f, o);
}

// A display of a number reads the number when drawn: its reals 1 and 2 are its place on the
// screen, which the number's value must not overwrite.
void calculeAffichageValeur(TfigureKorimble& f, std::uint8_t o) { decimalesAffichage(f, o); }

void calculeRepetition(TfigureKorimble& f, std::uint8_t o) {
    double n = 0, delai = 0;
    if (!evalueExpressionDansReel(f, o, 1, 1, n)) return;
    // The count must be exactly whole, without the tolerance the delay gets below: 2.5 is refused,
    // and so is NaN.
    if (!(n >= 1 && n <= repetitionsMax) || n != std::floor(n)) return marqueInvalide(f, o, raisonHorsLimites);
    // The timer reads the delay in real 2, a formula's as well as a number's.
    if (!evalueExpressionDansReel(f, o, 2, 2, delai)) return;
    if (!(delai >= delaiMin - ecartEntier && delai <= delaiMax + ecartEntier) || !presqueEntier(delai))
        marqueInvalide(f, o, raisonHorsLimites);
}

void calculeTableauValeurs(TfigureKorimble& f, std::uint8_t o) {
    double v = 0;
    for (int k = 1; k <= 3; ++k)
        if (!evalueExpressionDansReel(f, o, k, k, v)) return;
    // v holds the third expression here, the last one the loop read; the first two are only
    // evaluated into their reals.
    if (!(v >= 1 - ecartEntier && v <= lignesMax + ecartEntier) || !presqueEntier(v))
        return marqueInvalide(f, o, raisonHorsLimites);
    // One decimal count per antecedent, in expressions and reals 4 onward: three columns use 4, 5
    // and 6.
    const int colonnes = descripteur(f, o).nbAntecedents;
    for (int i = 1; i <= colonnes; ++i) {
        double n = 0;
        if (!evalueExpressionDansReel(f, o, i + 3, i + 3, n)) return;
        // The whole-number test is the tighter one: 6.05 passes the range but is refused. Nothing
        // is clamped here, unlike in decimalesAffichage.
        if (!(n >= -ecartDecimales && n <= decimalesMax + ecartDecimales) || !presqueEntier(n))
            return marqueInvalide(f, o, raisonHorsLimites);
    }
}

// The raw values go to reals 5 to 8, leaving 1 to 4 for the unit axis and the angle in radians.
// With degrees, 90 stays in real 8 while real 4 gets about 1.5708.
void calculeRotationAbsolue(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 u;
    double angle = 0;
    if (!evalueExpressionDansReel(f, o, 1, 5, u.x) || !evalueExpressionDansReel(f, o, 2, 6, u.y) ||
        !evalueExpressionDansReel(f, o, 3, 7, u.z) || !evalueExpressionDansReel(f, o, 4, 8, angle))
        return;
    if (!unitaire(u)) return marqueInvalide(f, o, raisonVecteurAxialNul);
    fixeReels3(f, o, 1, u);
    fixeReel(f, o, 4, radians(f, o, angle));
}

void calculeRotationRelative(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 u;
    double angle = 0;
    if (!calculs::formuleVecteur(f, o, 1, 1, u) || !evalueExpressionDansReel(f, o, 2, 5, angle)) return;
    if (!unitaire(u)) return marqueInvalide(f, o, raisonVecteurAxialNul);
    fixeReels3(f, o, 1, u);
    fixeReel(f, o, 4, radians(f, o, angle));
}

// Only the plane's first three coefficients are kept, in reals 1 to 3; the fourth is not stored.
void calculeVueDeFace(TfigureKorimble& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 1, e)) return marqueInvalide(f, o, raisonPlanNonValide);
    fixeReels3(f, o, 1, {e[0], e[1], e[2]});
}

void calculeProjectionOblique(TfigureKorimble& f, std::uint8_t o) {
    double p = 0, q = 0;
    if (!evalueExpressionDansReel(f, o, 1, 1, p) || !evalueExpressionDansReel(f, o, 2, 2, q)) return;
    // Both bounds are inclusive, so -2 and 2 pass; the negated test also refuses NaN.
    if (!(std::fabs(p) <= parametreObliqueMax && std::fabs(q) <= parametreObliqueMax))
        marqueInvalide(f, o, raisonHorsLimites);
}

std::span<const TenregistrementCalcul> calculsAffichages() {
    // Static storage keeps the returned span valid after the call.
    static constexpr TenregistrementCalcul famille[] = {
        {codeAffichageLongueur, calculeAffichageLongueur},
        {codeAffichageValeur, calculeAffichageValeur},
        {codeAffichageCoordonnees, calculeAffichageMesure},
        {codeRepetitionCommandes, calculeRepetition},
        {codeTableauValeurs, calculeTableauValeurs},
        {codeRotationAbsolue, calculeRotationAbsolue},
        {codeRotationRelative, calculeRotationRelative},
        {codeVueDeFace, calculeVueDeFace},
        {codeProjectionOblique, calculeProjectionOblique},
    };
    return famille;
}

}  // namespace kr
