/*
 * Moves a free real along its interval, where its place is a parameter t from 0 to 1, and converts
 * between values and places. The advancing routines return false when no move is made, leaving t
 * as it was; an end is stored as exactly 0 or 1, which the next call's equality test relies on.
 * Other routines adjust the step size and turn a value back into a place, either forcing it into
 * the interval or refusing it.
 */
#include "base/pilotagelibre.h"

#include <algorithm>
#include <cmath>

namespace base {

namespace {

// A value within this of an integer counts as that integer, and a position this far below 0
// loops while one nearer stops at 0.
constexpr double toleranceBoucleLibre = 1e-10;
constexpr double pasEntierMaxLibre = 1e8;
constexpr double pasPilotageMinimal = 1e-6;
constexpr double pasPilotageMaximal = 1e6;
// Twice the most a written value lies from the value kept, absolute and relative.
constexpr double ecartEcritureAbsolu = 1e-11;
constexpr double ecartEcritureRelatif = 2e-15;

// The first integer of [a, b] (in either order) and how many there are.
void entiersDeIntervalle(double a, double b, double& premier, double& nombre) {
    // The tolerance keeps a bound that rounding has pushed just past an integer: 0.5 to 3.2 gives
    // first 1 and count 3, and 2.00000000001 still counts 2.
    premier = std::ceil(std::min(a, b) - toleranceBoucleLibre);
    const double dernier = std::floor(std::max(a, b) + toleranceBoucleLibre);
    nombre = std::max(0.0, dernier - premier + 1);
}

bool pasDansLesBornes(double pas) {
    return std::fabs(pas) <= pasPilotageMaximal && std::fabs(pas) >= pasPilotageMinimal;
}

}  // namespace

// The flag governs only the upper end: without it t may grow past 1, while 0 stops the descent
// either way. The step is expected to be positive, the direction coming from the other flag.
bool avanceParametreBorne(double& t, bool monte, double pas, bool borne) {
    if (monte) {
        if (borne && t == 1) return false;
        t += pas;
        if (borne && t > 1) t = 1;
    } else {
        if (t == 0) return false;
        t -= pas;
        if (t < 0) t = 0;
    }
    return true;
}

bool avanceReelIntervalle(double& t, bool monte, double pas, bool boucle) {
    double r = t;
    if (monte) {
        if (!boucle && r == 1) return false;
        r += pas;
        // Looping takes off a single turn, so 0.95 plus 0.1 gives 0.05; a step above 1 could leave
        // the result outside the interval. Landing exactly on 1 stays there.
        if (r > 1) r = boucle ? r - 1 : 1;
    } else {
        if (!boucle && r == 0) return false;
        r -= pas;
        // Three steps of 0.1 down from 0.3 end near -3e-17, which must stop at 0 rather than jump
        // to almost 1.
        if (r < 0) r = !boucle ? 0 : (r < -toleranceBoucleLibre ? r + 1 : 0);
    }
    t = r;
    return true;
}

// The step is in units of the value, so it is divided by the width to move t.
bool avanceEntierIntervalle(double valeur, double a, double b, double& t, bool monte, double pas, bool boucle) {
    if (std::fabs(pas) > pasEntierMaxLibre) return false;
    const double largeur = std::fabs(b - a);
    if (largeur == 0) return false;
    const double s = monte ? pas : -pas;
    if (!boucle) {
        if (monte ? t == 1 : t == 0) return false;
        t = std::clamp(t + s / largeur, 0.0, 1.0);
        return true;
    }
    const double apres = t + s / largeur;
    if (monte ? apres <= 1 : apres >= 0) {
        t = apres;
        return true;
    }
    double premier = 0, nombre = 0;
    entiersDeIntervalle(a, b, premier, nombre);
    if (nombre < 2) return false;
    double v = valeur + s - premier;
    // Wraps over the count of integers, not the width, so both ends are visited: from 0 to 5 there
    // are six, and 5 plus 1 returns to 0, while 0 minus 1 gives 5.
    v -= std::floor(v / nombre) * nombre;
    t = v / largeur;
    return true;
}

bool pasPilotageApresTouche(double ancien, double facteur, double& nouveau) {
    const double produit = ancien * facteur;
    if (pasDansLesBornes(produit)) {
        nouveau = produit;
        return true;
    }
    const double taille = std::fabs(ancien), apres = std::fabs(produit);
    // A step already out of bounds may still move towards them, and is then brought to the nearest
    // one: 1e9 times 0.1 gives 1e6, but 1e6 times 10 is refused. A zero step never grows, so it is
    // refused too.
    const bool versLesBornes = taille > pasPilotageMaximal ? apres < taille : taille < pasPilotageMinimal && apres > taille;
    if (!versLesBornes) return false;
    nouveau = std::copysign(std::clamp(apres, pasPilotageMinimal, pasPilotageMaximal), ancien);
    return true;
}

double positionValeurGardee(double valeur, double a, double b) {
    const double largeur = b - a;
    if (!std::isfinite(valeur) || !std::isfinite(largeur) || largeur == 0) return 0;
    const double t = (valeur - a) / largeur;
    // The quotient can overflow even when the value and the width are finite, hence this second
    // test.
    return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0;
}

bool positionValeurEcrite(double valeur, double a, double b, double& t) {
    const double largeur = b - a;
    if (!std::isfinite(valeur) || !std::isfinite(largeur) || !(std::fabs(largeur) >= toleranceBoucleLibre)) return false;
    const double ecart = std::max(ecartEcritureAbsolu, std::max(std::fabs(a), std::fabs(b)) * ecartEcritureRelatif);
    // Unlike the routine above, a value clearly outside is refused and t left alone. For 0 to 10
    // the margin is 1e-11; for bounds near 1e6 the relative part takes over, giving 2e-9.
    if (valeur < std::min(a, b) - ecart || valeur > std::max(a, b) + ecart) return false;
    t = std::clamp((valeur - a) / largeur, 0.0, 1.0);
    return true;
}

}  // namespace base
