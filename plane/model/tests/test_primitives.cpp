// The computations the constructions share: tolerances, incidences, circumcentres, images,
// intersections of circles, transformations and coordinates in a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "outils.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

// Every test gets its own Figure, since gtest builds a new fixture object per test. The helpers
// append objects to it and return their numbers, which the tests hand to the computations or use
// as indices into f.objets.
class Primitives : public ::testing::Test {
protected:
    vr::test::Figure figure;
    // Bound to what figure holds, so it must stay declared after figure: members are initialised
    // in the order of their declaration.
    TfigureVarenda& f = *figure;

    std::uint8_t point(double x, double y) { return creeObjet(f, codePointLibrePlan, "P", {}, {x, y, 0}); }
    std::uint8_t cercle(double x, double y, double r) { return creeObjet(f, codeImageCercle, "c", {}, {x, y, r}); }
    // Reads back the first two reals of the object, where the computations leave a point's
    // coordinates. The object number is printed on failure, which tells apart several calls within
    // one test.
    void attendPoint(int objet, double x, double y) {
        EXPECT_NEAR(reelObjet1(f, objet), x, 1e-12) << objet;
        EXPECT_NEAR(reelObjet2(f, objet), y, 1e-12) << objet;
    }
};

TEST_F(Primitives, CoincidenceIsStrictlyBelowTheTolerance) {
    const auto o = point(0, 0);
    struct Cas {
        double distance;
        bool confondus;
    };
    // The first case sits on the tolerance itself: two points 1e-6 apart are distinct, while
    // 0.9999999e-6 is still a coincidence.
    for (const Cas c : {Cas{1e-6, false}, Cas{0.9999999e-6, true}, Cas{0, true}, Cas{2e-6, false}}) {
        const auto p = point(c.distance, 0);
        EXPECT_EQ(pointsConfondus(f, o, p), c.confondus) << c.distance;
        // A segment's own ends, when it is given alone.
        const auto s = creeObjet(f, codeSegmentDeuxPoints, "", {o, p}, {0, 0, 0, c.distance});
        // A second number of 0 means that the first object supplies both points, here the ends
        // held in the segment's four reals. The verdict must match the one for the two points
        // given separately.
        EXPECT_EQ(pointsConfondus(f, s, 0), c.confondus) << c.distance;
    }
}

TEST_F(Primitives, AlignmentByTheCrossProduct) {
    // With a at the origin and b at (1, 0), the cross product of ab and ac is just the height of
    // the third point: 1 * 0.99e-4 - 0 * 2 = 0.99e-4 for c, and 1e-4 for d.
    const auto a = point(0, 0), b = point(1, 0), c = point(2, 0.99e-4), d = point(2, 1e-4);
    EXPECT_TRUE(pointsAlignes(f, a, b, c));
    EXPECT_FALSE(pointsAlignes(f, a, b, d));  // cross product exactly 1e-4
    // A repeated point gives a null vector, so the product is 0 and the three count as aligned
    // wherever the third one is.
    EXPECT_TRUE(pointsAlignes(f, a, a, d));
}

TEST_F(Primitives, SegmentsWithTheSameEndsInEitherOrder) {
    // a2 is exactly 0.5 from a and b2 is 0.25 from b. Both distances are exact in binary, so the
    // tolerance of 0.5 below really tests equality: b2 is near enough, but a2 alone makes the
    // segments differ.
    const auto a = point(0, 0), b = point(3, 4), a2 = point(0.5, 0), b2 = point(3, 4.25);
    const auto ab = creeObjet(f, codeSegmentDeuxPoints, "", {a, b}, {0, 0, 3, 4});
    EXPECT_TRUE(segmentsConfondus(f, a, b, b, a, 1e-6));
    EXPECT_TRUE(segmentsConfondus(f, ab, 0, b, a, 1e-6));
    // One pair of ends exactly the tolerance apart refuses them.
    EXPECT_FALSE(segmentsConfondus(f, a, b, b2, a2, 0.5));
    EXPECT_TRUE(segmentsConfondus(f, a, b, b2, a2, 0.5000001));
}

