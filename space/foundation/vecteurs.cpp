/*
 * Vector, plane and rotation arithmetic on separate doubles, with results written through
 * references. Rotations rest on tourneVecteurAutourAxe: the matrix functions apply it to three
 * rows, and the angle functions build a matrix, turn it and read the angles back. Few functions
 * check their input, so callers must supply unit axes and nonzero vectors where a division or a
 * length depends on them. A plane is a, b, c, d with ax + by + cz + d = 0, whereas
 * resoutEquations3 takes the right-hand side as its fourth number.
 */
#include "space/foundation/vecteurs.h"

#include <cmath>

#include "base/noyau.h"

namespace kr {

namespace {

// An absolute limit, used both for the length of a vector and for a determinant.
constexpr double presqueNul = 1e-10;
constexpr double toleranceColinearite = 1e-8;
constexpr double tolerancePlan = 1e-6;

void tourneLigne(double l[3], double c, double s, double kx, double ky, double kz) {
    tourneVecteurAutourAxe(l[0], l[1], l[2], c, s, kx, ky, kz);
}

}  // namespace

// Expansion along the first row; the arguments come row by row.
double determinant3(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                    double m32, double m33) {
    return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) + m13 * (m21 * m32 - m22 * m31);
}

// The operands are passed by value, so the results may go into the same variables as the operands.
void produitVectoriel(double& x, double& y, double& z, double ux, double uy, double uz, double vx, double vy,
                      double vz) {
    x = uy * vz - uz * vy;
    y = uz * vx - ux * vz;
    z = ux * vy - uy * vx;
}

double produitScalaire(double ux, double uy, double uz, double vx, double vy, double vz) {
    return ux * vx + uy * vy + uz * vz;
}

