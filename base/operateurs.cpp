/*
 * Computes single steps of a formula: one switch takes codes with two operands, the other codes
 * with one, and a separate lookup tells a caller how many operands a code takes. Fallible steps
 * test their operands against fixed bounds before computing, so that a sum, product or exponential
 * stays finite instead of overflowing. Powers, factorials and counting functions go on to the
 * numeric kernel, which sets the same flag.
 */
#include "base/operateurs.h"

#include <cmath>
#include <cstdint>

#include "base/noyau.h"

namespace base {

namespace {

// Two operands of at most 1e306 give at most 2e306, still below the largest double (about
// 1.8e308).
void addition(double x, double y, double& resultat, bool& echec) {
    echec = std::fabs(x) > 1e306 || std::fabs(y) > 1e306;
    if (!echec) resultat = x + y;
}

// The bound is lower than for a sum because exponents add: 1e150 times 1e150 is 1e300.
void multiplication(double x, double y, double& resultat, bool& echec) {
    echec = std::fabs(x) > 1e150 || std::fabs(y) > 1e150;
    if (!echec) resultat = x * y;
}

void puissanceEntiereDe(double x, double y, double& resultat, bool& echec) {
    const double k = std::nearbyint(y);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused before
    // the cast to a 32-bit integer.
    if (!(k >= INT32_MIN && k <= INT32_MAX)) {
        echec = true;
        return;
    }
    resultat = puissanceEntiere(x, static_cast<std::int32_t>(k), echec);
}

void puissanceReelle(double x, double y, double& resultat, bool& echec) {
    const double k = std::nearbyint(y);
    // An exponent this close to an integer takes the integer route, the only one open to a
    // negative base: -2 to the power 3 goes there, -2 to the power 2.5 fails below.
    if (std::fabs(y) < 30000 && std::fabs(y - k) < 1e-9) {
        puissanceEntiereDe(x, k, resultat, echec);
        return;
    }
    if (x == 0 && y > 0) {
        resultat = 0;
        return;
    }
    if (x < 1e-10) {
        echec = true;
        return;
    }
    const double l = static_cast<double>(static_cast<long double>(y) * std::log(static_cast<long double>(x)));
    // Bounds the result by e^100: 10 to the power 43.5 has a logarithm of about 100.2 and fails.
    echec = l > 100;
    if (!echec) resultat = std::exp(l);
}

double partieEntiere(double x) {
    const double i = std::trunc(x);
    double r = (x > 0 || x == i) ? i : i - 1;
    // Rounds down, but a value less than a millionth below an integer counts as that integer,
    // absorbing rounding errors: 2.9999995 gives 3, 2.9 gives 2 and -2.5 gives -3.
    if (x - r > 0.999999) r = r + 1;
    return r;
}

}  // namespace

void appliqueOperateurBinaire(std::uint8_t code, double x, double y, double& resultat,
                              bool& echec) {
    switch (code) {
    case opAddition: addition(x, y, resultat, echec); break;
    case opSoustraction: addition(x, -y, resultat, echec); break;
    case opMultiplication: multiplication(x, y, resultat, echec); break;
    case opDivision:
        // The inverse is then at most 1e102 in size, within what multiplication accepts; the
        // dividend is still held to 1e150 there.
        if (std::fabs(y) < 1e-102) {
            echec = true;
        } else {
            const double inverse = 1 / y;
            multiplication(x, inverse, resultat, echec);
        }
        break;
    case opEgal: resultat = x == y ? 1 : 0; break;
    case opDifferent: resultat = x != y ? 1 : 0; break;
    case opSuperieur: resultat = x > y ? 1 : 0; break;
    case opInferieur: resultat = x < y ? 1 : 0; break;
    case opSuperieurOuEgal: resultat = x >= y ? 1 : 0; break;
    case opInferieurOuEgal: resultat = x <= y ? 1 : 0; break;
    case opPuissanceEntiere: puissanceEntiereDe(x, y, resultat, echec); break;
    case opPuissanceReelle: puissanceReelle(x, y, resultat, echec); break;
    case opMinimum: resultat = x < y ? x : y; break;
    case opMaximum: resultat = x > y ? x : y; break;
    case opArrangements: resultat = arrangements(x, y, echec); break;
    case opCombinaisons: resultat = combinaisons(x, y, echec); break;
    // An operand counts as true only when it is exactly 1, so 2 is false here and in the next
    // case.
    case opEt: resultat = (x == 1 && y == 1) ? 1 : 0; break;
    case opOu: resultat = (x == 1 || y == 1) ? 1 : 0; break;
    default: break;
    }
}

void appliqueFonctionUnaire(std::uint8_t code, double x, double& resultat, bool& echec) {
    switch (code) {
    case fnOppose: resultat = -x; break;
    case fnInverse:
        echec = std::fabs(x) < 1e-10;
        if (!echec) resultat = 1 / x;
        break;
    case fnCarre:
        echec = std::fabs(x) > 1e150;
        if (!echec) resultat = x * x;
        break;
    case fnCube:
        echec = std::fabs(x) > 1e100;
        if (!echec) resultat = x * x * x;
        break;
    case fnFactorielle: resultat = factorielle(x, echec); break;
    case fnComplement: resultat = 1 - x; break;
    case fnRacine:
        echec = x < 0;
        if (!echec) resultat = std::sqrt(x);
        break;
    case fnCosinus: resultat = std::cos(x); break;
    case fnSinus: resultat = std::sin(x); break;
    case fnTangente: {
        const double c = std::cos(x);
        echec = std::fabs(c) < 1e-10;
        if (!echec) resultat = std::sin(x) / c;
        break;
    }
    case fnArcCosinus:
        echec = std::fabs(x) > 1;
        if (!echec) resultat = arcCosinus(x);
        break;
    case fnArcSinus:
        echec = std::fabs(x) > 1;
        if (!echec) resultat = static_cast<double>(3.141592653589793238462643383279502884L / 2 - arcCosinus(x));
        break;
    case fnArcTangente: resultat = std::atan(x); break;
    case fnExponentielle:
        echec = x > 100;
        // From -20 down the result is exactly 0 rather than a value of about 2e-9 or less.
        if (!echec) resultat = x <= -20 ? 0 : std::exp(x);
        break;
    case fnLogarithme:
        echec = x < 1e-10;
        if (!echec) resultat = std::log(x);
        break;
    case fnPartieEntiere: resultat = partieEntiere(x); break;
    case fnValeurAbsolue: resultat = std::fabs(x); break;
    default: break;
    }
}

// The class covers wider ranges than the two switches compute: 49 gives 2, yet the binary switch
// leaves its result and flag as they were.
std::uint8_t classeOperateur(std::uint8_t code) {
    if ((code >= 1 && code <= 30) || code == 51 || code == 52 || code == 101 || code == 181 ||
        code == 182)
        return 1;
    if ((code >= 31 && code <= 50) || (code >= 71 && code <= 74) || code == 111 || code == 112 ||
        (code >= 121 && code <= 123) || (code >= 131 && code <= 136) ||
        (code >= 161 && code <= 164))
        return 2;
    return 0;
}

}  // namespace base
