#pragma once
// Curves and graphs sampled into their run of curve points, as pixels of the view through their
// frame (first antecedent), with a mark where a stroke starts: a stroke breaks where the formula
// cannot be evaluated and where the curve turns too sharply within a step to be one arc (a pole,
// a jump, the branches of a hyperbola). Real 1 is the number of samples, real 2 the number of
// points stored, reals 3-4 the bounds. A hidden curve is not computed and keeps its points.
// Nothing is allocated per sample, and no more points are stored than the object's run holds.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

constexpr int nombreMaxPointsCourbe = 1500;

// Codes 23 (X(t), Y(t)), 131 (Y = f(X), within the window's X range) and 175 (rho(t)).
std::uint16_t calculeCourbe(TfigureVarenda& figure, int repere, int courbe);
// Code 154 on a function given by a formula, 177 on a sequence (its terms as separate points).
std::uint16_t calculeGrapheFonction(TfigureVarenda& figure, int repere, int graphe);
// Code 154 on a function defined by values: its own points within the interval, with the
// interpolated ends when it is drawn joined.
std::uint16_t calculeGrapheParValeurs(TfigureVarenda& figure, int repere, int graphe);

namespace constructions {

// The bounds and number of points from their formulas, then the sampler of the code.
std::uint16_t courbe(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsCourbes[] = {
    {23, constructions::courbe},  {131, constructions::courbe}, {154, constructions::courbe},
    {175, constructions::courbe}, {177, constructions::courbe},
};

}  // namespace vr
