// Points on a support, aligned, coinciding, a midpoint, images by a transformation, and their
// negations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "space/properties/relationspoints.h"
#include "space/properties/tests/relationsessai.h"

namespace kr::essai {
namespace {

using Octets = std::array<int, 5>;

// The support takes the last two entries and the points come before it. Type 15 is the negation of
// 3, and type 1 is the whole line. With several points, one that is off the support is enough to
// make 3 fail.
TEST_F(Relations, AHalfLineHoldsThePointsOnTheSideOfItsDirection) {
    const int o = point(0, 0, 0), k = point(0, 0, 1);
    // The point origine has the coordinates of o but is another object, so it is accepted for its
    // position. The point cote is on the right side but 1e-3 off the axis, too far at t = 0.
    const int haut = point(0, 0, 2), bas = point(0, 0, -2), origine = point(0, 0, 0), cote = point(1e-3, 0, 2);
    const int objet = demiDroite({0, 0, 0}, {0, 0, 1});
    // The axis oz followed by 0, two points, a half-line object followed by 0.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{objetAxeZ, 0}, {o, k}, {objet, 0}}) {
        // Prints the first support entry with a failure, to tell which of the three ways of giving
        // the same half-line was in use.
        SCOPED_TRACE(a);
        EXPECT_EQ(evalue(3, {haut, a, b}).vrai, 1);
        EXPECT_EQ(evalue(3, {bas, a, b}).vrai, 0);
        EXPECT_EQ(evalue(3, {origine, a, b}).vrai, 1);
        EXPECT_EQ(evalue(3, {cote, a, b}).vrai, 0);
        EXPECT_EQ(evalue(3, {haut, origine, a, b}).vrai, 1);
        EXPECT_EQ(evalue(3, {haut, bas, a, b}).vrai, 0);
        EXPECT_EQ(evalue(15, {bas, a, b}).vrai, 1);
        EXPECT_EQ(evalue(15, {haut, a, b}).vrai, 0);
        // A line holds both sides.
        EXPECT_EQ(evalue(1, {haut, bas, a, b}).vrai, 1);
    }
    // Three pixels at 50 per unit: 0.05 beside the half-line, not behind its origin.
    f.pixelsParUnite = 50;
    // 0.05 is within 3 / 50 = 0.06. The tolerance widens the half-line sideways only: the next
    // call puts the point the same 0.05 behind the origin, and it is refused.
    EXPECT_EQ(evalue(3, {point(0.05, 0, 2), o, k}, 3).vrai, 1);
    EXPECT_EQ(evalue(3, {point(0, 0, -0.05), o, k}, 3).vrai, 0);  // only the origin itself is spared
    EXPECT_EQ(evalue(3, {point(0, 0, -0.5), o, k}, 3).vrai, 0);
}

// The ends belong to the segment, whichever comes first. The tolerance never lengthens it: the
// points at (2, 2, 2) and (-0.5, -0.5, -0.5) are on its line and stay outside even at t = 200.
TEST_F(Relations, ASegmentHoldsItsEndsAndNothingBeyondThem) {
    const int a = point(0, 0, 0), b = point(1, 1, 1), milieu = point(0.5, 0.5, 0.5), au_dela = point(2, 2, 2);
    const int avant = point(-0.5, -0.5, -0.5);
    for (std::uint8_t t : {0, 3, 200}) {
        // t is a byte, which a stream would print as a character; hence the int in the message.
        EXPECT_EQ(evalue(2, {a, a, b}, t).vrai, 1) << int(t);
        EXPECT_EQ(evalue(2, {b, a, b}, t).vrai, 1) << int(t);
        EXPECT_EQ(evalue(2, {milieu, b, a}, t).vrai, 1) << int(t);
        EXPECT_EQ(evalue(2, {au_dela, a, b}, t).vrai, 0) << int(t);
        EXPECT_EQ(evalue(2, {avant, a, b}, t).vrai, 0) << int(t);
        EXPECT_EQ(evalue(14, {au_dela, a, b}, t).vrai, 1) << int(t);
    }
    // Coincident ends are a segment of one point, not an undefined one.
    const int a2 = point(0, 0, 0);
    // The first byte is the verdict and the third is set when something is undefined. It stays 0
    // here, while for a line through the same two points it is 1.
    EXPECT_EQ(octets(evalue(2, {point(0, 0, 0), a, a2})), (Octets{1, 1, 0, 0, 0}));
    EXPECT_EQ(octets(evalue(2, {milieu, a, a2})), (Octets{0, 1, 0, 0, 0}));
    // A line through two coincident points is undefined.
    EXPECT_EQ(octets(evalue(1, {milieu, a, a2})), (Octets{1, 1, 1, 0, 0}));
    // The negation holds as well: an undefined support gives 1 for both types.
    EXPECT_EQ(octets(evalue(13, {milieu, a, a2})), (Octets{1, 1, 1, 0, 0}));
}

// Undefined points are left out of the verdict and set the third byte. The negation is applied as
// soon as one point and the support are defined: {sur, u} gives 0 for type 13 because sur is on
// the line. If no point or no support is left, 1 and 13 both give 1.
TEST_F(Relations, UndefinedPointsAreSkippedAndUndefinedSupportsHold) {
    const int a = point(0, 0, 0), b = point(1, 0, 0), sur = point(3, 0, 0), hors = point(0, 1, 0);
    const int u = point(0, 0, 0), v = point(5, 5, 5);
    // Both are marked after creation. The point u keeps the coordinates of a, on the line, and v
    // is off it, so neither position should matter in the rows.
    indefini(u);
    indefini(v);
    struct Cas {
        std::uint8_t type;
        std::vector<int> entrees;
        Octets attendu;
    };
    const Cas cas[] = {
        {1, {u, v, a, b}, {1, 1, 1, 0, 0}},         // every point undefined
        {13, {u, v, a, b}, {1, 1, 1, 0, 0}},        // not inverted
        {1, {u, sur, a, b}, {1, 1, 1, 0, 0}},
        {1, {u, hors, a, b}, {0, 1, 1, 0, 0}},
        {13, {u, hors, a, b}, {1, 1, 1, 0, 0}},
        {13, {sur, u, a, b}, {0, 1, 1, 0, 0}},
        {1, {hors, a, u}, {1, 1, 1, 0, 0}},         // the support undefined
        {13, {sur, a, u}, {1, 1, 1, 0, 0}},
        {2, {hors, u, b}, {1, 1, 1, 0, 0}},
        {3, {hors, u, 0}, {1, 1, 1, 0, 0}},
        {1, {sur, hors, a, b}, {0, 1, 0, 0, 0}},
        {13, {sur, hors, a, b}, {1, 1, 0, 0, 0}},   // one point off the line
    };
    for (const Cas& c : cas) {
        TargumentsRelation arg;
        // Appends the entry and advances the count, which the relation uses to find the support at
        // the end of the list.
        for (int e : c.entrees) arg.objets[arg.nbEntrees++] = static_cast<std::uint8_t>(e);
        // The qualified name is needed: the unqualified evalue is the fixture's own, which hides
        // the free function that takes f and filled arguments.
        EXPECT_EQ(octets(essai::evalue(f, c.type, arg)), c.attendu)
            << "type " << int(c.type) << " " << ::testing::PrintToString(c.entrees);
    }
}

// The arc runs a quarter turn from (1, 0, 0) to (0, 1, 0), and both ends are on it. The circle has
// the same centre, normal and radius, so a point such as (0, -1, 0) separates the test of the
// angle from that of the distance.
TEST_F(Relations, PointsOnAQuarterArcFromItsStartTurningAboutItsNormal) {
    // Cosine and sine of 45 degrees: (r2, r2, 0) is the middle of the arc and (-r2, -r2, 0) is
    // opposite to it.
    const double r2 = std::sqrt(2.0) / 2;
    const int quart = arc({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0}, std::numbers::pi / 2);
    const int cercle1 = cercle({0, 0, 0}, {0, 0, 1}, 1);
    struct Cas {
        Tvecteur3 p;
        // Expected verdicts for types 5 and 4. Types 17 and 16 must give 1 minus these, as every
        // object here is defined.
        int surArc, surCercle;
    };
    // The last two points fail for both: one is 1e-3 above the plane, the other is in the plane at
    // about 0.707 from the centre instead of 1.
    const Cas cas[] = {
        {{r2, r2, 0}, 1, 1}, {{1, 0, 0}, 1, 1},  {{0, 1, 0}, 1, 1},   {{0, -1, 0}, 0, 1},
        {{-1, 0, 0}, 0, 1},  {{-r2, -r2, 0}, 0, 1}, {{r2, r2, 1e-3}, 0, 0}, {{0.5, 0.5, 0}, 0, 0},
    };
    for (const Cas& c : cas) {
        const int p = point(c.p);
        SCOPED_TRACE(::testing::Message() << c.p.x << ", " << c.p.y << ", " << c.p.z);
        EXPECT_EQ(evalue(5, {p, quart}).vrai, c.surArc);
        EXPECT_EQ(evalue(17, {p, quart}).vrai, 1 - c.surArc);
        EXPECT_EQ(evalue(4, {p, cercle1}).vrai, c.surCercle);
        EXPECT_EQ(evalue(16, {p, cercle1}).vrai, 1 - c.surCercle);
    }
    // The same arc seen from below turns the other way.
    const int dessous = arc({0, 0, 0}, {0, 0, -1}, 1, {1, 0, 0}, std::numbers::pi / 2);
    // With the normal along -z the quarter turn goes from (1, 0, 0) to (0, -1, 0), so the end of
    // this arc is a point that the first arc refuses.
    EXPECT_EQ(evalue(5, {point(0, -1, 0), dessous}).vrai, 1);
    EXPECT_EQ(evalue(5, {point(r2, r2, 0), dessous}).vrai, 0);
}

// The angle is measured from the start, in the sense given by the normal, and a negative one is
// brought round by a whole turn before it is compared with the opening.
TEST(AngleDansArc, TheTurnIsTheConstantAsWrittenAndTheAngleHasNoTolerance) {
    const Tvecteur3 o{0, 0, 0}, n{0, 0, 1}, s{1, 0, 0};
    const double deuxPi = 2 * std::numbers::pi;
    // Just before the start, on a whole turn: 6.2831854 - 1e-8 is beyond 2 pi.
    const Tvecteur3 avant{std::cos(-1e-8), std::sin(-1e-8), 0};
    EXPECT_FALSE(angleDansArc(avant, o, n, s, deuxPi));
    EXPECT_TRUE(angleDansArc(avant, o, n, s, 6.2831854));
    // An opening of 0 still holds the start itself.
    EXPECT_TRUE(angleDansArc(s, o, n, s, 0));
    const Tvecteur3 un{std::cos(1.0), std::sin(1.0), 0};
    // One radian against an opening 1e-12 larger, then 1e-9 smaller: the comparison adds no margin
    // of its own, so so small a difference decides.
    EXPECT_TRUE(angleDansArc(un, o, n, s, 1.0 + 1e-12));
    EXPECT_FALSE(angleDansArc(un, o, n, s, 1.0 - 1e-9));
    // The distance to the centre does not count.
    EXPECT_TRUE(angleDansArc({3 * un.x, 3 * un.y, 0}, o, n, {2, 0, 0}, 1.1));
}

// The circle has its normal along y, so it lies in the plane y = 2, and it shares its centre and
// radius with the sphere. The point (1, 4, 3) is 2 from the centre, but along the normal: on the
// sphere and not on the circle.
TEST_F(Relations, PointsOnACircleAreInItsPlaneAndPointsOnASphereAtItsRadius) {
    f.pixelsParUnite = 50;
    const int c = cercle({1, 2, 3}, {0, 1, 0}, 2);
    const int s = sphere({1, 2, 3}, 2);
    // The point dedans is 0.5 from the centre, well inside the sphere, and is therefore refused:
    // the relation is about the surface.
    const int surCercle = point(3, 2, 3), surSphere = point(1, 4, 3), dedans = point(1, 2.5, 3);
    const int presCercle = point(1, 2.055, 5);  // 0.055 off the circle's plane
    EXPECT_EQ(evalue(4, {surCercle, c}).vrai, 1);
    EXPECT_EQ(evalue(4, {surSphere, c}).vrai, 0);
    EXPECT_EQ(evalue(4, {presCercle, c}).vrai, 0);
    // Its distance to the centre, 2.00076, is near enough from 5 pixels at 50 per unit; its
    // height is below 6 hundredths, not 5.
    EXPECT_EQ(evalue(4, {presCercle, c}, 6).vrai, 1);
    EXPECT_EQ(evalue(4, {presCercle, c}, 5).vrai, 0);
    EXPECT_EQ(evalue(12, {surCercle, surSphere, s}).vrai, 1);
    EXPECT_EQ(evalue(12, {surCercle, dedans, s}).vrai, 0);
    // 2.05 from the centre, 0.05 off the radius and within 3 / 50 = 0.06. The next point is 0.07
    // off.
    EXPECT_EQ(evalue(12, {point(1, 2, 5.05), s}, 3).vrai, 1);
    EXPECT_EQ(evalue(12, {point(1, 2, 5.07), s}, 3).vrai, 0);
    // Marked last, as the calls above need the sphere. The point dedans was refused before and is
    // now accepted with the third byte set.
    indefini(s);
    EXPECT_EQ(octets(evalue(12, {dedans, s})), (Octets{1, 1, 1, 0, 0}));
}

// Undefined points are dropped first. In {u, p2, u, p3, hors} the line is then that of (1, 1, 1)
// and (1, 0, 0), and (2, 2, 2) is off it. In {p1, hors, p3, p4} the ends coincide, so the line of
// hors and p4 is used, the x axis, and p3 is off it.
TEST_F(Relations, AlignedPointsAreOnTheLineOfTheFirstAndLastDefinedOnes) {
    const int p1 = point(0, 0, 0), p2 = point(1, 1, 1), p3 = point(2, 2, 2), p4 = point(0, 0, 0);
    // The point u is off the diagonal that holds p1, p2 and p3, so {p1, u, p2, u, p3} would fail
    // if it were counted.
    const int hors = point(1, 0, 0), u = point(7, 7, 0);
    indefini(u);
    struct Cas {
        std::vector<int> points;
        // The two verdicts are opposite in every row, since each row has a defined point. The case
        // without one is checked after the loop, where both types give 1.
        int type6, type18;
    };
    const Cas cas[] = {
        {{p1, p2, p3}, 1, 0},
        {{p1, hors, p3}, 0, 1},
        {{p1, p2, p3, p4}, 1, 0},     // P1 = P4: the line of P2 and P4
        {{p1, hors, p3, p4}, 0, 1},
        {{p1, p3}, 1, 0},             // two points are always aligned
        {{hors}, 1, 0},
        {{p1, u, hors}, 1, 0},        // two defined points
        {{u, p2, u, p3, hors}, 0, 1},
        {{p1, u, p2, u, p3}, 1, 0},
        {{p1, p4, p1}, 1, 0},         // all the same point: no line, nothing between
    };
    for (const Cas& c : cas) {
        TargumentsRelation a;
        for (int e : c.points) a.objets[a.nbEntrees++] = static_cast<std::uint8_t>(e);
        EXPECT_EQ(essai::evalue(f, 6, a).vrai, c.type6) << ::testing::PrintToString(c.points);
        EXPECT_EQ(essai::evalue(f, 18, a).vrai, c.type18) << ::testing::PrintToString(c.points);
    }
    EXPECT_EQ(octets(evalue(6, {u, u})), (Octets{1, 1, 1, 0, 0}));
    EXPECT_EQ(octets(evalue(18, {u, u})), (Octets{1, 1, 1, 0, 0}));
}

// Type 7 wants all points at one place and 19 is its negation; for both, the last byte is the rank
// of an undefined point. Type 8 compares the first half of the list with the second, entry by
// entry.
TEST_F(Relations, CoincidingPointsAndWhichIsUndefined) {
    // The point b is 5e-5 from a, within 1e-4, and c is 2e-4 from a, beyond it.
    const int a = point(1, 2, 3), b = point(1, 2, 3 + 5e-5), c = point(1, 2, 3.0002), u = point(0, 0, 0);
    indefini(u);
    struct Cas {
        std::uint8_t type;
        std::vector<int> points;
        Octets attendu;
    };
    // For type 8, {a, b, c, a} sets a against c and b against a, and the first pair fails. In {a,
    // u, b, c} the second pair is (u, c), and the final 1 is the place of u in that pair, not in
    // the list.
    const Cas cas[] = {
        {7, {a, b}, {1, 1, 0, 0, 0}},
        {7, {a, b, c}, {0, 1, 0, 0, 0}},
        {19, {a, b, c}, {1, 1, 0, 0, 0}},
        {7, {a}, {1, 1, 0, 0, 0}},
        {19, {a}, {0, 1, 0, 0, 0}},
        {7, {a, u}, {1, 1, 1, 1, 2}},
        {19, {a, u}, {0, 1, 1, 1, 2}},
        {7, {u, a, b}, {1, 1, 1, 1, 1}},
        {7, {a, u, c}, {0, 1, 1, 1, 2}},
        {7, {u, u}, {1, 1, 1, 0, 0}},
        {19, {u, u}, {1, 1, 1, 0, 0}},
        // Pairs: P1 with Q1, P2 with Q2; the last pair tested leaves its flags.
        {8, {a, c, b, c}, {1, 1, 0, 0, 0}},
        {8, {a, b, c, a}, {0, 1, 0, 0, 0}},
        {8, {a, u, b, c}, {1, 1, 1, 1, 1}},
        {8, {u, a, b, c}, {0, 1, 1, 0, 0}},
        {8, {a, c, u, c}, {1, 1, 1, 0, 0}},
    };
    for (const Cas& k : cas) {
        TargumentsRelation arg;
        for (int e : k.points) arg.objets[arg.nbEntrees++] = static_cast<std::uint8_t>(e);
        EXPECT_EQ(octets(essai::evalue(f, k.type, arg)), k.attendu)
            << "type " << int(k.type) << " " << ::testing::PrintToString(k.points);
    }
    // Three pixels at 100 per unit.
    f.pixelsParUnite = 100;
    // The distance is about 0.0283, below 3 / 100 = 0.03. The next point is 0.03 away, at the
    // bound itself, and is refused.
    EXPECT_EQ(evalue(7, {point(0, 0, 0), point(0.02, 0.02, 0)}, 3).vrai, 1);
    EXPECT_EQ(evalue(7, {point(0, 0, 0), point(0.03, 0, 0)}, 3).vrai, 0);
}

// Type 20 is the negation of 9 and is not inverted either when a point is undefined: {m, a, u}
// gives 1 though nothing could be measured.
TEST_F(Relations, AMidpointWithinItsTolerance) {
    // The point decale is 2e-6 from the midpoint, already too far at t = 0, so the bound is much
    // tighter than the 1e-4 used for coinciding points.
    const int a = point(0, 0, 0), b = point(2, 4, 6), m = point(1, 2, 3), decale = point(1, 2, 3 + 2e-6);
    // Made from the six coordinates of the two ends. Followed by 0, it takes the place of a and b
    // in the operands.
    const int segment = essai.ajoute(codeSegmentDeuxPoints, "", {0, 0, 0, 2, 4, 6});
    const int u = point(0, 0, 0);
    indefini(u);
    EXPECT_EQ(octets(evalue(9, {m, a, b})), (Octets{1, 1, 0, 0, 0}));
    EXPECT_EQ(octets(evalue(9, {decale, a, b})), (Octets{0, 1, 0, 0, 0}));
    EXPECT_EQ(octets(evalue(20, {decale, a, b})), (Octets{1, 1, 0, 0, 0}));
    EXPECT_EQ(octets(evalue(9, {m, segment, 0})), (Octets{1, 1, 0, 0, 0}));
    EXPECT_EQ(octets(evalue(9, {u, a, b})), (Octets{1, 1, 1, 0, 0}));
    EXPECT_EQ(octets(evalue(20, {m, a, u})), (Octets{1, 1, 1, 0, 0}));
}

// The list holds n points, their n images in the same order, then the transformation: 2n + 1
// entries. The twelve reals are three rows, each a constant followed by the factors of x, y and z.
TEST_F(Relations, ImagesByATransformationPairByPair) {
    // x' = 1 + x, y' = -y, z' = 2z.
    const int t = transformation({1, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2});
    // q1 and q2 are the exact images: (1 + 1, -2, 2 * 3) = (2, -2, 6) and (1 + 0, 0, 2 * 1) = (1,
    // 0, 2).
    const int p1 = point(1, 2, 3), p2 = point(0, 0, 1), q1 = point(2, -2, 6), q2 = point(1, 0, 2);
    // The point faux misses the image of p2 by 0.001 in z, enough to be refused; it is accepted
    // only where its pair is skipped.
    const int faux = point(1, 0, 2.001), u = point(0, 0, 0);
    EXPECT_EQ(imagePointTransforme(f, p1, t).z, 6);
    indefini(u);
    struct Cas {
        std::vector<int> entrees;
        Octets attendu;
    };
    // In {p1, q2, u} the last entry stands for the transformation. As it is undefined the relation
    // holds, though q2 is not the image of p1.
    const Cas cas[] = {
        {{p1, p2, q1, q2, t}, {1, 1, 0, 0, 0}},
        {{p1, p2, q1, faux, t}, {0, 1, 0, 0, 0}},
        {{p2, q2, t}, {1, 1, 0, 0, 0}},
        {{p1, u, q1, faux, t}, {1, 1, 1, 0, 0}},  // the pair with an undefined point is skipped
        {{p1, p2, q1, u, t}, {1, 1, 1, 0, 0}},
        {{p1, q2, u}, {1, 1, 1, 0, 0}},           // the transformation undefined
        {{u, u, t}, {1, 1, 1, 0, 0}},
    };
    for (const Cas& c : cas) {
        TargumentsRelation arg;
        for (int e : c.entrees) arg.objets[arg.nbEntrees++] = static_cast<std::uint8_t>(e);
        EXPECT_EQ(octets(essai::evalue(f, 10, arg)), c.attendu) << ::testing::PrintToString(c.entrees);
    }
}

// The plane takes the last three entries, and both ways of giving it describe z = 1. With the
// plane undefined, 11 and 21 both hold for hors; with only a point undefined, hors still decides
// and gives 0 for 11, with the third byte set.
TEST_F(Relations, PointsInAPlaneGivenByAnObjectOrByThreePoints) {
    // a, b and c fix the plane. The point d is on the line of a and b, so (a, b, d) gives no
    // plane.
    const int a = point(0, 0, 1), b = point(1, 0, 1), c = point(0, 1, 1), d = point(2, 0, 1);
    const int p = plan(0, 0, 1, -1);
    // On either side of the bound at t = 0: 5e-7 above the plane passes and 2e-6 does not. The
    // latter is accepted at t = 1.
    const int dedans = point(5, -7, 1 + 5e-7), hors = point(5, -7, 1 + 2e-6), u = point(0, 0, 0);
    indefini(u);
    struct Cas {
        std::uint8_t type;
        std::vector<int> entrees;
        std::uint8_t tolerance;
        Octets attendu;
    };
    // The rows that mix dedans and hors show the two rules: 11 needs every defined point in the
    // plane, while 21 is satisfied by one outside.
    const Cas cas[] = {
        {11, {dedans, a, b, c}, 0, {1, 1, 0, 0, 0}},
        {11, {dedans, p, 0, 0}, 0, {1, 1, 0, 0, 0}},
        {11, {dedans, hors, p, 0, 0}, 0, {0, 1, 0, 0, 0}},
        {21, {dedans, hors, p, 0, 0}, 0, {1, 1, 0, 0, 0}},
        {21, {dedans, p, 0, 0}, 0, {0, 1, 0, 0, 0}},
        {11, {hors, p, 0, 0}, 1, {1, 1, 0, 0, 0}},
        {11, {hors, a, b, d}, 0, {1, 1, 1, 0, 0}},  // three aligned points
        {21, {hors, a, b, d}, 0, {1, 1, 1, 0, 0}},
        {11, {hors, a, u, c}, 0, {1, 1, 1, 0, 0}},
        {11, {u, hors, a, b, c}, 0, {0, 1, 1, 0, 0}},
        {11, {u, p, 0, 0}, 0, {1, 1, 1, 0, 0}},
    };
    for (const Cas& k : cas) {
        TargumentsRelation arg;
        for (int e : k.entrees) arg.objets[arg.nbEntrees++] = static_cast<std::uint8_t>(e);
        EXPECT_EQ(octets(essai::evalue(f, k.type, arg, k.tolerance)), k.attendu)
            << "type " << int(k.type) << " " << ::testing::PrintToString(k.entrees);
    }
}

}  // namespace
}  // namespace kr::essai
