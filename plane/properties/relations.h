#pragma once
// Relations between the resolved arguments of a test, decided numerically on the figure's
// present values with the current tolerance: points on a support, equal objects, parallel
// lines, equal values, functions that agree on an interval ... The figure is never changed.
// Undefined arguments never make a relation fail: they are reported in the result instead.
#include <cstdint>

#include "plane/model/figure.h"
#include "plane/properties/argumentstest.h"

namespace vr {

// What one evaluation (or one test) gives.
struct TresultatTest {
    std::uint8_t vrai{};                    // the relation holds
    std::uint8_t analyse{1};                // the arguments were resolved
    std::uint8_t nonDefini{};               // some argument is undefined
    std::uint8_t partiellementNonDefini{};  // some but not all (kinds that say which)
    std::uint8_t positionNonDefinie{};      // the first undefined one; 255: unusable sampling
};
constexpr std::uint8_t positionEchantillonnageInutilisable = 255;

// How a relation compares: positions (D), numbers (V), unit directions (W), integer screen
// vertices (X), or not at all.
enum class ToleranceRelation : char { aucune = '-', D = 'D', V = 'V', W = 'W', X = 'X' };

struct TverificationRelation;
using TverificateurRelation = void (*)(TverificationRelation& v);

// One row per relation kind: its checker, whether it negates that checker, its tolerance rule
// and whether it says which argument is undefined.
struct TgenreRelation {
    std::uint8_t genre;
    TverificateurRelation verificateur;
    bool negation;
    ToleranceRelation regle;
    bool indiquePosition;
};
// The row of a kind; null for the numbers without a relation.
const TgenreRelation* genreRelation(std::uint8_t genre);

// The tolerance of the requests to come: 0, or 1 to 100 (screen pixels for positions,
// hundredths for numbers and directions).
void fixeToleranceTest(std::uint8_t tolerance);
double toleranceTest();

// Evaluates relation `genre` into vrai, nonDefini, partiellementNonDefini and
// positionNonDefinie; a kind without a relation leaves them as they are, and so does a checker
// for the outputs it does not write, so the caller sets them first.
void evalueRelation(const TfigureVarenda& figure, std::uint8_t genre, const TargumentsTest& arguments,
                    TresultatTest& resultat);

// Functions compared at n points from a to b (ends exchanged when b < a); sequences at the
// integers from a to b. Equal where both are undefined, unequal where one is; n = 0 is false,
// n = 1 compares at a alone.
bool valeursFonctionsEgales(const TfigureVarenda& figure, int f, int g, double a, double b, double n, double e);
bool valeursSuitesEgales(const TfigureVarenda& figure, int u, int v, double a, double b, double e);

}  // namespace vr
