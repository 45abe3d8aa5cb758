#pragma once
// Curves given by formulas, sampled into their run of the figure's curve points in integer
// coordinates of its scale, with a mark where a piece starts: a piece breaks where the formula
// cannot be evaluated or leaves the figure's bounds, and where the curve turns too sharply
// within a step to be one arc (a pole, a jump). Real 1 is the number of samples, real 2 the
// number of points stored, reals 3-4 the bounds, reals 5-7 the values of constant formulas. A
// curve that is not drawn is not computed and keeps its points. No more points are stored than
// the object's run holds.
//
// Also the display of the equation of a plane in a frame, with small integer coefficients.
#include <cstdint>
#include <span>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int nombreMinPointsCourbe = 2;
constexpr int nombreMaxPointsCourbe = 1000;
constexpr std::size_t longueurMaxEquation = 80;

// Two unit vectors going nearly the same way: their scalar product exceeds 0.95.
bool directionsProches(double x1, double y1, double z1, double x2, double y2, double z2);

// Samples the curve (code 23 or 131) whose reals 1, 3 and 4 are set: its points, real 2 and its
// invalid flag and reason.
void calculeCourbe(TfigureKorimble& figure, int objet);

// Reals 4-7 of an equation display (code 170) whose real 3 holds its decimals: a, b, c, d of
// aX + bY + cZ = d in the frame of its first antecedent, for the plane of antecedents 2-4.
void calculeEquationAffichee(TfigureKorimble& figure, int objet);
// The text the display shows, a blank first, at most 80 characters.
std::string texteEquationPlan(const TfigureKorimble& figure, int objet);

namespace constructions {

// Codes 23 and 131: the bounds and the number of points from their formulas, then the samples.
void courbeFormule(TfigureKorimble& figure, std::uint8_t objet);
// Code 170: its decimals from its formula, brought onto 0..6 and rounded, then its equation.
void affichageEquationPlan(TfigureKorimble& figure, std::uint8_t objet);

}  // namespace constructions

// The computations of the curves, by code; the equation display's apart, as a block of its own.
std::span<const TenregistrementCalcul> calculsCourbes();
std::span<const TenregistrementCalcul> calculsEquationsAffichees();

}  // namespace kr
