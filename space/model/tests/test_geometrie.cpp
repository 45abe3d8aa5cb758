/*
 * Checks the space geometry on small figures whose results can be worked out by hand:
 * intersections, triangle centres, rotations, frames, points in planes, arcs and measures. A test
 * writes the reals of the antecedents directly, creates a result object with its antecedents in
 * the order its code expects, runs the computation, then reads back validity, reason and reals.
 * Geometrie calls the routines itself, while Mesures goes through recalculeObjet and so through
 * the registered computations. That registry is shared by the whole program, which is why the
 * fixture empties it before filling it and again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "base/machine.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using essai::creeObjet;
using essai::FigureNeuve;

constexpr double pi = std::numbers::pi;
const double racine2 = std::sqrt(2.0);

// Objects of every kind enter with the reals the test gives them: their own computations are
// not what is tested here.
class Geometrie : public ::testing::Test {
protected:
    void SetUp() override {
        // Forgetting has to come first, or it would erase what the next two calls register. Only
        // measures and values are registered, so the geometric constructions keep the reals a test
        // gives them until it calls their routine.
        oublieCalculs();
        enregistreCalculsMesures();
        enregistreCalculsValeurs();
    }
    void TearDown() override { oublieCalculs(); }

    // A reference into the figure, so tests can set flags, the unit or the validity of an object
    // in place.
    TdescripteurObjet& d(int n) { return objetNumero(*f, n); }

    std::uint8_t point(double x, double y, double z) {
        return creeObjet(*f, codePointLibreEspace, nom(), {}, {x, y, z, 0}, {"0"});
    }
    // A point computed by one of the routines, from the antecedents given.
    std::uint8_t resultat(std::uint8_t code, std::vector<std::uint8_t> antecedents, bool autre = false) {
        // The six zeros give the object its reals before the routine writes to them. The flag
        // choosing the other solution is set after creation, so the routine has to be called after
        // this helper.
        const auto n = creeObjet(*f, code, nom(), antecedents, {0, 0, 0, 0, 0, 0});
        if (autre) d(n).marques |= marqueAutreSolution;
        return n;
    }
    // A circle of centre c, unit normal n, radius r, its record made from its reals.
    std::uint8_t cercle(Tvecteur3 c, Tvecteur3 n, double r) {
        // The antecedents only make the object complete; its geometry is what is written next:
        // centre in reals 1 to 3, unit normal in 4 to 6, radius in 7 and a point of the circle in
        // 8 to 10.
        const auto k = creeObjet(*f, codeCercleCentreRayon, nom(), {objetPlanOxy, 0, 0, objetOrigine}, {}, {"1"});
        fixeReels3(*f, k, 1, c);
        fixeReels3(*f, k, 4, n);
        fixeReel(*f, k, 7, r);
        // Any vector perpendicular to the normal will do, but the product with z vanishes when the
        // normal is along z, hence the change of axis from 0.9. For n = (0,0,1) the product with x
        // gives (0,1,0), so a unit circle at the origin gets the point (0,1,0).
        Tvecteur3 u = std::fabs(n.z) < 0.9 ? vectoriel(n, {0, 0, 1}) : vectoriel(n, {1, 0, 0});
        unitaire(u);
        fixeReels3(*f, k, 8, c + r * u);
        // The solid's record is built from the reals, so this must stay after all of them are
        // written.
        calculeSolideCercle(*f, k);
        return k;
    }
    std::uint8_t sphere(Tvecteur3 c, double r) {
        const auto k = creeObjet(*f, codeSphere, nom(), {objetOrigine}, {}, {"1"});
        // Centre in reals 1 to 3 and radius in real 4; as for the circle, the record is computed
        // once they are in place.
        fixeReels3(*f, k, 1, c);
        fixeReel(*f, k, 4, r);
        calculeSolideSphere(*f, k);
        return k;
    }
    // A frame with its origin and three vectors.
    std::uint8_t repere(Tvecteur3 o, Tvecteur3 v1, Tvecteur3 v2, Tvecteur3 v3) {
        const auto k = creeObjet(*f, codeRepere, nom(), {objetOrigine}, {},
                                 {{"vec(i)", "", base::typeVecteur}, {"vec(j)", "", base::typeVecteur},
                                  {"vec(k)", "", base::typeVecteur}});
        // Written over the values of the three vector formulas: origin in reals 1 to 3, then one
        // vector in each group of three up to real 12. Degenerate frames can be made this way,
        // which the tests of failures rely on.
        fixeReels3(*f, k, 1, o);
        fixeReels3(*f, k, 4, v1);
        fixeReels3(*f, k, 7, v2);
        fixeReels3(*f, k, 10, v3);
        return k;
    }
    // A counter gives every object its own name; tests whose formulas mention a point, such as A
    // and B, name it themselves.
    std::string nom() { return "N" + std::to_string(++noms); }

    void attendPoint(int n, Tvecteur3 p) {
        // The reason is printed when the object is unexpectedly invalid. Circles and arcs keep
        // their centre in reals 1 to 3, so this check serves for them as well as for points.
        EXPECT_EQ(d(n).objetInvalide, 0) << d(n).raisonInvalidite;
        EXPECT_NEAR(reelObjet1(*f, n), p.x, 1e-9);
        EXPECT_NEAR(reelObjet2(*f, n), p.y, 1e-9);
        EXPECT_NEAR(reelObjet3(*f, n), p.z, 1e-9);
    }
    void attendRaison(int n, std::uint16_t raison) {
        EXPECT_EQ(d(n).objetInvalide, 1);
        EXPECT_EQ(d(n).raisonInvalidite, raison);
    }

    FigureNeuve f;
    int noms = 0;
};

TEST_F(Geometrie, droiteEtCercle) {
    // The unit circle about the z axis.
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1);
    // Tangent in the circle's plane: the point of contact for both solutions.
    const auto a = point(-2, 1, 0), b = point(-1, 1, 0);
    // The line y = 1 is at distance 1 from the centre, equal to the radius, so both solutions are
    // the single point of contact and the flag makes no difference.
    for (const bool autre : {false, true}) {
        const auto m = resultat(codeIntersectionDroiteCercle, {a, b, c}, autre);
        calculeIntersectionDroiteCercle(*f, m);
        attendPoint(m, {0, 1, 0});
    }
    // A shortfall of the discriminant within 1e-6 still touches.
    const auto a2 = point(-2, 1 + 1e-7, 0), b2 = point(-1, 1 + 1e-7, 0);
    // The line passes 1e-7 outside the circle. The result is expected on the line, with y =
    // 1.0000001, and not brought back to the circle: the tolerance of attendPoint, 1e-9, tells the
    // two apart.
    for (const bool autre : {false, true}) {
        const auto m = resultat(codeIntersectionDroiteCercle, {a2, b2, c}, autre);
        calculeIntersectionDroiteCercle(*f, m);
        attendPoint(m, {0, 1 + 1e-7, 0});
    }
    // Secant in the plane: the flag picks the farther point along the direction.
    const auto e = point(-2, 0, 0), g = point(3, 0, 0);
    // From e to g the direction is +x over a length of 5: the circle is met at 1/5 of the way, x =
    // -1, and at 3/5, x = 1. The flag takes the second.
    auto m = resultat(codeIntersectionDroiteCercle, {e, g, c}, true);
    calculeIntersectionDroiteCercle(*f, m);
    attendPoint(m, {1, 0, 0});
    m = resultat(codeIntersectionDroiteCercle, {e, g, c});
    calculeIntersectionDroiteCercle(*f, m);
    attendPoint(m, {-1, 0, 0});

    // Crossing the plane at a point of the circle: one solution only.
    const auto h = point(1, 0, -1), k = point(1, 0, 1);
    // A line that crosses the plane has at most one common point with the circle. It belongs to
    // the flagged solution; the other is invalid with a reason of its own, not the one for lines
    // that miss the circle.
    m = resultat(codeIntersectionDroiteCercle, {h, k, c}, true);
    calculeIntersectionDroiteCercle(*f, m);
    attendPoint(m, {1, 0, 0});
    m = resultat(codeIntersectionDroiteCercle, {h, k, c});
    calculeIntersectionDroiteCercle(*f, m);
    attendRaison(m, raisonDroiteCercleSecantsUnPoint);

    struct Cas {
        Tvecteur3 a, b;
        std::uint16_t raison;
    };
    const Cas echecs[] = {
        {{0, 2, 0}, {1, 2, 0}, raisonDroiteCercleNonSecants},       // in the plane, too far
        {{0, 0, 1}, {1, 0, 1}, raisonDroiteCercleNonSecants},       // parallel, out of the plane
        {{0.5, 0, -1}, {0.5, 0, 1}, raisonDroiteCercleNonSecants},  // crossing inside the disc
        {{1, 1, 1}, {1, 1, 1}, raisonDroitePointsConfondus},
    };
    for (const Cas& cas : echecs) {
        // The flag is set on purpose: without it, a line crossing the plane could be refused for
        // having a single solution, and the reason looked for here would not be reached.
        const auto n = resultat(codeIntersectionDroiteCercle, {point(cas.a.x, cas.a.y, cas.a.z), point(cas.b.x, cas.b.y, cas.b.z), c}, true);
        // A known value in the reals makes a write visible: on failure the routine must set the
        // reason and leave the former coordinates alone.
        fixeReels3(*f, n, 1, {7, 7, 7});
        calculeIntersectionDroiteCercle(*f, n);
        attendRaison(n, cas.raison);
        EXPECT_EQ(reelObjet1(*f, n), 7);  // nothing written
    }
}

TEST_F(Geometrie, autrePointDroiteCercle) {
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1);
    const auto e = point(-2, 0, 0), g = point(3, 0, 0);
    const auto connu = point(1, 0, 0);
    auto m = resultat(codeSecondeIntersectionDroiteCercle, {e, g, c, connu});
    calculeAutreIntersectionDroiteCercle(*f, m);
    attendPoint(m, {-1, 0, 0});

    // The known point must be on the line and on the circle.
    m = resultat(codeSecondeIntersectionDroiteCercle, {e, g, c, point(0, 1, 0)});
    calculeAutreIntersectionDroiteCercle(*f, m);
    attendRaison(m, raisonPremierPointHorsIntersection);
    m = resultat(codeSecondeIntersectionDroiteCercle, {e, g, c, point(0.5, 0, 0)});
    calculeAutreIntersectionDroiteCercle(*f, m);
    attendRaison(m, raisonPremierPointHorsIntersection);

    // A line crossing the plane has no other point.
    m = resultat(codeSecondeIntersectionDroiteCercle, {point(1, 0, -1), point(1, 0, 1), c, connu});
    calculeAutreIntersectionDroiteCercle(*f, m);
    attendRaison(m, raisonDroiteCercleSecantsUnPoint);
}

TEST_F(Geometrie, deuxCerclesCoplanaires) {
    // The centres are 2 apart and the radii sqrt(2), so the common chord is at x = 1 with half
    // length sqrt(2 - 1) = 1: the points are (1,1,0) and (1,-1,0).
    const auto c1 = cercle({0, 0, 0}, {0, 0, 1}, racine2), c2 = cercle({2, 0, 0}, {0, 0, 1}, racine2);
    auto m = resultat(codeIntersectionCercles, {c1, c2}, true);
    calculeIntersectionCercles(*f, m);
    attendPoint(m, {1, 1, 0});
    m = resultat(codeIntersectionCercles, {c1, c2});
    calculeIntersectionCercles(*f, m);
    attendPoint(m, {1, -1, 0});

    m = resultat(codeSecondeIntersectionCercles, {c1, c2, point(1, 1, 0)});
    calculeAutreIntersectionCercles(*f, m);
    attendPoint(m, {1, -1, 0});
    // The point (1,0,0) is on the chord but at distance 1 from both centres, not sqrt(2): it is on
    // neither circle.
    m = resultat(codeSecondeIntersectionCercles, {c1, c2, point(1, 0, 0)});
    calculeAutreIntersectionCercles(*f, m);
    attendRaison(m, raisonPremierPointHorsIntersection);

    struct Cas {
        Tvecteur3 centre, normale;
        double rayon;
    };
    const Cas sansPointCommun[] = {
        {{0, 0, 1}, {0, 0, 1}, racine2},  // concentric, parallel planes
        {{2, 0, 1}, {0, 0, 1}, racine2},  // parallel planes apart
        {{5, 0, 0}, {0, 0, 1}, racine2},  // one plane, too far
    };
    for (const Cas& cas : sansPointCommun) {
        const auto autre = cercle(cas.centre, cas.normale, cas.rayon);
        m = resultat(codeIntersectionCercles, {c1, autre}, true);
        calculeIntersectionCercles(*f, m);
        attendRaison(m, raisonCerclesNonSecants);
    }
    // Concentric in one plane: no other point either.
    m = resultat(codeSecondeIntersectionCercles, {c1, cercle({0, 0, 0}, {0, 0, -1}, racine2), point(1, 1, 0)});
    calculeAutreIntersectionCercles(*f, m);
    attendRaison(m, raisonCerclesNonSecants);
}

TEST_F(Geometrie, deuxCerclesDansDesPlansSecants) {
    const auto c1 = cercle({0, 0, 0}, {0, 0, 1}, 1);
    // In the plane y = 0, meeting the first circle at (1, 0, 0) only.
    const auto c2 = cercle({2, 0, 0}, {0, 1, 0}, 1);
    auto m = resultat(codeIntersectionCercles, {c1, c2}, true);
    calculeIntersectionCercles(*f, m);
    attendPoint(m, {1, 0, 0});
    m = resultat(codeIntersectionCercles, {c1, c2});
    calculeIntersectionCercles(*f, m);
    attendRaison(m, raisonCerclesSecantsUnPoint);
    m = resultat(codeSecondeIntersectionCercles, {c1, c2, point(1, 0, 0)});
    calculeAutreIntersectionCercles(*f, m);
    attendRaison(m, raisonCerclesSecantsUnPoint);

    // In the plane x = 0, centred above the first: both chords are the same, (0, ±1, 0).
    const auto c3 = cercle({0, 0, 1}, {1, 0, 0}, racine2);
    m = resultat(codeIntersectionCercles, {c1, c3}, true);
    calculeIntersectionCercles(*f, m);
    attendPoint(m, {0, 1, 0});
    m = resultat(codeIntersectionCercles, {c1, c3});
    calculeIntersectionCercles(*f, m);
    attendPoint(m, {0, -1, 0});
    m = resultat(codeSecondeIntersectionCercles, {c1, c3, point(0, 1, 0)});
    calculeAutreIntersectionCercles(*f, m);
    attendPoint(m, {0, -1, 0});

    // Too small to reach the common line, or reaching it elsewhere.
    for (const double rayon : {0.5, 1.2}) {
        // With 0.5 the circle stops short of the common line, 1 away. With 1.2 it cuts it at y =
        // ±sqrt(0.44), about ±0.66, while the first circle cuts it at ±1.
        m = resultat(codeIntersectionCercles, {c1, cercle({0, 0, 1}, {1, 0, 0}, rayon)}, true);
        calculeIntersectionCercles(*f, m);
        attendRaison(m, raisonCerclesNonSecants);
    }
    // Both circles cut the x axis, but at -1 and 1 for one and at 2 and 4 for the other: cutting
    // the common line is not enough, the points must be the same.
    m = resultat(codeIntersectionCercles, {c1, cercle({3, 0, 0}, {0, 1, 0}, 1)}, true);
    calculeIntersectionCercles(*f, m);
    attendRaison(m, raisonCerclesNonSecants);
}

TEST_F(Geometrie, droiteEtSphere) {
    const auto s = sphere({0, 0, 0}, 2);
    const auto a = point(-5, 0, 0), b = point(-4, 0, 0);
    // The direction is +x, so the flagged solution is the farther one, x = 2, and the other is x =
    // -2, as for a circle. A tangent line gives its point of contact without the flag too.
    auto m = resultat(codeIntersectionDroiteSphere, {a, b, s}, true);
    calculeIntersectionDroiteSphere(*f, m);
    attendPoint(m, {2, 0, 0});
    m = resultat(codeIntersectionDroiteSphere, {a, b, s});
    calculeIntersectionDroiteSphere(*f, m);
    attendPoint(m, {-2, 0, 0});
    m = resultat(codeIntersectionDroiteSphere, {point(0, 2, 0), point(1, 2, 0), s});
    calculeIntersectionDroiteSphere(*f, m);
    attendPoint(m, {0, 2, 0});  // tangent
    m = resultat(codeIntersectionDroiteSphere, {point(0, 3, 0), point(1, 3, 0), s});
    calculeIntersectionDroiteSphere(*f, m);
    attendRaison(m, raisonDroiteSphereNonSecantes);
    m = resultat(codeIntersectionDroiteSphere, {a, a, s});
    calculeIntersectionDroiteSphere(*f, m);
    attendRaison(m, raisonDroitePointsConfondus);

    m = resultat(codeSecondeIntersectionDroiteSphere, {a, b, s, point(2, 0, 0)});
    calculeAutreIntersectionDroiteSphere(*f, m);
    attendPoint(m, {-2, 0, 0});
    // Again one condition fails at a time: (0,2,0) is on the sphere but off the line, then (1,0,0)
    // is on the line but inside the sphere.
    m = resultat(codeSecondeIntersectionDroiteSphere, {a, b, s, point(0, 2, 0)});
    calculeAutreIntersectionDroiteSphere(*f, m);
    attendRaison(m, raisonPremierPointHorsIntersection);
    m = resultat(codeSecondeIntersectionDroiteSphere, {a, b, s, point(1, 0, 0)});
    calculeAutreIntersectionDroiteSphere(*f, m);
    attendRaison(m, raisonPremierPointHorsIntersection);
}

TEST_F(Geometrie, centresDuTriangle) {
    const auto o = point(0, 0, 0), a = point(2, 0, 0), b = point(0, 2, 0);
    // The triangle has its right angle at o, so the circumcentre is the middle of the hypotenuse,
    // (1,1,0), and the orthocentre is o itself. One routine serves all the centres and tells them
    // apart by the code of the object.
    auto m = resultat(codeCentreCercleCirconscrit, {o, a, b});
    calculeCentreTriangle(*f, m);
    attendPoint(m, {1, 1, 0});
    m = resultat(codeOrthocentre, {o, a, b});
    calculeCentreTriangle(*f, m);
    attendPoint(m, {0, 0, 0});
    // Out of the coordinate planes.
    m = resultat(codeCentreCercleCirconscrit, {point(1, 0, 0), point(0, 1, 0), point(0, 0, 1)});
    calculeCentreTriangle(*f, m);
    attendPoint(m, {1.0 / 3, 1.0 / 3, 1.0 / 3});

    m = resultat(codeOrthocentre, {o, a, point(5, 0, 0)});
    fixeReels3(*f, m, 1, {7, 7, 7});
    calculeCentreTriangle(*f, m);
    attendRaison(m, raisonPointsAlignes);
    EXPECT_EQ(reelObjet1(*f, m), 7);

    // The circles: centre, normal of the plane, radius and a point of the circle.
    const auto c = creeObjet(*f, codeCercleCirconscrit, "c", {o, a, b});
    calculeCentreTriangle(*f, c);
    attendPoint(c, {1, 1, 0});
    // The normal may point to either side of the plane, so only the size of its z component is
    // checked.
    EXPECT_NEAR(std::fabs(reelObjet6(*f, c)), 1, 1e-12);
    EXPECT_NEAR(reelObjet7(*f, c), racine2, 1e-12);
    EXPECT_EQ(reels3(*f, c, 8).x, 0);

    // A right triangle with sides 3, 4 and 5 has an inscribed circle of radius (3 + 4 - 5) / 2 =
    // 1, hence the centre (1,1,0) and the contact point (1,0,0) on the side along x.
    const auto i = creeObjet(*f, codeCercleInscrit, "i", {o, point(4, 0, 0), point(0, 3, 0)});
    calculeCentreTriangle(*f, i);
    attendPoint(i, {1, 1, 0});
    EXPECT_NEAR(reelObjet7(*f, i), 1, 1e-12);
    EXPECT_NEAR(reelObjet8(*f, i), 1, 1e-12);  // the contact point on the first side
    EXPECT_NEAR(reelObjet9(*f, i), 0, 1e-12);
}

TEST_F(Geometrie, barycentresEtPointsConfondus) {
    const auto a = point(0, 0, 0), b = point(2, 4, 6), c = point(3, 0, 0);
    auto m = resultat(codeImageSymetrieCentrale, {a, b});
    // With weights -1 and 2 this is the image of a in the symmetry about b: 2 * (2,4,6) - (0,0,0)
    // = (4,8,12). The object m only receives the result; the routine takes its points and weights
    // from the call.
    barycentreDeuxPoints(*f, a, b, -1, 2, m);
    attendPoint(m, {4, 8, 12});
    barycentreTroisPoints(*f, a, b, c, 1, 1, 1, m);
    attendPoint(m, {5.0 / 3, 4.0 / 3, 2});
    double x = 0, y = 0, z = 0;
    calculeMilieu(*f, a, b, x, y, z);
    EXPECT_EQ((Tvecteur3{x, y, z}.y), 2);
    // Points count as the same within a millionth: 5e-7 apart they do, 2e-6 apart they do not.
    EXPECT_TRUE(pointsConfondus(*f, a, point(0, 0, 5e-7)));
    EXPECT_FALSE(pointsConfondus(*f, a, point(0, 0, 2e-6)));
    const auto b2 = point(2, 4, 6 + 1e-7);
    // The ends are given in the opposite order and one is 1e-7 off: neither may keep two segments
    // from being the same.
    EXPECT_TRUE(segmentsConfondus(*f, a, b, b2, a, 1e-6));
    EXPECT_FALSE(segmentsConfondus(*f, a, b, a, c, 1e-6));
}

TEST_F(Geometrie, rotationEtImages) {
    const auto axe = point(1, 0, 0);
    const auto t = creeObjet(*f, codeRotation, "r", {axe, 0}, {}, {"90"});
    d(t).marques |= marqueAngleDegres;
    struct Cas {
        double angle;
        Tvecteur3 image;
    };
    for (const Cas& cas : {Cas{90, {1, 1, 0}}, Cas{180, {0, 0, 0}}, Cas{-90, {1, -1, 0}}}) {
        // This prepares the matrix of t that the image routines then apply, so it has to be called
        // again after each change of angle or unit.
        matriceRotationAngle(*f, t, 0, 0, 1, cas.angle);
        double x = 0, y = 0, z = 0;
        // The axis passes through (1,0,0) along z. Relative to it the point (2,0,0) is (1,0,0),
        // which a quarter turn takes to (0,1,0), hence (1,1,0) in the figure.
        imageParTransformation(*f, t, 2, 0, 0, x, y, z);
        EXPECT_NEAR(x, cas.image.x, 1e-12) << cas.angle;
        EXPECT_NEAR(y, cas.image.y, 1e-12) << cas.angle;
        EXPECT_NEAR(z, cas.image.z, 1e-12) << cas.angle;
        // A point of the axis stays; a direction turns without the constant.
        imageParTransformation(*f, t, 1, 0, 7, x, y, z);
        EXPECT_NEAR(x, 1, 1e-12);
        EXPECT_NEAR(y, 0, 1e-12);
        EXPECT_NEAR(z, 7, 1e-12);
    }
    // In radians without the flag.
    d(t).marques &= static_cast<std::uint16_t>(~marqueAngleDegres);
    matriceRotationAngle(*f, t, 0, 0, 1, pi / 2);
    double x = 0, y = 0, z = 0;
    // As a point, (1,0,0) is on the axis and would not move. As a vector it turns to (0,1,0),
    // which shows that the translation part of the matrix is left out.
    imageVecteurParTransformation(*f, t, 1, 0, 0, x, y, z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

TEST_F(Geometrie, repere) {
    // Axis-parallel vectors: a division each.
    const auto r = repere({1, 1, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4});
    double x = 0, y = 0, z = 0;
    // A vector is taken, so the origin (1,1,1) plays no part: 2/2, 6/3 and -8/4. For the point
    // (3,4,5) below it is subtracted first, giving (2,3,4) and then 1, 1, 1.
    ASSERT_TRUE(coordonneesDansRepere(*f, r, 2, 6, -8, x, y, z));
    EXPECT_EQ((std::vector{x, y, z}), (std::vector{1.0, 2.0, -2.0}));
    const auto m = point(3, 4, 5);
    ASSERT_TRUE(coordonneesPointDansRepere(*f, m, r, x, y, z));
    EXPECT_EQ((std::vector{x, y, z}), (std::vector{1.0, 1.0, 1.0}));
    double px = 0, py = 0, pz = 0;
    // The way back from coordinates to the point: (1,1,1) + (2,0,0) + (0,3,0) + (0,0,4) is (3,4,5)
    // again.
    pointDansRepere(*f, r, 1, 1, 1, px, py, pz);
    EXPECT_EQ((std::vector{px, py, pz}), (std::vector{3.0, 4.0, 5.0}));

    // Any other: the system solved.
    const auto s = repere({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1});
    // The first vector fills x and y together: its coefficient is 2 from x, then 2 + y = 3 leaves
    // 1 for the second, and z gives 4. Rebuilding the vector from 2, 1, 4 must give (2,3,4) back.
    ASSERT_TRUE(coordonneesDansRepere(*f, s, 2, 3, 4, x, y, z));
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    EXPECT_NEAR(z, 4, 1e-12);
    vecteurDansRepere(*f, s, 2, 1, 4, px, py, pz);
    EXPECT_EQ((std::vector{px, py, pz}), (std::vector{2.0, 3.0, 4.0}));

    // Rxyz is the identity.
    ASSERT_TRUE(coordonneesPointDansRepere(*f, m, objetRxyz, x, y, z));
    EXPECT_EQ((std::vector{x, y, z}), (std::vector{3.0, 4.0, 5.0}));

    // A degenerate frame fails and writes nothing, axis-parallel or not.
    const auto plat = repere({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 4});
    const auto coplanaire = repere({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 0, 1});
    // One frame has a null vector, the other has (2,2,0), twice (1,1,0). The 7s still there
    // afterwards show that a caller's variables keep their values when the function returns false.
    for (const auto degenere : {plat, coplanaire}) {
        x = y = z = 7;
        EXPECT_FALSE(coordonneesDansRepere(*f, degenere, 2, 6, -8, x, y, z));
        EXPECT_EQ((std::vector{x, y, z}), (std::vector{7.0, 7.0, 7.0}));
    }
}

TEST_F(Geometrie, pointDansUnPlan) {
    const auto m = resultat(codePointLibrePlan, {objetPlanOxy, 0, 0});
    // Reals 4 and 5 are the coordinates of the point within its plane; the routine reads them and
    // writes the position in space to reals 1 to 3.
    fixeReel(*f, m, 4, 2);
    fixeReel(*f, m, 5, 3);
    // A plane with a frame.
    calculePointDansPlan(*f, m, objetPlanOyz, 0, 0);
    attendPoint(m, {0, 2, 3});
    // Three points.
    const auto a = point(1, 0, 0), b = point(2, 0, 0), c = point(1, 1, 1);
    // The first point is the origin and the two others give the vectors: (1,0,0) + 2 * (1,0,0) + 3
    // * (0,1,1) = (3,3,3).
    calculePointDansPlan(*f, m, a, b, c);
    attendPoint(m, {1 + 2, 3, 3});
    // A plane known by its equation only: z = 2.
    const auto p = creeObjet(*f, codePlanMediateur, "p", {a, b});
    for (int k = 1; k <= 4; ++k) fixeReel(*f, p, k, std::array{0.0, 0.0, 1.0, -2.0}[static_cast<std::size_t>(k - 1)]);
    // Checked first because a plane with a frame would be handled by the case above, and the
    // equation in reals 1 to 4, 0x + 0y + 1z - 2 = 0, would go untested.
    ASSERT_FALSE(planMuniRepere(*f, p));
    calculePointDansPlan(*f, m, p, 0, 0);
    EXPECT_NEAR(reelObjet3(*f, m), 2, 1e-12);
    // The origin and axes chosen in such a plane are the routine's own, so the origin is found by
    // asking for the point (0,0). The distance from it to the point (2,3) must be sqrt(4 + 9), as
    // with perpendicular unit axes.
    fixeReel(*f, m, 4, 0);
    fixeReel(*f, m, 5, 0);
    calculePointDansPlan(*f, m, p, 0, 0);
    const Tvecteur3 origine = pointObjet(*f, m);
    fixeReel(*f, m, 4, 2);
    fixeReel(*f, m, 5, 3);
    calculePointDansPlan(*f, m, p, 0, 0);
    EXPECT_NEAR(norme(pointObjet(*f, m) - origine), std::sqrt(13.0), 1e-12);
}

TEST_F(Geometrie, arcParUnAxe) {
    const auto o = point(0, 0, 0), z = point(0, 0, 1), p = point(1, 0, 0);
    struct Cas {
        Tvecteur3 fin;
        double angle;
    };
    // The angle is counted in the positive sense about the axis from o to z, starting at p, and it
    // does not go negative: (0,-1,0) gives 3 pi / 2 and not -pi / 2. An end equal to the start
    // gives 0, not a full turn.
    for (const Cas& cas : {Cas{{0, -1, 0}, 3 * pi / 2}, Cas{{0, 1, 0}, pi / 2}, Cas{{-1, 0, 0}, pi},
                           Cas{{1, 0, 0}, 0}}) {
        const auto a = creeObjet(*f, codeArcAxe, nom(), {o, z, p, point(cas.fin.x, cas.fin.y, cas.fin.z)});
        calculeArcAxe(*f, a);
        attendPoint(a, {0, 0, 0});
        EXPECT_NEAR(reelObjet(*f, a, 11), cas.angle, 1e-12);
        // The layout is that of a circle, with the unit axis in reals 4 to 6, the radius in 7 and
        // the start of the arc in 8 to 10; real 11 adds the angle.
        EXPECT_EQ(reels3(*f, a, 4).z, 1);
        EXPECT_EQ(reelObjet7(*f, a), 1);
        EXPECT_EQ(reels3(*f, a, 8).x, 1);
    }
    // The centre is the foot of the origin on the axis.
    auto a = creeObjet(*f, codeArcAxe, nom(), {o, z, point(2, 0, 3), point(0, 2, 3)});
    calculeArcAxe(*f, a);
    attendPoint(a, {0, 0, 3});
    EXPECT_EQ(reelObjet7(*f, a), 2);

    struct Echec {
        std::uint8_t a, b, origine;
        Tvecteur3 fin;
        std::uint16_t raison;
    };
    const auto axe = point(0, 0, 5);
    // Each row breaks one condition: an end at distance 2 from the axis instead of 1, an end at
    // height 1 instead of 0, a start on the axis itself, and an axis given by the same point
    // twice.
    for (const Echec& e : {Echec{o, z, p, {0, 2, 0}, raisonArcNonEquidistant},
                           Echec{o, z, p, {0, 1, 1}, raisonArcHorsPlan},
                           Echec{o, z, axe, {0, 1, 0}, raisonPointSurAxe},
                           Echec{o, o, p, {0, 1, 0}, raisonDroitePointsConfondus}}) {
        a = creeObjet(*f, codeArcAxe, nom(), {e.a, e.b, e.origine, point(e.fin.x, e.fin.y, e.fin.z)});
        calculeArcAxe(*f, a);
        attendRaison(a, e.raison);
    }
}

// Works as Geometrie does, but the measures are reached by their code through the engine, so a
// wrong registration fails these tests as well as a wrong formula.
class Mesures : public Geometrie {
protected:
    std::uint8_t mesure(std::uint8_t code, std::vector<std::uint8_t> antecedents, std::vector<essai::FormuleObjet> formules = {}) {
        return creeObjet(*f, code, nom(), antecedents, {0, 0, 0, 0, 0, 0}, formules);
    }
    // Computed through the engine, as its registration has it.
    double valeur(int n, int k = 1) {
        recalculeObjet(*f, n);
        EXPECT_EQ(d(n).objetInvalide, 0) << d(n).raisonInvalidite;
        return reelObjet(*f, n, k);
    }
    void attendEchec(int n, std::uint16_t raison) {
        // The value -99 must survive the failed computation: an invalid measure keeps its former
        // real and is told apart by its flag and reason alone.
        fixeReel(*f, n, 1, -99);
        recalculeObjet(*f, n);
        attendRaison(n, raison);
        EXPECT_EQ(reelObjet1(*f, n), -99);
    }
};

TEST_F(Mesures, longueursEtAiresDansLUnite) {
    const auto unite = creeObjet(*f, codeVariableReelleLibre, "u", {}, {2, 0}, {"2"});
    const auto a = point(0, 0, 0), b = point(4, 0, 0), c = point(0, 3, 0);
    const auto aire = mesure(codeAireTriangle, {a, b, c});
    EXPECT_DOUBLE_EQ(valeur(aire), 6);
    // The unit is 2 long. An area is divided by its square, 6 / 4 = 1.5, while the lengths below
    // are divided once, 3 / 2 = 1.5. Before the unit is set, the same objects give the raw values.
    d(aire).objetUnite = unite;
    EXPECT_DOUBLE_EQ(valeur(aire), 1.5);

    const auto distance = mesure(codeDistancePointDroite, {c, a, b});
    EXPECT_DOUBLE_EQ(valeur(distance), 3);
    d(distance).objetUnite = unite;
    EXPECT_DOUBLE_EQ(valeur(distance), 1.5);
    attendEchec(mesure(codeDistancePointDroite, {c, a, a}), raisonDroitePointsConfondus);

    // To a plane object or to the plane of three points; aligned points define none.
    const auto plan = mesure(codeDistancePointPlan, {point(1, 2, -4), objetPlanOxy, 0, 0});
    EXPECT_DOUBLE_EQ(valeur(plan), 4);
    d(plan).objetUnite = unite;
    EXPECT_DOUBLE_EQ(valeur(plan), 2);
    EXPECT_DOUBLE_EQ(valeur(mesure(codeDistancePointPlan, {point(7, 2, -4), a, c, point(0, 0, 1)})), 7);
    attendEchec(mesure(codeDistancePointPlan, {c, a, b, point(8, 0, 0)}), raisonPlanNonValide);

    const auto k = cercle({0, 0, 0}, {0, 0, 1}, 3);
    const auto rayon = mesure(codeRayon, {k});
    d(rayon).objetUnite = unite;
    EXPECT_DOUBLE_EQ(valeur(rayon), 1.5);
}

TEST_F(Mesures, abscisseSurUneDroite) {
    const auto o = point(1, 1, 1), i = point(2, 2, 2);
    // The line runs from o to i and its vector is (1,1,1): (3 - 1) / 1 = 2. With j the vector is
    // (2,0,0), moving along x alone: (-3 - 1) / 2 = -2.
    EXPECT_DOUBLE_EQ(valeur(mesure(codeAbscisseSurDroite, {point(3, 3, 3), o, i})), 2);
    // Read on the last axis the frame vector moves along.
    const auto j = point(3, 1, 1);
    EXPECT_DOUBLE_EQ(valeur(mesure(codeAbscisseSurDroite, {point(-3, 1, 1), o, j})), -2);
    // Off the line by 1 in z: the x and y coordinates alone would still give 2, so the test of
    // alignment has to look at the point as a whole.
    attendEchec(mesure(codeAbscisseSurDroite, {point(3, 3, 4), o, i}), raisonPointHorsDroite);
    attendEchec(mesure(codeAbscisseSurDroite, {point(3, 3, 3), o, o}), raisonDroitePointsConfondus);
}

TEST_F(Mesures, angleGeometrique) {
    const auto a = point(2, 0, 0), s = point(0, 0, 0), c = point(0, 0, 5);
    const auto angle = mesure(codeAngleGeometrique, {a, s, c});
    EXPECT_DOUBLE_EQ(valeur(angle), pi / 2);
    // The same object is recomputed with the flag: degrees are chosen for each measure and not for
    // the figure.
    d(angle).marques |= marqueAngleDegres;
    EXPECT_DOUBLE_EQ(valeur(angle), 90);
    EXPECT_NEAR(valeur(mesure(codeAngleGeometrique, {a, s, point(-1, 0, 0)})), pi, 1e-12);
    // The second side would go from s to s and has no direction, so there is no angle to give.
    attendEchec(mesure(codeAngleGeometrique, {a, s, s}), raisonPointsConfondus);
}

// A vector's components come from its formula evaluated into reals 2-4; a frame whose vectors
// cannot carry coordinates makes the measure invalid rather than infinite or stale.
TEST_F(Mesures, composantesDUnVecteur) {
    // These two points need the names A and B because the formula vec(A,B) finds them by name.
    creeObjet(*f, codePointLibreEspace, "A", {}, {0, 0, 0, 0}, {"0"});
    creeObjet(*f, codePointLibreEspace, "B", {}, {2, 6, -8, 0}, {"0"});
    const auto r = repere({5, 5, 5}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4});
    const essai::FormuleObjet vecteur{"vec(A,B)", "", base::typeVecteur};
    const std::uint8_t codes[] = {codeAbscisseVecteur, codeOrdonneeVecteur, codeCoteVecteur};
    const double attendus[] = {1, 2, -2};
    for (int k = 0; k < 3; ++k) {
        const auto m = mesure(codes[k], {r}, {vecteur});
        // The vector (2,6,-8) is divided by the axis lengths 2, 3 and 4. The origin (5,5,5) of the
        // frame does not enter, as it would for a point.
        EXPECT_DOUBLE_EQ(valeur(m), attendus[k]) << int(codes[k]);
        // Reals 2 to 4 keep the vector in the axes of space, here y = 6, while real 1 holds the
        // one component asked for.
        EXPECT_EQ(reels3(*f, m, 2).y, 6);
    }
    const auto plat = repere({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 4});
    const auto coplanaire = repere({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 0, 1});
    for (const std::uint8_t code : codes) {
        attendEchec(mesure(code, {plat}, {vecteur}), raisonVecteursRepereCoplanaires);
        attendEchec(mesure(code, {coplanaire}, {vecteur}), raisonVecteursRepereCoplanaires);
    }
}

TEST_F(Mesures, coordonneesDUnPointEtAffichages) {
    const auto r = repere({1, 1, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4});
    const auto m = point(5, 7, 9);
    // The point minus the origin is (4,6,8), and dividing by 2, 3 and 4 gives 2 on every axis; the
    // display keeps the same three values in reals 4 to 6.
    EXPECT_DOUBLE_EQ(valeur(mesure(codeAbscissePoint, {r, m})), 2);
    EXPECT_DOUBLE_EQ(valeur(mesure(codeOrdonneePoint, {r, m})), 2);
    EXPECT_DOUBLE_EQ(valeur(mesure(codeCotePoint, {r, m})), 2);
    const auto affichage = creeObjet(*f, codeAffichageCoordonnees, nom(), {r, m}, {0, 0, 0, 0, 0, 0}, {"2"});
    recalculeObjet(*f, affichage);
    EXPECT_EQ((reels3(*f, affichage, 4).x), 2);
    EXPECT_EQ((reels3(*f, affichage, 4).z), 2);

    const auto plat = repere({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 4});
    attendEchec(mesure(codeOrdonneePoint, {plat, m}), raisonVecteursRepereCoplanaires);

    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2.5, 0}, {"2.5"});
    // A display of a number keeps its place (reals 1 and 2): it reads the number when drawn.
    const auto valeurAffichee = creeObjet(*f, codeAffichageValeur, nom(), {a}, {120, 30, 2}, {"2"});
    EXPECT_EQ(valeur(valeurAffichee, 1), 120);
    EXPECT_EQ(reelObjet2(*f, valeurAffichee), 30);

    // The displays bound the decimals asked to 0..6 before they show anything.
    const auto tropDeDecimales = creeObjet(*f, codeAffichageValeur, nom(), {a}, {0, 0, 7.4}, {"0"});
    recalculeObjet(*f, tropDeDecimales);
    EXPECT_EQ(reelObjet3(*f, tropDeDecimales), 6);
    const auto negatives = creeObjet(*f, codeAffichageCoordonnees, nom(), {r, m}, {0, 0, -3, 0, 0, 0}, {"0"});
    EXPECT_EQ(valeur(negatives, 4), 2);
    EXPECT_EQ(reelObjet3(*f, negatives), 0);
}

TEST_F(Mesures, enregistrement) {
    // These codes share one function, which finds the measure to make from the code of the object.
    for (const std::uint8_t code : {46, 47, 48, 49, 50, 51, 52, 164, 167, 168, 185, 186})
        EXPECT_EQ(calculConstruction(code), calculeMesure) << int(code);
    // The two displays of measures take their decimals first.
    for (const std::uint8_t code : {59, 60}) EXPECT_NE(calculConstruction(code), nullptr) << int(code);
    // SetUp registers only measures and values, so these codes must be left without a computation.
    for (const std::uint8_t code : {163, 165, 208}) EXPECT_EQ(calculConstruction(code), nullptr) << int(code);
}

}  // namespace
}  // namespace kr