TEST_F(Primitives, PointOnALineNeedsValidObjectsAndADirection) {
    // The line is y = x, so a vertical offset is divided by the square root of 2: m lies about
    // 0.35e-6 from it and n about 1.41e-6. The tolerance has to fall between the two.
    const auto a = point(0, 0), b = point(2, 2), m = point(1, 1 + 0.5e-6), n = point(1, 1 + 2e-6);
    EXPECT_TRUE(pointSurDroite(f, m, a, b));
    EXPECT_FALSE(pointSurDroite(f, n, a, b));
    // A line given by itself uses its own direction.
    const auto d = creeObjet(f, codeDroiteDeuxPoints, "", {a, b}, {0, 0, std::sqrt(0.5), std::sqrt(0.5)});
    EXPECT_TRUE(pointSurDroite(f, m, d, 0));
    // Two coinciding points define no line, even for a point on "both".
    EXPECT_FALSE(pointSurDroite(f, a, a, a));
    // The flag starts false and must be raised by the two coinciding points, then lowered again by
    // the next call. A caller can therefore reuse one flag without resetting it.
    bool echec = false;
    distancePointDroiteObjet(f, m, a, a, echec);
    EXPECT_TRUE(echec);
    // The distance from (0, 2) to the line y = x is |0 - 2| / sqrt(2), which is sqrt(2).
    EXPECT_NEAR(distancePointDroiteObjet(f, point(0, 2), a, b, echec), std::sqrt(2.0), 1e-12);
    EXPECT_FALSE(echec);
    // The same m was accepted at the start of the test, so only its invalid mark can explain the
    // refusal.
    f.objets[m].nonValide = 1;
    EXPECT_FALSE(pointSurDroite(f, m, a, b));
}

TEST_F(Primitives, PointOnACircleObject) {
    // Centre (1, 1), radius 2. The first point is 2.00009 from the centre and accepted, the second
    // 2.0002 and refused, so the tolerance on the distance lies between 0.9e-4 and 2e-4.
    const auto c = cercle(1, 1, 2);
    EXPECT_TRUE(pointSurCercleObjet(f, point(3 + 0.9e-4, 1), c));
    EXPECT_FALSE(pointSurCercleObjet(f, point(1, 3.0002), c));
    const auto p = point(-1, 1);
    EXPECT_TRUE(pointSurCercleObjet(f, p, c));
    // p was on the circle one line earlier; marking the circle invalid is enough to refuse it.
    f.objets[c].nonValide = 1;
    EXPECT_FALSE(pointSurCercleObjet(f, p, c));
}

TEST_F(Primitives, Circumcentre) {
    // Starting values that the call has to replace: x and y are not the answer, and the flag is
    // raised so that success must lower it.
    double x = 7, y = 7;
    bool echec = true;
    // The triangle has its right angle at (0, 0), so the centre is the middle of the hypotenuse
    // from (4, 0) to (0, 2), that is (2, 1).
    centreCirconscrit(f, point(0, 0), point(4, 0), point(0, 2), x, y, echec);
    EXPECT_FALSE(echec);
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    centreCirconscrit(f, point(0, 0), point(1, 1), point(3, 3), x, y, echec);
    EXPECT_TRUE(echec);
    // Aligned points have no circumcentre, and neither do three points of which the first and the
    // third are the same object.
    const auto a = point(5, 5);
    centreCirconscrit(f, a, point(1, 0), a, x, y, echec);
    EXPECT_TRUE(echec);
}

