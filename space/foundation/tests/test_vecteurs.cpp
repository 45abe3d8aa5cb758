/*
 * Checks the vector, plane and rotation functions against values that can be worked out by hand.
 * Small wrappers turn their many output references into one V3, so that a table can pair a
 * calculation with its expected result. Separate tests cover the tolerances, on both sides of each
 * threshold where two cases are given, and the outputs left alone after a failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "space/foundation/vecteurs.h"

namespace kr {
namespace {

using V3 = std::array<double, 3>;
constexpr double pi = std::numbers::pi;
const double r2 = std::sqrt(2.0);

// Row i, counted from 1, of the rotation matrix. The first row comes before the angles in the
// argument list and the two others after them, so m is filled in row order.
V3 ligne(int i, double a1, double a2, double a3) {
    double m[9];
    matriceRotationAngles(m[0], m[1], m[2], a1, a2, a3, m[3], m[4], m[5], m[6], m[7], m[8]);
    return {m[3 * (i - 1)], m[3 * (i - 1) + 1], m[3 * (i - 1) + 2]};
}

// Goes from angles to matrix and back. It returns its arguments only while the middle angle is
// between -pi/2 and pi/2, the range anglesDeMatrice gives; the cases stay inside it.
V3 angles(double a1, double a2, double a3) {
    double m[9];
    matriceRotationAngles(m[0], m[1], m[2], a1, a2, a3, m[3], m[4], m[5], m[6], m[7], m[8]);
    V3 r{};
    anglesDeMatrice(r[0], r[1], r[2], m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    return r;
}

V3 orthogonal(double x, double y, double z) {
    V3 r{};
    vecteurUnitaireOrthogonal(r[0], r[1], r[2], x, y, z);
    return r;
}

V3 pointPlan(double a, double b, double c, double d) {
    V3 r{};
    pointDuPlan(r[0], r[1], r[2], a, b, c, d);
    return r;
}

// Holds a function, not a result, so each calculation runs when the loop reaches its case.
struct CasVecteur {
    const char* quoi;
    std::function<V3()> calcul;
    V3 attendu;
};

TEST(VecteursEspace, valeursDeReference) {
    const CasVecteur cas[] = {
        {"row 1 of the quarter turn about z", [] { return ligne(1, pi / 2, 0, 0); }, {0, 1, 0}},
        {"row 2 of the quarter turn about z", [] { return ligne(2, pi / 2, 0, 0); }, {-1, 0, 0}},
        {"angles of the quarter turn", [] { return angles(pi / 2, 0, 0); }, {pi / 2, 0, 0}},
        {"angles of the identity", [] { return angles(0, 0, 0); }, {0, 0, 0}},
        {"angles of the default view", [] { return angles(-20 * pi / 180, 25 * pi / 180, 0); },
         {-20 * pi / 180, 25 * pi / 180, 0}},
        {"angles of three turns", [] { return angles(0.3, -0.4, 1.1); }, {0.3, -0.4, 1.1}},
        {"orthogonal of (1,1,1): ties go to z", [] { return orthogonal(1, 1, 1); }, {-1 / r2, 1 / r2, 0}},
        {"orthogonal of (0,0,5): ties go to y", [] { return orthogonal(0, 0, 5); }, {1, 0, 0}},
        {"orthogonal of (0,3,1): x is smallest", [] { return orthogonal(0, 3, 1); }, {0, -1 / std::sqrt(10.0), 3 / std::sqrt(10.0)}},
        {"point of x + y = 2: b beats c", [] { return pointPlan(1, 1, 0, -2); }, {0, 2, 0}},
        {"point of 2x + y - 4 = 0", [] { return pointPlan(2, 1, 0, -4); }, {2, 0, 0}},
        {"point of x + y + z = 3: z wins the tie", [] { return pointPlan(1, 1, 1, -3); }, {0, 0, 3}},
        {"system with the unit vectors", [] {
             V3 r{};
             bool ok = false;
             // Should the system be refused, the lambda returns (-1, -1, -1), which cannot match
             // the expected (2, 3, 4).
             resoutSysteme3(r[0], r[1], r[2], 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, ok);
             return ok ? r : V3{-1, -1, -1};
         }, {2, 3, 4}},
        {"three equations", [] {
             // x + y = 3, y + z = 5 and x + z = 4. The fourth number is the right-hand side, not
             // the constant of a plane equation.
             const double e1[4] = {1, 1, 0, 3}, e2[4] = {0, 1, 1, 5}, e3[4] = {1, 0, 1, 4};
             V3 r{};
             resoutEquations3(r[0], r[1], r[2], e1, e2, e3);
             return r;
         }, {1, 2, 3}},
        {"a quarter turn of x about z", [] {
             double l1[3] = {1, 0, 0}, l2[3] = {0, 1, 0}, l3[3] = {0, 0, 1};
             tourneLignesMatrice(l1, 0, 0, 1, pi / 2, l2, l3);
             return V3{l1[0], l1[1], l1[2]};
         }, {0, 1, 0}},
        {"turning the view about its z axis adds to the first angle", [] {
             V3 a{0.2, 0, 0};
             // Works because the other two angles are zero: the turn about z then adds directly,
             // 0.2 + 0.1.
             tourneAngles(a[0], a[1], a[2], 0, 0, 1, 0.1);
             return a;
         }, {0.3, 0, 0}},
    };
    for (const auto& c : cas) {
        const V3 r = c.calcul();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[static_cast<std::size_t>(i)], c.attendu[static_cast<std::size_t>(i)], 1e-12) << c.quoi;
    }
}

struct CasBooleen {
    const char* quoi;
    bool valeur;
    bool attendu;
};

// The two collinear cases differ only in the last component: an excess of 1e-9 gives cross
// products up to 2e-9, under 1e-8, while 1e-6 gives 2e-6. For the norm, 5 / 5.000001 is about 2e-7
// away from 1.
TEST(VecteursEspace, tolerancesCommeEcrites) {
    const CasBooleen cas[] = {
        {"opposite planes are the same", memePlan(1, 2, 3, 4, -1, -2, -3, -4), true},
        {"no scaling between planes", memePlan(1, 2, 3, 4, 2, 4, 6, 8), false},
        {"planes within 1e-6", memePlan(1, 2, 3, 4, 1, 2, 3, 4 + 5e-7), true},
        {"norm within 1e-6 relative", normeEgale(3, 4, 0, 5.000001), true},
        {"norm beyond 1e-6 relative", normeEgale(3, 4, 0, 5.0001), false},
        {"collinear within 1e-8", vecteursColineaires(1, 2, 3, 2, 4, 6.000000001), true},
        {"not collinear at 1e-6", vecteursColineaires(1, 2, 3, 2, 4, 6.000001), false},
        {"point on its plane", pointSurPlan(0, 0, 1, -2, 5, 7, 2 + 5e-7), true},
        {"point off its plane", pointSurPlan(0, 0, 1, -2, 5, 7, 2 + 2e-6), false},
    };
    for (const auto& c : cas) EXPECT_EQ(c.valeur, c.attendu) << c.quoi;
}

TEST(VecteursEspace, lesEchecsLaissentLesSorties) {
    double x = 7, y = 8, z = 9;
    // Starts as true so that the check proves the function wrote false. The first two vectors are
    // equal, which makes the determinant 0.
    bool ok = true;
    resoutSysteme3(x, y, z, 1, 2, 3, 1, 2, 3, 0, 0, 1, 1, 1, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 9);

    // A length of 1e-11 is under the 1e-10 limit, so the vector counts as null and is not divided.
    // (3, 0, 4) has length 5, hence 3 / 5 = 0.6.
    double a = 1e-11, b = 0, c = 0;
    EXPECT_FALSE(normaliseVecteurNonNul(a, b, c));
    EXPECT_EQ(a, 1e-11);
    a = 3, b = 0, c = 4;
    EXPECT_TRUE(normaliseVecteurNonNul(a, b, c));
    EXPECT_DOUBLE_EQ(a, 0.6);
}

TEST(VecteursEspace, produitsEtDistances) {
    double x, y, z;
    produitVectoriel(x, y, z, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(determinant3(2, 0, 0, 0, 3, 0, 0, 0, 4), 24);
    // From (0, 3, 4) to the x axis.
    EXPECT_DOUBLE_EQ(distancePointDroite(2, 3, 4, 1, 0, 0), 5);
    double w1x, w1y, w1z, w2x, w2y, w2z;
    // The given vector sits between the two results in the argument list. The second result has
    // length 1 here because the given vector does.
    paireOrthogonale(w1x, w1y, w1z, 0, 0, 1, w2x, w2y, w2z);
    EXPECT_NEAR(produitScalaire(w1x, w1y, w1z, w2x, w2y, w2z), 0, 1e-15);
    EXPECT_NEAR(normeVecteur(w2x, w2y, w2z), 1, 1e-15);
}

}  // namespace
}  // namespace kr
