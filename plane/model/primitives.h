#pragma once
// The small computations that many constructions share: midpoints and barycentres, the tests
// of coincidence, alignment and incidence, circumcentres, images of a point, the intersection
// of two circles, the six reals of transformations and coordinates in a frame. Objects are
// named by number and read through their reals; nothing here allocates, keeps state or draws.
// Every comparison with a tolerance is strict: a distance equal to it does not count.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

constexpr double toleranceConfondus = 1e-6;  // two points coincide; a point lies on a line
constexpr double toleranceAlignes = 1e-4;    // three points aligned; a point on a circle object
constexpr double toleranceNormeNulle = 1e-10;  // a direction or a vector is null

// Tests and measures: results are returned, nothing is written into the figure.

// The midpoint of a's and b's points; with b = 0, of a's two ends (a segment).
void calculeMilieu(const TfigureVarenda& figure, int a, int b, double& x, double& y);
// The distance of a's and b's points, or with b = 0 the length of a's own vector, below 1e-6.
bool pointsConfondus(const TfigureVarenda& figure, int a, int b);
bool pointsAlignes(const TfigureVarenda& figure, int a, int b, int c);
// The same two ends in either order, each segment given by two points or by itself and 0.
bool segmentsConfondus(const TfigureVarenda& figure, int a1, int b1, int a2, int b2,
                       double tolerance);
// False when p, l or m is invalid or the direction of (l, m) is null.
bool pointSurDroite(const TfigureVarenda& figure, int p, int l, int m);
bool pointSurCercleObjet(const TfigureVarenda& figure, int p, int cercle);
// The distance from p to the line through l's point with the direction of (l, m); echec, and
// no distance, when that direction is null.
double distancePointDroiteObjet(const TfigureVarenda& figure, int p, int l, int m, bool& echec);
// The centre of the circle through a, b and c; echec when two coincide or all are aligned.
void centreCirconscrit(const TfigureVarenda& figure, int a, int b, int c, double& x, double& y,
                       bool& echec);
// (X, Y) such that X i + Y j = (vx, vy) in the frame; left as they are when its basis is singular.
void coordonneesDansRepere(const TfigureVarenda& figure, int repere, double vx, double vy,
                           double& X, double& Y);
void coordonneesPointDansRepere(const TfigureVarenda& figure, int p, int repere, double& X,
                                double& Y);

// Computations written into an object's reals. Their callers have checked the degenerate cases.

void barycentreDeDeuxPoints(TfigureVarenda& figure, int a, int b, int objet, double poidsA,
                            double poidsB);
void barycentreDeTroisPoints(TfigureVarenda& figure, int a, int b, int c, int objet, double poidsA,
                             double poidsB, double poidsC);
// The image of p about the centre by (c, -s; s, c): a rotation, or with k cos and k sin a
// similitude.
void imageParRotation(TfigureVarenda& figure, int centre, int p, int objet, double c, double s);
// The cosine and sine of the angle, the very values of std::cos and std::sin, remembered by the
// angle's bits: a drag turns points by the same angles at every step.
void cosSinAngle(double angle, double& c, double& s);
void imageParSimilitude(TfigureVarenda& figure, int centre, int p, int objet, double kc, double ks);
void imagePointParTransformation(TfigureVarenda& figure, int transformation, int objet, double x,
                                 double y);
// Code 13: the point the object's second-solution flag chooses; code 14: the point other than
// the object's third antecedent. Gives 0, or marks the object invalid and gives the reason
// (437 concentric, 442 the first point off a circle, 431 no common point).
std::uint16_t intersectionDeuxCercles(TfigureVarenda& figure, int cercle1, int cercle2, int objet);
// The reflection in the axis through (x, y) with the unit direction (ux, uy).
void transformationSymetrieAxiale(TfigureVarenda& figure, int objet, double x, double y, double ux,
                                  double uy);
// About the object's first antecedent.
void transformationRotation(TfigureVarenda& figure, int objet, double c, double s);
void transformationSimilitude(TfigureVarenda& figure, int objet, double kc, double ks);
// In degrees when the object's angle flag says so, else in radians.
void transformationRotationAngle(TfigureVarenda& figure, int objet, double angle);

}  // namespace vr
