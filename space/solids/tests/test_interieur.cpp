/*
 * Checks area, volume, point membership and segment clipping for solids of revolution, a cube, a
 * flat square, a sphere and a disc. Most tests build objects through the fixture, assert that they
 * are valid, then question the geometry by figure and object number; the disc test fills a solid
 * record by hand instead. The clipping calls take both ends by reference and write the clipped
 * ends back, so a and b are assigned again before each further call. When nothing of the segment
 * is left, echec is true, and the tests that look at the first end expect it unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "solidesessai.h"
#include "space/model/constructions/calculs.h"
#include "space/solids/interieur.h"

namespace kr {
namespace {

using essai::Solides;
using std::numbers::pi;

TEST_F(Solides, aireEtVolumeDesSolidesDeRevolution) {
    const auto S = point("S", 0, 0, 4), O = point("O", 0, 0, 0), K = point("K", 0, 0, 1);
    const int cone = objet(codeCone, "cone", {S, O}, {3}, {"3"});
    ASSERT_TRUE(valide(cone)) << raison(cone);
    // Radius 3 and height 4 give a slant of 5: base 9 pi plus side 3 * 5 pi is 24 pi, and the
    // volume is 9 * 4 / 3 pi.
    EXPECT_NEAR(aireSolide(f, cone), 24 * pi, 1e-12);
    EXPECT_NEAR(volumeSolide(f, cone), 12 * pi, 1e-12);

    const int tronc = objet(codeTroncCone, "tronc", {O, K}, {2, 1}, {"2", "1"});
    ASSERT_TRUE(valide(tronc)) << raison(tronc);
    // Radii 2 and 1 at height 1 give a slant of sqrt(2): the two bases make 5 pi and the side (2 +
    // 1) * sqrt(2) pi.
    EXPECT_NEAR(aireSolide(f, tronc), pi * (5 + 3 * std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(volumeSolide(f, tronc), 7 * pi / 3, 1e-12);

    const int cylindre = objet(codeCylindre, "cyl", {O, K}, {1}, {"1"});
    ASSERT_TRUE(valide(cylindre)) << raison(cylindre);
    EXPECT_NEAR(aireSolide(f, cylindre), 4 * pi, 1e-12);
    EXPECT_NEAR(volumeSolide(f, cylindre), pi, 1e-12);
    // Membership has a tolerance of about a millionth: half of that below the base is still
    // inside, twice that is outside.
    EXPECT_TRUE(pointDansSolide(f, cylindre, 0, 0, -0.5e-6));
    EXPECT_FALSE(pointDansSolide(f, cylindre, 0, 0, -2e-6));
    EXPECT_TRUE(pointDansSolide(f, cylindre, 0.99, 0, 0.5));
    EXPECT_FALSE(pointDansSolide(f, cylindre, 1.01, 0, 0.5));
    EXPECT_TRUE(pointDansSolide(f, cone, 1.4, 0, 2));  // radius 1.5 at mid-height
    EXPECT_FALSE(pointDansSolide(f, cone, 1.6, 0, 2));

    // Through the cylinder across its axis, and along it.
    Tpoint3 a{-2, 0, 0.5}, b{2, 0, 0.5};
    // Starts as true so that a call which never wrote it would fail the assertion below.
    bool echec = true;
    restreintSegmentASolide(f, cylindre, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], -1, 1e-9);
    EXPECT_NEAR(b[0], 1, 1e-9);
    a = {0.5, 0, -1};
    b = {0.5, 0, 3};
    restreintSegmentASolide(f, cylindre, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[2], 0, 1e-9);
    EXPECT_NEAR(b[2], 1, 1e-9);
    // Along the cone's axis from below its base to above its apex, then a slanted chord.
    a = {0, 0, -1};
    b = {0, 0, 5};
    restreintSegmentASolide(f, cone, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[2], 0, 1e-9);
    // The axis meets the cone's surface at a double root, where rounding shifts the solution far
    // more than at a plain crossing, so the apex is compared to 1e-6 only.
    EXPECT_NEAR(b[2], 4, 1e-6);
    a = {-3, 0, 2};
    b = {3, 0, 2};
    restreintSegmentASolide(f, cone, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], -1.5, 1e-9);
    EXPECT_NEAR(b[0], 1.5, 1e-9);
    // At x = 5 the segment stays outside the base radius of 3, so nothing is left to keep.
    a = {5, 0, 0.5};
    b = {5, 1, 3};
    restreintSegmentASolide(f, cone, a, echec, b);
    EXPECT_TRUE(echec);
    EXPECT_EQ(a[0], 5);

    // Long segments along the frustum's axis, on it or beside it, keep its height: the test of a
    // tangent line does not depend on how long the segment is.
    for (const double ecart : {0.0, 0.01, -0.01, 0.05, 0.9})
        for (const double longueur : {4.0, 100.0, 10000.0}) {
            // The offsets stay below the top radius of 1, so the line crosses both bases. Even the
            // shortest segment, from -1.17 to 2.83, passes both ends of the height.
            a = {ecart, 0, -1.17};
            b = {ecart, 0, -1.17 + longueur};
            restreintSegmentASolide(f, tronc, a, echec, b);
            ASSERT_FALSE(echec) << ecart << " " << longueur;
            EXPECT_NEAR(a[2], 0, 1e-6) << ecart << " " << longueur;
            EXPECT_NEAR(b[2], 1, 1e-6) << ecart << " " << longueur;
        }
}

TEST_F(Solides, sphereEtSegment) {
    const auto O = point("O", 0, 0, 0);
    const auto rayon = objet(codeVariableReelleLibre, "a", {}, {1, 0}, {"1"});
    // The radius is the formula "a", not a constant, so a later change of the free real reaches
    // the sphere when it is recomputed.
    const int s = objet(codeSphere, "s", {O}, {0, 0, 0, 0, 0}, {"a"});
    ASSERT_TRUE(valide(s)) << raison(s);
    EXPECT_NEAR(aireSolide(f, s), 4 * pi, 1e-12);
    EXPECT_NEAR(volumeSolide(f, s), 4 * pi / 3, 1e-12);
    Tpoint3 a{-2, 0, 0}, b{2, 0, 0};
    bool echec = true;
    restreintSegmentASolide(f, s, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], -1, 1e-12);
    EXPECT_NEAR(b[0], 1, 1e-12);
    a = {-2, 2, 0};
    b = {2, 2, 0};
    restreintSegmentASolide(f, s, a, echec, b);
    EXPECT_TRUE(echec);
    EXPECT_EQ(a[0], -2);

    // A radius of 0 keeps the last centre and record.
    calculs::reel(f, O, 1) = 5;
    // O has moved too, so a partial update would show: a centre copied before the radius was
    // refused would read 5 instead of 0.
    calculs::reel(f, rayon, 1) = 0;
    recalculeObjet(f, s);
    EXPECT_EQ(raison(s), raisonRayonNonPositif);
    EXPECT_EQ(r(s, 1), 0);
    EXPECT_EQ(r(s, 4), 1);
    const auto& sphere = static_cast<const TsolideSphere&>(*solideObjet(f, s));
    EXPECT_EQ(sphere.centre[0], 0);
    EXPECT_EQ(sphere.rayon, 1);
}


TEST_F(Solides, interieurDuCubeEtDuCarre) {
    const auto c = static_cast<std::uint8_t>(cube());
    EXPECT_TRUE(pointDansSolide(f, c, 0.5, 0.5, 1 + 0.5e-6));
    EXPECT_FALSE(pointDansSolide(f, c, 0.5, 0.5, 1 + 2e-6));
    Tpoint3 a{-1, 0.5, 0.5}, b{3, 0.5, 0.5};
    bool echec = true;
    restreintSegmentASolide(f, c, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], 0, 1e-12);
    EXPECT_NEAR(b[0], 1, 1e-12);
    a = {-1, 2, 0.5};
    b = {3, 2, 0.5};
    restreintSegmentASolide(f, c, a, echec, b);
    EXPECT_TRUE(echec);
    EXPECT_EQ(a[0], -1);

    // A square in the plane z = 0: its side planes bound it.
    const auto Q = point("Q", 0, 0, 0), R = point("R", 2, 0, 0), S = point("S", 2, 2, 0), T = point("T", 0, 2, 0);
    const int carre = objet(codePolygoneSommets, "carre", {Q, R, S, T});
    ASSERT_TRUE(valide(carre)) << raison(carre);
    EXPECT_TRUE(pointDansSolide(f, carre, 1, 1, 0));
    EXPECT_FALSE(pointDansSolide(f, carre, 1, 1, 0.01));
    EXPECT_FALSE(pointDansSolide(f, carre, 2.01, 1, 0));
    EXPECT_FALSE(pointDansSolide(f, carre, -0.01, 1, 0));
    a = {-1, 1, 0};
    b = {3, 1, 0};
    // The segment lies in the square's own plane, so only the side planes at x = 0 and x = 2 can
    // cut it.
    restreintSegmentASolide(f, carre, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], 0, 1e-12);
    EXPECT_NEAR(b[0], 2, 1e-12);
    EXPECT_NEAR(aireSolide(f, carre), 4, 1e-12);
    EXPECT_EQ(volumeSolide(f, carre), 0);
}

TEST_F(Solides, disque) {
    Tsolide* solide = nullptr;
    creeSolide(solideDisque, solide);
    auto& d = static_cast<TsolideDisque&>(*solide);
    // Normal and constant must agree with the centre: the plane is z - 1 = 0, which holds at z =
    // 1.
    d.centre = {0, 0, 1};
    d.normale = {0, 0, 1};
    d.constante = -1;
    d.rayon = 2;
    EXPECT_TRUE(pointDansDisque(d, {1, 1, 1}));
    EXPECT_FALSE(pointDansDisque(d, {1, 1, 1.01}));
    // (2, 1) is sqrt(5), about 2.24, from the centre, beyond the radius of 2; (1, 1) is only 1.41
    // away.
    EXPECT_FALSE(pointDansDisque(d, {2, 1, 1}));
    EXPECT_NEAR(aireDisque(d), 4 * pi, 1e-12);
    Tpoint3 a{-4, 0, 1}, b{4, 0, 1};
    bool echec = true;
    restreintSegmentADisque(d, a, echec, b);
    ASSERT_FALSE(echec);
    EXPECT_NEAR(a[0], -2, 1e-12);
    EXPECT_NEAR(b[0], 2, 1e-12);
    a = {-4, 0, 1};
    b = {4, 0, 1.5};  // leaves the plane
    // The segment touches the plane only at its first end, which is 4 from the centre and so
    // outside the disc.
    restreintSegmentADisque(d, a, echec, b);
    EXPECT_TRUE(echec);
    libereSolide(solide);
}

TEST_F(Solides, calotteToujoursInvalide) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), L = point("L", 1, 0, 0), M = point("M", 0, 1, 0);
    const int sphere = objet(codeSphere, "s", {O}, {0, 0, 0, 0, 1}, {"1"});
    ASSERT_TRUE(valide(sphere));
    const auto d = essai::demandeObjet(f, codeCalotte, "cal", {static_cast<std::uint8_t>(sphere), K, L, M, O});
    // Installing succeeds and gives a number; it is the computation that leaves the object
    // invalid, so the two are checked apart.
    const auto n = essai::installeDemandeObjet(f, *d);
    ASSERT_NE(n, 0);
    recalculeObjet(f, n);
    EXPECT_FALSE(valide(n));
}

}  // namespace
}  // namespace kr
