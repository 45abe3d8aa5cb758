#pragma once
// Operators and functions of figure formulas. Each arithmetic step of a compiled formula is one
// code applied to one or two reals. A code that can fail writes the flag (true on failure, the
// result then unspecified); a code that cannot fail leaves it untouched, so the caller clears it
// before the evaluation. A code not handled here leaves both result and flag untouched.
#include <cstdint>

namespace base {

// Two-operand codes.
enum : std::uint8_t {
    opAddition = 31,
    opSoustraction = 32,
    opMultiplication = 33,
    opDivision = 34,
    opEgal = 35,
    opDifferent = 36,
    opSuperieur = 37,
    opInferieur = 38,
    opSuperieurOuEgal = 39,
    opInferieurOuEgal = 40,
    opPuissanceEntiere = 41,
    opPuissanceReelle = 42,
    opMinimum = 43,
    opMaximum = 44,
    opArrangements = 45,
    opCombinaisons = 46,
    opEt = 47,
    opOu = 48,
};

// One-operand codes (angles in radians).
enum : std::uint8_t {
    fnOppose = 1,
    fnInverse = 2,
    fnCarre = 3,
    fnCube = 4,
    fnFactorielle = 5,
    fnComplement = 6,
    fnRacine = 11,
    fnCosinus = 12,
    fnSinus = 13,
    fnTangente = 14,
    fnArcCosinus = 15,
    fnArcSinus = 16,
    fnArcTangente = 17,
    fnExponentielle = 18,
    fnLogarithme = 19,
    fnPartieEntiere = 20,
    fnValeurAbsolue = 21,
};

void appliqueOperateurBinaire(std::uint8_t code, double x, double y, double& resultat,
                              bool& echec);
void appliqueFonctionUnaire(std::uint8_t code, double x, double& resultat, bool& echec);
// 1 for a code with one operand, 2 for a code with two, 0 otherwise.
std::uint8_t classeOperateur(std::uint8_t code);

}  // namespace base