TEST_F(Primitives, CoordinatesInAFrame) {
    // The first two reals are the origin (1, 2), the next four the vectors i and j; the other six
    // are left at zero.
    auto repere = [&](double ix, double iy, double jx, double jy) {
        return creeObjet(f, codeRepere, "R", {}, {1, 2, ix, iy, jx, jy, 0, 0, 0, 0, 0, 0});
    };
    // X and Y solve X * i + Y * j = (2, 6). With i = (1, 0) and j = (1, 1), the second coordinate
    // gives Y = 6, then X = 2 - 6 = -4.
    struct Cas {
        double ix, iy, jx, jy, X, Y;
    };
    // The vector (2, 6) in each frame.
    const Cas cas[] = {{2, 0, 0, 3, 1, 2}, {1, 1, -1, 1, 4, 2}, {1, 0, 1, 1, -4, 6}};
    for (const Cas& k : cas) {
        const auto r = repere(k.ix, k.iy, k.jx, k.jy);
        double X = 0, Y = 0;
        coordonneesDansRepere(f, r, 2, 6, X, Y);
        EXPECT_NEAR(X, k.X, 1e-12) << k.ix << k.iy << k.jx << k.jy;
        EXPECT_NEAR(Y, k.Y, 1e-12);
        // A point is measured from the frame's origin (1, 2).
        coordonneesPointDansRepere(f, point(3, 8), r, X, Y);
        // The point (3, 8) minus the origin (1, 2) is again the vector (2, 6), hence the same
        // expected values.
        EXPECT_NEAR(X, k.X, 1e-12);
        EXPECT_NEAR(Y, k.Y, 1e-12);
    }
    double X = 0, Y = 0;
    // In the frame objetRoxy the coordinates come back unchanged, so they are compared exactly and
    // not within a tolerance.
    coordonneesDansRepere(f, objetRoxy, 2, 6, X, Y);
    EXPECT_EQ(X, 2);
    EXPECT_EQ(Y, 6);
    coordonneesPointDansRepere(f, point(-3, 5), objetRoxy, X, Y);
    EXPECT_EQ(X, -3);
    EXPECT_EQ(Y, 5);
    // A singular basis leaves the coordinates as they were.
    X = Y = 9;
    // Both determinants are zero: 1 * 2 - 1 * 2 for the parallel vectors and 0 * 1 - 0 * 0 for the
    // null first one. The 9s would show any write to the outputs.
    coordonneesDansRepere(f, repere(1, 1, 2, 2), 1, 0, X, Y);
    coordonneesDansRepere(f, repere(0, 0, 0, 1), 1, 0, X, Y);
    EXPECT_EQ(X, 9);
    EXPECT_EQ(Y, 9);
}

TEST_F(Primitives, BarycentresAndImages) {
    // m only receives results; its reals are overwritten by each computation below.
    const auto a = point(0, 0), b = point(4, 0), c = point(0, 8), m = point(0, 0);
    // Weights 1 and 3 give (1 * 0 + 3 * 4) / 4 = 3. With three points and weights 1, 1, 2, the
    // result is (4 / 4, 2 * 8 / 4) = (1, 4).
    barycentreDeDeuxPoints(f, a, b, m, 1, 3);
    attendPoint(m, 3, 0);
    barycentreDeTroisPoints(f, a, b, c, m, 1, 1, 2);
    attendPoint(m, 1, 4);
    // A quarter turn about (1, 0) takes (2, 0) to (1, 1).
    const auto o = point(1, 0), p = point(2, 0);
    imageParRotation(f, o, p, m, 0, 1);
    attendPoint(m, 1, 1);
    // The last two arguments carry the ratio as well as the angle: 0 and 2 are a quarter turn
    // enlarged twice, so (2, 0), one unit from the centre, lands two units above it.
    imageParSimilitude(f, o, p, m, 0, 2);
    attendPoint(m, 1, 2);
}

TEST_F(Primitives, RotationAboutAPointByItsAngleUnit) {
    const auto o = point(1, 0), p = point(2, 0), m = point(0, 0);
    // The centre is the antecedent o. The seven reals start at zero and are filled by the calls
    // below, which must come before any image is taken.
    const auto t = creeObjet(f, codeRotation, "r", {o}, {0, 0, 0, 0, 0, 0, 0});
    fixeMarqueObjet(f.objets[t], marqueDegres, true);
    transformationRotationAngle(f, t, 90);
    imagePointParTransformation(f, t, m, 2, 0);
    EXPECT_NEAR(reelObjet1(f, m), 1, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), 1, 1e-12);
    imagePointParTransformation(f, t, m, 1, 0);  // the centre stays
    EXPECT_NEAR(reelObjet1(f, m), 1, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), 0, 1e-12);
    // The mark decides how the angle is read, so it has to be set before the transformation is
    // computed. Without it the angle is in radians, and half a turn takes (2, 0) to (0, 0).
    fixeMarqueObjet(f.objets[t], marqueDegres, false);
    transformationRotationAngle(f, t, M_PI);
    imagePointParTransformation(f, t, m, reelObjet1(f, p), reelObjet2(f, p));
    EXPECT_NEAR(reelObjet1(f, m), 0, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), 0, 1e-12);
    // Replaces the rotation held by the same object. A quarter turn of ratio 3 about (1, 0) takes
    // (2, 0) to (1, 3).
    transformationSimilitude(f, t, 0, 3);
    imagePointParTransformation(f, t, m, 2, 0);
    EXPECT_NEAR(reelObjet1(f, m), 1, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), 3, 1e-12);
}

