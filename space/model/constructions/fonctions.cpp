/*
 * Rebuilds functions and sequences from their formulas, and finds the index of a sequence's first
 * zero term. A sequence first has its first index checked, then a recurrent one has its initial
 * terms stored, and only then is its record compiled; a failed step returns before the
 * compilation. The results go into the object's numbered reals. The table at the end links
 * construction codes to these computations, and registering it also installs the evaluator that
 * formulas call.
 */
#include "space/model/constructions/fonctions.h"

#include <cmath>

#include "space/model/constructions/calculs.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"

namespace kr {

namespace {

constexpr double premierIndiceMax = 30000;

// The first index, expression 1 into real 1: a whole number in 0..30000, else invalid 469.
bool premierIndice(TfigureKorimble& f, std::uint8_t o, double& n0) {
    if (!evalueExpressionDansReel(f, o, 1, 1, n0)) return false;
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused too. 12 passes, while 2.5 and -1 do not.
    if (!(n0 >= 0 && n0 <= premierIndiceMax) || n0 != std::nearbyint(n0)) {
        marqueInvalide(f, o, raisonPremierIndice);
        return false;
    }
    return true;
}

}  // namespace

void calculeFonctionFormule(TfigureKorimble& f, std::uint8_t o) { compileFonctionFormule(f, o); }

void calculeSuite(TfigureKorimble& f, std::uint8_t o) {
    double n0 = 0;
    if (!premierIndice(f, o, n0)) return;
    compileSuite(f, o);
}

void calculeSuiteRecurrente(TfigureKorimble& f, std::uint8_t o) {
    double n0 = 0, u0 = 0, u1 = 0;
    if (!premierIndice(f, o, n0) || !evalueExpressionDansReel(f, o, 3, 6, u0)) return;
    // Order two stores its later known term as the current one: with n0 = 2, real 4 becomes 3 and
    // real 5 takes u1, while u0 goes to real 8. Order one starts at n0 itself with u0.
    if (descripteur(f, o).codeConstruction == codeSuiteRecurrenteOrdreDeux) {
        if (!evalueExpressionDansReel(f, o, 4, 7, u1)) return;
        fixeReel(f, o, 4, n0 + 1);
        fixeReel(f, o, 5, u1);
        fixeReel(f, o, 8, u0);
    } else {
        fixeReel(f, o, 4, n0);
        fixeReel(f, o, 5, u0);
    }
    fixeReel(f, o, 3, 0);
    compileSuiteRecurrente(f, o);
}

void calculePremierTermeNul(TfigureKorimble& f, std::uint8_t o) {
    bool erreur = false;
    std::int32_t indice = 0;
    indicePremierTermeNul(f, antecedent(f, o, 1), erreur, indice);
    if (erreur) return marqueInvalide(f, o, raisonTermeNulNonTrouve);
    fixeReel(f, o, 1, indice);
}

std::span<const TenregistrementCalcul> calculsFonctions() {
    // Static storage keeps the returned span valid after the function ends.
    static constexpr TenregistrementCalcul famille[] = {
        {codeFonctionUneVariable, calculeFonctionFormule},
        {codeFonctionDeuxVariables, calculeFonctionFormule},
        {codeFonctionTroisVariables, calculeFonctionFormule},
        {codeSuite, calculeSuite},
        {codeSuiteRecurrenteOrdreUn, calculeSuiteRecurrente},
        {codeSuiteRecurrenteOrdreDeux, calculeSuiteRecurrente},
        {codeIndicePremierTermeNul, calculePremierTermeNul},
    };
    return famille;
}

void enregistreCalculsFonctions() {
    enregistreCalculs(calculsFonctions());
    evaluateurFonctions = evalueFonctionObjet;
}

}  // namespace kr
