#pragma once
// Numeric kernel: the small computations the plane library repeats everywhere. A routine that
// can fail reports it through a boolean out-parameter (true on failure); its numeric result is
// then not to be used. Nothing here shows a message or throws.
#include <array>
#include <cstdint>

namespace base {

// Elementary functions.
double arcCosinus(double x);                // any x; 0..pi
double angleDegres(double c, double s);     // 0..360 from the cosine and the sign of the sine
double puissanceEntiere(double x, std::int32_t n, bool& echec);
double factorielle(double x, bool& echec);  // x within 1e-6 of 0..33
double arrangements(double n, double p, bool& echec);
double combinaisons(double n, double p, bool& echec);
double maxReel(double x, double y);
double minReel(double x, double y);

// Rounding to drawing coordinates: nearest integer, halves to even, within bounds.
std::int32_t arrondiCoordonnee(double x);  // bounds +-1048320
std::int32_t arrondiEntier(double x);      // bounds +-2000000000
// A parameter on [0, 1] with a tolerance of 1e-6 at both ends: true (refused) outside it or
// for NaN; otherwise p clamped to [0, 1].
bool rameneEntreZeroEtUn(double& p);
double distanceEntiere(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Ratios.
void rapportRationnel(double u, double v, bool& trouve, int& p, int& q);
void directionRationnelle(double& a, double& b, bool& aNul, bool& bNul, bool& trouve, int& p,
                          int& q);

// Plane vectors and lines: a line is a*x + b*y + c = 0, or a point and a direction.
double normeVecteurPlan(double a, double b);
void normaliseVecteurPlan(double& a, double& b);
bool normaliseVecteurPlanControle(double& a, double& b);
bool vecteursPlansColineaires(double a, double b, double c, double d);
void resoutSysteme2(double a1, double a2, double b1, double b2, double c1, double c2, double& x,
                    double& y, bool& soluble);
void intersectionDroitesEquations(double a1, double b1, double c1, double a2, double b2,
                                  double c2, double& x, double& y, bool& paralleles);
void equationDroitePointDirection(double x0, double y0, double ux, double uy, double& a,
                                  double& b, double& c);
void intersectionDroitesPointDirection(double x1, double y1, double dx1, double dy1, double x2,
                                       double y2, double dx2, double dy2, double& x, double& y,
                                       bool& paralleles);
// The direction (ux, uy), or the normal (a, b), must be of length 1 in the routines below.
double distancePointDroitePlan(double px, double py, double x0, double y0, double ux, double uy);
void symetriquePointDroiteEquation(double a, double b, double c, double px, double py, double& x,
                                   double& y);
void projeteSurDroiteEquation(double a, double b, double c, double px, double py, double& x,
                              double& y);
void symetriquePointDroite(double x0, double y0, double ux, double uy, double px, double py,
                           double& x, double& y);
void projeteSurDroite(double x0, double y0, double ux, double uy, double px, double py,
                      double& x, double& y);
// signe +1 or -1 chooses one of the two common points.
void intersectionDroiteCercleEquation(int signe, double a, double b, double c, double xc,
                                      double yc, double r, double& x, double& y, bool& echec);
void intersectionDroiteCercle(int signe, double x0, double y0, double ux, double uy, double xc,
                              double yc, double r, double& x, double& y, bool& echec);
bool pointSurCercle(double dx, double dy, double r);

// Graduation values of an axis showing min to max: the first n of valeurs are set (n <= 10).
using Graduations = std::array<double, 10>;
void calculeGraduations(double min, double max, std::uint8_t& n, Graduations& valeurs);

}  // namespace base