double normeVecteur(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// The vector must not be null: 0 / 0 would fill it with NaN. normaliseVecteurNonNul makes that
// check first and leaves a vector shorter than 1e-10 untouched.
void normaliseVecteur(double& x, double& y, double& z) {
    const double n = normeVecteur(x, y, z);
    x /= n;
    y /= n;
    z /= n;
}

bool normaliseVecteurNonNul(double& x, double& y, double& z) {
    if (normeVecteur(x, y, z) < presqueNul) return false;
    normaliseVecteur(x, y, z);
    return true;
}

// Each component of the cross product must be below an absolute limit, so the answer depends on
// the lengths as well as on the angle, and a null vector is collinear with any finite one.
bool vecteursColineaires(double ux, double uy, double uz, double vx, double vy, double vz) {
    return std::fabs(ux * vy - vx * uy) < toleranceColinearite && std::fabs(ux * vz - vx * uz) < toleranceColinearite &&
           std::fabs(uy * vz - vy * uz) < toleranceColinearite;
}

// w goes from a point of the line to the point measured, and u must have length 1, since the
// length of the cross product is the distance times the length of u.
double distancePointDroite(double wx, double wy, double wz, double ux, double uy, double uz) {
    // |w x u| rather than the square root of w.w - (w.u)^2: that difference of two squares of
    // some thousands loses about 1e-6 to rounding, as much as the tolerance of a point on a
    // segment, and a midpoint would be found off its segment.
    const double x = wy * uz - wz * uy, y = wz * ux - wx * uz, z = wx * uy - wy * ux;
    return std::sqrt(x * x + y * y + z * z);
}

// Finds x, y, z such that x u + y v + z w = b, by Cramer's rule. The vectors are placed as rows
// instead of columns, which does not change a determinant. If the determinant is too close to 0,
// ok is false and x, y, z keep their values.
void resoutSysteme3(double& x, double& y, double& z, double ux, double uy, double uz, double vx, double vy,
                    double vz, double wx, double wy, double wz, double bx, double by, double bz, bool& ok) {
    const double d = determinant3(ux, uy, uz, vx, vy, vz, wx, wy, wz);
    ok = std::fabs(d) > presqueNul;
    if (!ok) return;
    x = determinant3(bx, by, bz, vx, vy, vz, wx, wy, wz) / d;
    y = determinant3(ux, uy, uz, bx, by, bz, wx, wy, wz) / d;
    z = determinant3(ux, uy, uz, vx, vy, vz, bx, by, bz) / d;
}

// Cramer's rule again, replacing one column at a time by the right-hand sides e[3]. There is no
// test on d: the three equations must be independent, or the divisions give infinities or NaN.
void resoutEquations3(double& x, double& y, double& z, const double e1[4], const double e2[4],
                      const double e3[4]) {
    const double d = determinant3(e1[0], e1[1], e1[2], e2[0], e2[1], e2[2], e3[0], e3[1], e3[2]);
    x = determinant3(e1[3], e1[1], e1[2], e2[3], e2[1], e2[2], e3[3], e3[1], e3[2]) / d;
    y = determinant3(e1[0], e1[3], e1[2], e2[0], e2[3], e2[2], e3[0], e3[3], e3[2]) / d;
    z = determinant3(e1[0], e1[1], e1[3], e2[0], e2[1], e2[3], e3[0], e3[1], e3[3]) / d;
}

// The tolerance is relative to longueur: 1e-6 allows about 5e-6 around 5. With longueur 0 the
// quotient is infinite or NaN and the answer is false, even for a null vector.
bool normeEgale(double ux, double uy, double uz, double longueur) {
    return std::fabs(normeVecteur(ux, uy, uz) / longueur - 1) < tolerancePlan;
}

// The value compared is a distance only if (a, b, c) has length 1.
bool pointSurPlan(double a, double b, double c, double d, double x, double y, double z) {
    return std::fabs(a * x + b * y + c * z + d) < tolerancePlan;
}

// Compares coefficients one by one, so both planes must be scaled alike: (1, 2, 3, 4) and (2, 4,
// 6, 8) are held to be different. Opposite signs throughout describe the same plane and are
// accepted.
bool memePlan(double a, double b, double c, double d, double a2, double b2, double c2, double d2) {
    const bool egaux = std::fabs(a - a2) < tolerancePlan && std::fabs(b - b2) < tolerancePlan &&
                       std::fabs(c - c2) < tolerancePlan && std::fabs(d - d2) < tolerancePlan;
    const bool opposes = std::fabs(a + a2) < tolerancePlan && std::fabs(b + b2) < tolerancePlan &&
                         std::fabs(c + c2) < tolerancePlan && std::fabs(d + d2) < tolerancePlan;
    return egaux || opposes;
}

void vecteurUnitaireOrthogonal(double& x, double& y, double& z, double vx, double vy, double vz) {
    // The axis of the smallest component; ties go to z, then y.
    double ex = 0, ey = 0, ez = 0;
    const double ax = std::fabs(vx), ay = std::fabs(vy), az = std::fabs(vz);
    if (ax >= ay) {
        (ay >= az ? ez : ey) = 1;
    } else {
        (ax >= az ? ez : ex) = 1;
    }
    // The axis of the smallest component cannot be parallel to a nonzero v, so the product is not
    // null. For (0, 3, 1) the axis is x and the product (0, -1, 3), then divided by sqrt(10). A
    // null v would give NaN.
    produitVectoriel(x, y, z, ex, ey, ez, vx, vy, vz);
    normaliseVecteur(x, y, z);
}

void paireOrthogonale(double& x1, double& y1, double& z1, double vx, double vy, double vz, double& x2,
                      double& y2, double& z2) {
    vecteurUnitaireOrthogonal(x1, y1, z1, vx, vy, vz);
    // The second vector is perpendicular to v and to the first, and has the length of v, so it is
    // a unit vector only if v is one. First, second and v form a right-handed set.
    produitVectoriel(x2, y2, z2, vx, vy, vz, x1, y1, z1);
}

// Takes the point where the plane cuts the axis of its largest coefficient, which keeps the
// divisor away from 0. Ties go to z, then y: x + y = 2 gives (0, 2, 0). At least one of a, b, c
// must be nonzero.
void pointDuPlan(double& x, double& y, double& z, double a, double b, double c, double d) {
    const double aa = std::fabs(a), ab = std::fabs(b), ac = std::fabs(c);
    if (aa > ab && aa > ac) {
        x = -d / a, y = 0, z = 0;
    } else if (aa <= ab && ab > ac) {
        x = 0, y = -d / b, z = 0;
    } else {
        x = 0, y = 0, z = -d / c;
    }
}

// Gives a point of the plane and two perpendicular directions in it. The second has length 1 only
// if (a, b, c) has.
void repereDuPlan(double& px, double& py, double& pz, double a, double b, double c, double d, double& ux,
                  double& uy, double& uz, double& wx, double& wy, double& wz) {
    pointDuPlan(px, py, pz, a, b, c, d);
    paireOrthogonale(ux, uy, uz, a, b, c, wx, wy, wz);
}

// Rotation about an axis through the origin, which must have length 1. The vector is split into a
// cosine part, a sine part along k x v, and a part along the axis. A quarter turn of (1, 0, 0)
// about z has k x v = (0, 1, 0) and p = 0, giving (0, 1, 0).
void tourneVecteurAutourAxe(double& x, double& y, double& z, double cosinus, double sinus, double kx, double ky,
                            double kz) {
    double cx, cy, cz;
    produitVectoriel(cx, cy, cz, kx, ky, kz, x, y, z);
    const double p = produitScalaire(kx, ky, kz, x, y, z) * (1 - cosinus);
    const double nx = x * cosinus + cx * sinus + kx * p;
    const double ny = y * cosinus + cy * sinus + ky * p;
    const double nz = z * cosinus + cz * sinus + kz * p;
    x = nx, y = ny, z = nz;
}

void tourneLignesMatrice(double ligne1[3], double kx, double ky, double kz, double angle, double ligne2[3],
                         double ligne3[3]) {
    const double c = std::cos(angle), s = std::sin(angle);
    tourneLigne(ligne1, c, s, kx, ky, kz);
    tourneLigne(ligne2, c, s, kx, ky, kz);
    tourneLigne(ligne3, c, s, kx, ky, kz);
}

// The rows are the images of the x, y and z axes, turned about the fixed z axis by angle1, then y
// by angle2, then x by angle3. anglesDeMatrice undoes these turns in reverse, so the two orders
// must be changed together.
void matriceRotationAngles(double& m11, double& m12, double& m13, double angle1, double angle2, double angle3,
                           double& m21, double& m22, double& m23, double& m31, double& m32, double& m33) {
    double l1[3] = {1, 0, 0}, l2[3] = {0, 1, 0}, l3[3] = {0, 0, 1};
    tourneLignesMatrice(l1, 0, 0, 1, angle1, l2, l3);
    tourneLignesMatrice(l1, 0, 1, 0, angle2, l2, l3);
    tourneLignesMatrice(l1, 1, 0, 0, angle3, l2, l3);
    m11 = l1[0], m12 = l1[1], m13 = l1[2];
    m21 = l2[0], m22 = l2[1], m23 = l2[2];
    m31 = l3[0], m32 = l3[1], m33 = l3[2];
}

void anglesDeMatrice(double& angle1, double& angle2, double& angle3, double m11, double m12, double m13,
                     double m21, double m22, double m23, double m31, double m32, double m33) {
    double l1[3] = {m11, m12, m13}, l2[3] = {m21, m22, m23}, l3[3] = {m31, m32, m33};
    // When the third row lies along x, angle3 and angle1 turn about the same line and cannot be
    // told apart. angle3 is set to 0 and angle1 takes the whole turn; this also avoids dividing by
    // 0 below.
    if (l3[1] == 0 && l3[2] == 0) {
        angle3 = 0;
    } else {
        angle3 = base::arcCosinus(l3[2] / std::sqrt(l3[1] * l3[1] + l3[2] * l3[2]));
        // An arc cosine only covers 0 to pi, so the sign has to come from another component. With
        // cos(angle2) positive, l3[1] is -sin(angle3) cos(angle2), hence a positive value means a
        // negative angle.
        if (l3[1] > 0) angle3 = -angle3;
        tourneLignesMatrice(l1, 1, 0, 0, -angle3, l2, l3);
    }
    // Once the turn about x is undone, the third row is (sin angle2, 0, cos angle2) with a cosine
    // of at least 0, so angle2 stays between -pi/2 and pi/2.
    angle2 = base::arcCosinus(l3[2]);
    if (l3[0] < 0) angle2 = -angle2;
    tourneLignesMatrice(l1, 0, 1, 0, -angle2, l2, l3);
    // With the turn about y undone as well, the first row is (cos angle1, sin angle1, 0), which
    // gives the angle and its sign.
    angle1 = base::arcCosinus(l1[0]);
    if (l1[1] < 0) angle1 = -angle1;
}

// Adds a turn about the unit axis k, in the same fixed coordinates, after the three existing ones.
// Angles do not simply add up in general, so the matrix is rebuilt, turned and read again; the
// triple returned is in the ranges of anglesDeMatrice.
void tourneAngles(double& angle1, double& angle2, double& angle3, double kx, double ky, double kz, double angle) {
    double l1[3], l2[3], l3[3];
    matriceRotationAngles(l1[0], l1[1], l1[2], angle1, angle2, angle3, l2[0], l2[1], l2[2], l3[0], l3[1], l3[2]);
    tourneLignesMatrice(l1, kx, ky, kz, angle, l2, l3);
    anglesDeMatrice(angle1, angle2, angle3, l1[0], l1[1], l1[2], l2[0], l2[1], l2[2], l3[0], l3[1], l3[2]);
}

}  // namespace kr
