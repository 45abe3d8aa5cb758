#pragma once
// 3-D vector algebra on plain doubles: a point or vector is three doubles, a plane the four
// coefficients of a x + b y + c z + d = 0, a 3x3 matrix nine doubles row by row, angles in
// radians. The tolerances are part of the behaviour: objects become invalid at them.
namespace kr {

double determinant3(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                    double m32, double m33);
void produitVectoriel(double& x, double& y, double& z, double ux, double uy, double uz, double vx, double vy,
                      double vz);
double produitScalaire(double ux, double uy, double uz, double vx, double vy, double vz);
double normeVecteur(double x, double y, double z);
// No test: a null vector is the caller's error.
void normaliseVecteur(double& x, double& y, double& z);
// False, and the vector unchanged, when its norm is below 1e-10.
bool normaliseVecteurNonNul(double& x, double& y, double& z);
// The three 2x2 minors below 1e-8 in absolute value.
bool vecteursColineaires(double ux, double uy, double uz, double vx, double vy, double vz);
// w from a point of the line to the point, u the line's unit direction: |w x u|.
double distancePointDroite(double wx, double wy, double wz, double ux, double uy, double uz);
// x u + y v + z w = b by Cramer's rule; ok false and x, y, z untouched when |det| <= 1e-10.
void resoutSysteme3(double& x, double& y, double& z, double ux, double uy, double uz, double vx, double vy,
                    double vz, double wx, double wy, double wz, double bx, double by, double bz, bool& ok);
// Three equations p x + q y + r z = s given as (p, q, r, s); no test: callers test first.
void resoutEquations3(double& x, double& y, double& z, const double e1[4], const double e2[4],
                      const double e3[4]);
// |norm / longueur - 1| < 1e-6; longueur must not be 0.
bool normeEgale(double ux, double uy, double uz, double longueur);
bool pointSurPlan(double a, double b, double c, double d, double x, double y, double z);
// Equal term by term, or opposite term by term, within 1e-6; no scaling.
bool memePlan(double a, double b, double c, double d, double a2, double b2, double c2, double d2);
// v must not be null.
void vecteurUnitaireOrthogonal(double& x, double& y, double& z, double vx, double vy, double vz);
void paireOrthogonale(double& x1, double& y1, double& z1, double vx, double vy, double vz, double& x2,
                      double& y2, double& z2);
// A point of the plane on the axis of its largest coefficient.
void pointDuPlan(double& x, double& y, double& z, double a, double b, double c, double d);
void repereDuPlan(double& px, double& py, double& pz, double a, double b, double c, double d, double& ux,
                  double& uy, double& uz, double& wx, double& wy, double& wz);
// Rodrigues' formula, right-hand rule, about the unit axis k.
void tourneVecteurAutourAxe(double& x, double& y, double& z, double cosinus, double sinus, double kx, double ky,
                            double kz);
void tourneLignesMatrice(double ligne1[3], double kx, double ky, double kz, double angle, double ligne2[3],
                         double ligne3[3]);
void matriceRotationAngles(double& m11, double& m12, double& m13, double angle1, double angle2, double angle3,
                           double& m21, double& m22, double& m23, double& m31, double& m32, double& m33);
void anglesDeMatrice(double& angle1, double& angle2, double& angle3, double m11, double m12, double m13,
                     double m21, double m22, double m23, double m31, double m32, double m33);
void tourneAngles(double& angle1, double& angle2, double& angle3, double kx, double ky, double kz, double angle);

}  // namespace kr