TEST_F(Primitives, ReflectionTwiceIsTheIdentity) {
    const auto t = creeObjet(f, 39, "s", {}, {0, 0, 0, 0, 0, 0});
    const double u = 1 / std::sqrt(5.0);
    // The axis passes through (1, -2) with the unit direction (u, 2u). The reals then hold the
    // matrix rows -0.6, 0.8 and 0.8, 0.6, with the translation (3.2, -1.6) in places 3 and 6.
    transformationSymetrieAxiale(f, t, 1, -2, u, 2 * u);
    // One slot more than needed, so that the indices match the reals' own numbers, 1 to 6.
    double r[7];
    for (int k = 1; k <= 6; ++k) r[k] = reelObjet(f, t, k);
    // The matrix squared, and its translation part sent back onto itself.
    EXPECT_NEAR(r[1] * r[1] + r[2] * r[4], 1, 1e-12);
    EXPECT_NEAR(r[1] * r[2] + r[2] * r[5], 0, 1e-12);
    EXPECT_NEAR(r[4] * r[1] + r[5] * r[4], 0, 1e-12);
    EXPECT_NEAR(r[4] * r[2] + r[5] * r[5], 1, 1e-12);
    EXPECT_NEAR(r[1] * r[3] + r[2] * r[6] + r[3], 0, 1e-12);
    EXPECT_NEAR(r[4] * r[3] + r[5] * r[6] + r[6], 0, 1e-12);
    // A point of the axis stays; (1, -2) + (2, -1) goes to (1, -2) - (2, -1).
    const auto m = point(0, 0);
    imagePointParTransformation(f, t, m, 2, 0);
    EXPECT_NEAR(reelObjet1(f, m), 2, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), 0, 1e-12);
    imagePointParTransformation(f, t, m, 3, -3);
    EXPECT_NEAR(reelObjet1(f, m), -1, 1e-12);
    EXPECT_NEAR(reelObjet2(f, m), -1, 1e-12);
}

// Adds makers for the two kinds of intersection point. Both start at (99, 99), a place no tested
// intersection has, so that a computation that writes nothing can be recognised.
class IntersectionCercles : public Primitives {
protected:
    // The mark stored in the object, not an argument of the computation, selects which of the two
    // points is wanted.
    std::uint8_t intersection(std::uint8_t c1, std::uint8_t c2, bool seconde) {
        const auto m = creeObjet(f, codeIntersectionCercles, "M", {c1, c2}, {99, 99});
        fixeMarqueObjet(f.objets[m], marqueSecondeSolution, seconde);
        return m;
    }
    // The third antecedent is the point already known; the computation reads its present
    // coordinates and looks for the other one.
    std::uint8_t seconde(std::uint8_t c1, std::uint8_t c2, std::uint8_t premier) {
        return creeObjet(f, codeSecondeIntersectionCercles, "N", {c1, c2, premier}, {99, 99});
    }
};

TEST_F(IntersectionCercles, TheTwoPointsAndTheirSides) {
    // Equal radii of 5 and centres 8 apart put the points at x = 4, at a height of sqrt(25 - 16) =
    // 3 on either side.
    const auto c1 = cercle(0, 0, 5), c2 = cercle(8, 0, 5);
    const auto m = intersection(c1, c2, false), n = intersection(c1, c2, true);
    EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, m), 0);
    EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, n), 0);
    // The second solution lies left of the line from the first centre to the second.
    attendPoint(m, 4, -3);
    attendPoint(n, 4, 3);
    // Swapping the circles swaps the points.
    EXPECT_EQ(intersectionDeuxCercles(f, c2, c1, m), 0);
    EXPECT_EQ(intersectionDeuxCercles(f, c2, c1, n), 0);
    // m and n still have c1 and c2 as antecedents, in that order: the circles and their order come
    // from the arguments.
    attendPoint(m, 4, 3);
    attendPoint(n, 4, -3);
    // Code 14 takes the other point, whichever the first is.
    const auto p = seconde(c1, c2, m);
    EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, p), 0);
    // m stands at (4, 3) since the swap, so p must be the lower point. q, built on p, then comes
    // back to the upper one.
    attendPoint(p, 4, -3);
    const auto q = seconde(c1, c2, p);
    EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, q), 0);
    attendPoint(q, 4, 3);
    EXPECT_EQ(f.objets[q].nonValide, 0);
}

