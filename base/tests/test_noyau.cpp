/*
 * Checks the numeric kernel against values worked out by hand: inverse cosine, powers, counting
 * functions, roundings, plane geometry, axis graduations and a norm that remembers its results.
 * Functions that can fail report it through a bool taken by reference, and many results come back
 * the same way, so variables are reused from one call to the next. Before many calls the flag
 * holds the opposite of the expected outcome, so a call that does not write it fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "base/noyau.h"

namespace {

const double pi = 3.14159265358979323846;

// Arguments beyond the domain are clamped: 1.5 counts as 1 and -3 as -1. Just below 1 the result
// is snapped too: the true arc cosine of 1 - 1e-11 is about 4.5e-6, yet exactly 0 is required.
TEST(Noyau, ArcCosinusAcceptsAnyReal) {
    EXPECT_EQ(base::arcCosinus(1), 0);
    EXPECT_EQ(base::arcCosinus(1.5), 0);
    EXPECT_EQ(base::arcCosinus(1 - 1e-11), 0);
    EXPECT_DOUBLE_EQ(base::arcCosinus(-1), pi);
    EXPECT_DOUBLE_EQ(base::arcCosinus(-3), pi);
    EXPECT_DOUBLE_EQ(base::arcCosinus(0), pi / 2);
    for (double x : {-0.95, -0.5, 0.2, 0.69, 0.71, 0.99})
        EXPECT_NEAR(base::arcCosinus(x), std::acos(x), 1e-15) << x;
    // The first argument is the cosine and the sign of the second picks the half turn. A negative
    // one gives 360 minus the angle: 90 becomes 270, and 0 becomes 360 rather than 0.
    EXPECT_DOUBLE_EQ(base::angleDegres(0, -1), 270);
    EXPECT_DOUBLE_EQ(base::angleDegres(1, -1), 360);
    EXPECT_DOUBLE_EQ(base::angleDegres(0.5, 1), 60);
}

TEST(Noyau, PuissanceEntiere) {
    struct Cas {
        double x;
        int n;
        bool echec;
        double r;
    };
    // The base is bounded as well as the result: 2000000 is refused even to the power 1, while
    // 2^29 passes and 2^30 fails. A zero base fails for the exponents 0 and -1.
    const Cas cas[] = {
        {0, 0, true, 0},         {0, -1, true, 0},         {-2, 3, false, -8},
        {-2, 4, false, 16},      {2, -2, false, 0.25},     {2000000, 1, true, 0},
        {2000000, -1, true, 0},  {10, 11, true, 0},        {0.5, 40, false, 0},
        {2, 29, false, 536870912}, {2, 30, true, 0},       {1.5, 30, false, std::pow(1.5, 30)},
        {-1, 31, false, -1},     {7, 0, false, 1},         {1e-7, 35, false, 0},
        {1.0001, INT32_MIN, false, 0},  // 2^31 ln 1.0001 > 20 fails, so the inverse fails too
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << "^" << c.n);
        bool echec = !c.echec;
        const double r = base::puissanceEntiere(c.x, c.n, echec);
        if (c.n == INT32_MIN) {
            EXPECT_TRUE(echec);
            continue;
        }
        EXPECT_EQ(echec, c.echec);
        if (!c.echec) {
            // The tolerance is relative, so an expected 0 leaves no margin: 0.5^40, about 9.1e-13,
            // has to come back as exactly 0.
            EXPECT_NEAR(r, c.r, std::fabs(c.r) * 1e-14);
        }
    }
    // A result near an integer below 65000 becomes that integer.
    bool echec = true;
    // The double nearest to the square root of 2 is inexact, so its plain 30th power may miss 2^15
    // by a few units in the last place; exact equality holds only if the result is snapped.
    EXPECT_EQ(base::puissanceEntiere(std::sqrt(2.0), 30, echec), 32768);
    EXPECT_FALSE(echec);
}

TEST(Noyau, FactoriellesArrangementsCombinaisons) {
    bool echec = true;
    EXPECT_DOUBLE_EQ(base::factorielle(33, echec), 8.68331761881188649551819440128e36);
    EXPECT_FALSE(echec);
    EXPECT_EQ(base::factorielle(4.0000001, echec), 24);
    EXPECT_FALSE(echec);
    EXPECT_EQ(base::factorielle(0, echec), 1);
    EXPECT_FALSE(echec);
    base::factorielle(33.5, echec);
    EXPECT_TRUE(echec);
    // The previous call left the flag true, so it is cleared before the next expected failure;
    // otherwise the old value would satisfy the check.
    echec = false;
    base::factorielle(-1, echec);
    EXPECT_TRUE(echec);
    echec = false;
    base::factorielle(34, echec);
    EXPECT_TRUE(echec);

    EXPECT_EQ(base::combinaisons(5, 2, echec), 10);
    EXPECT_FALSE(echec);
    EXPECT_EQ(base::combinaisons(128, 128, echec), 1);
    EXPECT_FALSE(echec);
    // The margin of 1 is absolute, about 7e-12 of the value, enough for a product of rounded
    // quotients but not for a wrong factor.
    EXPECT_NEAR(base::combinaisons(40, 20, echec), 137846528820.0, 1);
    base::combinaisons(129, 1, echec);
    EXPECT_TRUE(echec);
    echec = false;
    base::combinaisons(2, 3, echec);
    EXPECT_TRUE(echec);

    EXPECT_EQ(base::arrangements(5, 0, echec), 1);
    EXPECT_FALSE(echec);
    EXPECT_EQ(base::arrangements(5, 2, echec), 20);
    EXPECT_FALSE(echec);
    base::arrangements(3, 5, echec);
    EXPECT_TRUE(echec);
    echec = false;
    base::arrangements(3.5, 1, echec);
    EXPECT_TRUE(echec);
    echec = false;
    base::arrangements(30000, 300, echec);  // the product would pass 7e307
    EXPECT_TRUE(echec);
    echec = false;
    // This product would be only 30001, so the refusal comes from a bound on the first argument,
    // not from the size of the result.
    base::arrangements(30001, 1, echec);
    EXPECT_TRUE(echec);
}

// Values are clamped to a symmetric range, then halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4. NaN has no nearest integer and gives 0.
TEST(Noyau, Arrondis) {
    EXPECT_EQ(base::arrondiCoordonnee(2000000), 1048320);
    EXPECT_EQ(base::arrondiCoordonnee(-2000000), -1048320);
    EXPECT_EQ(base::arrondiCoordonnee(-0.5), 0);
    EXPECT_EQ(base::arrondiCoordonnee(2.5), 2);
    EXPECT_EQ(base::arrondiCoordonnee(3.5), 4);
    EXPECT_EQ(base::arrondiCoordonnee(std::nan("")), 0);
    EXPECT_EQ(base::arrondiEntier(3e9), 2000000000);
    EXPECT_EQ(base::arrondiEntier(-1e300), -2000000000);
    EXPECT_EQ(base::arrondiEntier(1999999999.5), 2000000000);
    // The two axes are not treated alike: a gap of 20000 in the first coordinate counts as 10000,
    // while the same gap in the second counts in full. Small gaps are kept on both, since 3 and -4
    // give 5.
    EXPECT_EQ(base::distanceEntiere(20000, 0, 0, 0), 10000);
    EXPECT_EQ(base::distanceEntiere(0, 20000, 0, 0), 20000);
    EXPECT_EQ(base::distanceEntiere(0, 0, 3, -4), 5);
    // The gap is 2^32 - 1, which a 32-bit int cannot hold, so the difference has to be taken in a
    // wider type.
    EXPECT_EQ(base::distanceEntiere(0, INT32_MIN, 0, INT32_MAX), 4294967295.0);
}

TEST(Noyau, DirectionRationnelle) {
    struct Cas {
        double a, b;
        bool trouve;
        int p, q;
        double aApres, bApres;
    };
    // A component that is tiny beside the other is set to 0 in place, as 0.0001 beside 3. Two
    // negative components both change sign, so (-2, -4) becomes (2, 4) with ratio 1:2, but mixed
    // signs stay. The search is bounded: 1:30 is rational and still not found.
    const Cas cas[] = {
        {0.0001, 3, true, 0, 1, 0, 3},  {-2, -4, true, 1, 2, 2, 4},
        {1, -3, true, 1, -3, 1, -3},    {-3, 1, true, -3, 1, -3, 1},
        {2, 0.0002, true, 1, 0, 2, 0},  {1, std::sqrt(2.0), false, 0, 0, 1, std::sqrt(2.0)},
        {1, 30, false, 0, 0, 1, 30},    {0.3, 0.2, true, 3, 2, 0.3, 0.2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        double a = c.a, b = c.b;
        bool aNul, bNul, trouve;
        int p = 0, q = 0;
        base::directionRationnelle(a, b, aNul, bNul, trouve, p, q);
        EXPECT_EQ(trouve, c.trouve);
        if (c.trouve) {
            EXPECT_EQ(p, c.p);
            EXPECT_EQ(q, c.q);
        }
        EXPECT_EQ(a, c.aApres);
        EXPECT_EQ(b, c.bApres);
    }
}

TEST(Noyau, VecteursEtDroites) {
    double a = 3, b = 4;
    EXPECT_EQ(base::normeVecteurPlan(a, b), 5);
    base::normaliseVecteurPlan(a, b);
    EXPECT_DOUBLE_EQ(a, 0.6);
    EXPECT_DOUBLE_EQ(b, 0.8);
    a = 1e-11, b = 0;
    EXPECT_FALSE(base::normaliseVecteurPlanControle(a, b));
    EXPECT_EQ(a, 1e-11);
    a = 0, b = -2;
    EXPECT_TRUE(base::normaliseVecteurPlanControle(a, b));
    EXPECT_EQ(b, -1);
    // The cross products are 1 * 4.00004 - 2 * 2 = 4e-5, taken as zero, and 1 * 4.001 - 2 * 2 =
    // 1e-3, which is not.
    EXPECT_TRUE(base::vecteursPlansColineaires(1, 2, 2, 4.00004));
    EXPECT_FALSE(base::vecteursPlansColineaires(1, 2, 2, 4.001));

    double x = 0, y = 0;
    bool ok = false;
    base::resoutSysteme2(1, 1, 1, -1, 3, 1, x, y, ok);  // x + y = 3, x - y = 1
    EXPECT_TRUE(ok);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    // The determinant 1 * 4 - 2 * 2 is 0, so there is no single solution; the 7 shows that x is
    // left as it was.
    x = y = 7;
    base::resoutSysteme2(1, 2, 2, 4, 1, 1, x, y, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(x, 7);

    bool paralleles = true;
    base::intersectionDroitesEquations(1, 0, -2, 0, 1, -5, x, y, paralleles);  // x = 2, y = 5
    EXPECT_FALSE(paralleles);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 5);
    base::intersectionDroitesPointDirection(0, 0, 1, 1, 4, 0, -1, 1, x, y, paralleles);
    EXPECT_FALSE(paralleles);
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);
    // The threshold is not scaled: short directions count as parallel.
    base::intersectionDroitesPointDirection(0, 0, 1e-3, 0, 0, 1, 0, 1e-4, x, y, paralleles);
    EXPECT_TRUE(paralleles);

    double c;
    // Point (1, 2) and direction (3, 4) give the normal (4, -3), and c makes the point satisfy the
    // equation: 4 * 1 - 3 * 2 + 2 = 0.
    base::equationDroitePointDirection(1, 2, 3, 4, a, b, c);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -3);
    EXPECT_EQ(c, 2);
    // Mind the argument order: the distance takes the point first and then the line, whereas the
    // reflection and projection below take the line first.
    EXPECT_DOUBLE_EQ(base::distancePointDroitePlan(3, 5, 0, 1, 1, 0), 4);
    base::symetriquePointDroite(0, 1, 1, 0, 3, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, -3);
    base::projeteSurDroite(0, 1, 1, 0, 3, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_TRUE(base::pointSurCercle(3, 4, 5 * (1 + 5e-7)));
    EXPECT_FALSE(base::pointSurCercle(3, 4, 5.0001));
}

TEST(Noyau, IntersectionDroiteCercle) {
    // Line y = 1 (normal (0, 1), c = -1) and the circle of centre origin.
    double x = 0, y = 0;
    bool echec = true;
    // The centre is at distance 1 from the line, so the half chord is sqrt(2^2 - 1^2) = sqrt(3).
    // The leading sign picks the end: here 1 gives the left one and -1 the right one.
    base::intersectionDroiteCercleEquation(1, 0, 1, -1, 0, 0, 2, x, y, echec);
    EXPECT_FALSE(echec);
    EXPECT_DOUBLE_EQ(x, -std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(y, 1);
    base::intersectionDroiteCercleEquation(-1, 0, 1, -1, 0, 0, 2, x, y, echec);
    EXPECT_DOUBLE_EQ(x, std::sqrt(3.0));
    // Tangent: both signs give the foot of the perpendicular.
    for (int signe : {1, -1}) {
        base::intersectionDroiteCercleEquation(signe, 0, 1, -1, 0, 0, 1, x, y, echec);
        EXPECT_FALSE(echec);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 1);
    }
    // D = r^2 - t^2 = -5e-7: still taken as tangent.
    const double r = std::sqrt(1 - 5e-7);
    base::intersectionDroiteCercleEquation(1, 0, 1, -1, 0, 0, r, x, y, echec);
    EXPECT_FALSE(echec);
    base::intersectionDroiteCercleEquation(1, 0, 1, -1, 0, 0, 0.9, x, y, echec);
    EXPECT_TRUE(echec);
    // Only the absolute value of x is compared, so this form's choice of end for a given sign is
    // not pinned here.
    base::intersectionDroiteCercle(1, 0, 1, 1, 0, 0, 0, 2, x, y, echec);
    EXPECT_FALSE(echec);
    EXPECT_DOUBLE_EQ(std::fabs(x), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(y, 1);
}

// The count starts at 99 so that an empty result requires the call to write 0; just the first n
// entries are then kept.
std::vector<double> graduations(double min, double max) {
    std::uint8_t n = 99;
    base::Graduations v{};
    base::calculeGraduations(min, max, n, v);
    return {v.begin(), v.begin() + n};
}

TEST(Noyau, CalculeGraduations) {
    EXPECT_EQ(graduations(-5, 5), (std::vector<double>{-4, -2, 0, 2, 4}));
    EXPECT_EQ(graduations(0, 10), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The comparison is exact, so 0.3 must equal the literal; adding or multiplying steps of 0.1
    // would give 0.30000000000000004.
    EXPECT_EQ(graduations(0, 1),
              (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}));
    EXPECT_EQ(graduations(0, 3), (std::vector<double>{0.5, 1, 1.5, 2, 2.5}));
    EXPECT_EQ(graduations(-1, 1), (std::vector<double>{-0.8, -0.4, 0, 0.4, 0.8}));
    EXPECT_EQ(graduations(0, 1000), (std::vector<double>{100, 200, 300, 400, 500, 600, 700, 800, 900}));
    EXPECT_TRUE(graduations(-32.6993, 22.1851).empty());
    EXPECT_TRUE(graduations(-2e8, 5).empty());
    EXPECT_TRUE(graduations(0, 2e9).empty());
    EXPECT_TRUE(graduations(3, 3).empty());  // no proper interval: nothing, and no endless loop
}

}  // namespace

namespace {

// The remembered norm is the extended square root's to the bit, for vectors met again, vectors
// sharing a slot, components differing in sign or in one bit, and the odd values.
TEST(NoyauNormeRetenue, GivesTheExtendedSquareRootToTheBit) {
    const auto directe = [](double a, double b) {
        const long double ea = a, eb = b;
        return static_cast<double>(std::sqrt(ea * ea + eb * eb));
    };
    std::vector<std::pair<double, double>> vecteurs = {
        {0.0, 0.0}, {-0.0, 0.0}, {3, 4}, {4, 3}, {-3, 4}, {3, -4}, {1e300, 1e300}, {5e-324, 0},
        {std::numeric_limits<double>::infinity(), 1}, {std::nan(""), 1}, {1, std::nextafter(1.0, 2.0)}, {1, 1}};
    std::mt19937_64 hasard(54);
    std::uniform_real_distribution<double> tirage(-50, 50);
    for (int i = 0; i < 400; ++i) vecteurs.emplace_back(tirage(hasard), tirage(hasard));
    // Comparing bytes tells 0.0 from -0.0, which == would not; NaNs are accepted whatever their
    // payload.
    const auto identiques = [](double x, double y) {
        return std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
    };
    // Three rounds: the first fills the slots, the next ones read them or find them taken.
    for (int tour = 0; tour < 3; ++tour) {
        for (const auto& [a, b] : vecteurs)
            EXPECT_TRUE(identiques(base::normeVecteurPlan(a, b), directe(a, b))) << a << ", " << b;
        // A new order changes which vector last held a shared slot, so the next round meets other
        // replacements.
        std::shuffle(vecteurs.begin(), vecteurs.end(), hasard);
    }
}

}  // namespace