TEST_F(IntersectionCercles, TangentCirclesMeetInOnePoint) {
    // c1 and c2 touch from outside, as 1 + 2 is the distance 3 of their centres. c3 touches c1
    // from inside, as 1 - 0.5 is the distance 0.5.
    const auto c1 = cercle(0, 0, 1), c2 = cercle(3, 0, 2), c3 = cercle(-0.5, 0, 0.5);
    // The two solutions merge at a tangency, so the mark must make no difference.
    for (bool s : {false, true}) {
        const auto m = intersection(c1, c2, s);
        EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, m), 0);
        attendPoint(m, 1, 0);
        // Inner tangency, and code 14 given the point of contact on the line of centres.
        EXPECT_EQ(intersectionDeuxCercles(f, c3, c1, m), 0);
        attendPoint(m, -1, 0);
        const auto n = seconde(c1, c3, m);
        EXPECT_EQ(intersectionDeuxCercles(f, c1, c3, n), 0);
        attendPoint(n, -1, 0);
    }
}

TEST_F(IntersectionCercles, Failures) {
    const auto c1 = cercle(0, 0, 5), c2 = cercle(8, 0, 5);
    struct Cas {
        std::uint8_t a, b;
        std::uint16_t raison;
    };
    // Centres less than the tolerance apart count as concentric even when the radii, 5 and 3,
    // differ. The last two circles have no common point: 20 exceeds 5 + 5, and 1 is less than 5 -
    // 1.
    const Cas cas[] = {
        {c1, cercle(0, 0, 5), raisonCerclesConcentriques},  // equal circles: concentric, not apart
        {c1, cercle(0, 0.4e-6, 3), raisonCerclesConcentriques},
        {c1, cercle(20, 0, 5), raisonCerclesNonSecants},
        {c1, cercle(1, 0, 1), raisonCerclesNonSecants},
    };
    for (const Cas& k : cas) {
        const auto m = intersection(k.a, k.b, false);
        EXPECT_EQ(intersectionDeuxCercles(f, k.a, k.b, m), k.raison);
        // The reason is both returned and kept in the object, which is marked invalid.
        EXPECT_EQ(f.objets[m].nonValide, 1);
        EXPECT_EQ(f.objets[m].raisonNonValide, k.raison);
        attendPoint(m, 99, 99);  // the reals keep their values
    }
    // A first point off either circle.
    for (const auto premier : {point(4, 3.001), point(0, 5)}) {
        // The point (4, 3.001) is about 6e-4 off both circles. (0, 5) is exactly on the first but
        // about 9.43 from the centre of the second, so being on one circle is not enough.
        const auto n = seconde(c1, c2, premier);
        EXPECT_EQ(intersectionDeuxCercles(f, c1, c2, n), raisonPremierPointHorsIntersection);
        attendPoint(n, 99, 99);
    }
}

}  // namespace

// The remembered cosine and sine are std::cos's and std::sin's to the bit, for angles met again,
// angles sharing a slot and the odd values.
TEST(CosSinAngle, GivesTheValuesOfTheLibraryToTheBit) {
    // 0.0 and -0.0 compare equal but have sines of opposite sign, so a memory that looked angles
    // up with == could return the wrong one. The infinity and the NaN have no numeric cosine or
    // sine.
    std::vector<double> angles = {0.0, -0.0, 1.0, -1.0, std::numbers::pi, 1e300, -1e-300, 5e-324,
                                  std::numeric_limits<double>::infinity(), std::nan("")};
    // The fixed seed makes the generator produce the same sequence on each run, so a failure can
    // be repeated.
    std::mt19937_64 hasard(54);
    std::uniform_real_distribution<double> tirage(-20, 20);
    for (int i = 0; i < 500; ++i) angles.push_back(tirage(hasard));
    // Compares the bytes, since == would accept 0.0 for -0.0. It would also separate two NaNs with
    // different bits, which is why the checks below accept any pair of NaNs.
    const auto identiques = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Three rounds: the first fills the slots, the next ones read them or find them taken.
    for (int tour = 0; tour < 3; ++tour) {
        for (const double a : angles) {
            double c = 0, s = 0;
            cosSinAngle(a, c, s);
            const double ca = std::cos(a), sa = std::sin(a);
            EXPECT_TRUE(identiques(c, ca) || (std::isnan(c) && std::isnan(ca))) << a;
            EXPECT_TRUE(identiques(s, sa) || (std::isnan(s) && std::isnan(sa))) << a;
        }
        // A new order for the next round changes which angle finds its slot taken by another.
        std::shuffle(angles.begin(), angles.end(), hasard);
    }
}
