/*
 * Checks how points are computed from their construction codes, comparing coordinates for valid
 * points and the recorded reason for invalid ones. Most tests are tables of cases passed to one
 * runner, which builds a new figure for each case, recomputes just the point under test and
 * compares the result. Supports are stored with ready-made reals, so a failure points to the
 * point's own calculation. The tests outside the tables handle what these can't show: a length
 * unit, reals that must stay untouched, and which codes have a calculation registered.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "space/foundation/objets.h"
#include "space/model/constructions/points.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using P3 = std::array<double, 3>;

// A figure whose lines, circles, spheres and planes are given by their reals (and their solid
// records), the objects of their own codes being computed elsewhere; the point under test is
// then computed by the engine.
struct Construction {
    // Declared before f, which refers to the figure it holds: members are initialised in
    // declaration order.
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    // Numbers the names o1, o2 and so on, which keeps them distinct within a figure; formulas find
    // objects by these names.
    int noms = 0;

    // Runs for each Construction, so registering the same calculations again has to be harmless.
    Construction() { enregistreCalculsPoints(); }

    std::string nom() { return "o" + std::to_string(++noms); }
    // Returns the object's number. The reals are listed from real 1 onwards, and the formulas are
    // texts kept beside them.
    std::uint8_t objet(std::uint8_t code, const std::vector<std::uint8_t>& antecedents = {},
                       const std::vector<double>& reels = {}, const std::vector<essai::FormuleObjet>& formules = {}) {
        return essai::creeObjet(f, code, nom(), antecedents, reels, formules);
    }
    // A free point in space.
    std::uint8_t point(P3 p) { return objet(codePointLibreEspace, {}, {p[0], p[1], p[2], 0}, {"0"}); }
    // The line through p of unit direction u.
    std::uint8_t droite(P3 p, P3 u) { return objet(codeDroiteDeuxPoints, {}, {p[0], p[1], p[2], u[0], u[1], u[2]}); }
    // The circle of centre c, unit normal n and radius r, its origin c + r a (a unit, normal to n).
    std::uint8_t cercle(P3 c, P3 n, double r, P3 a) {
        // Reals 1-3 are the centre, 4-6 the normal, 7 the radius and 8-10 the origin; real 11
        // repeats the radius.
        const std::uint8_t o = objet(codeCercleCentreRayon, {},
                                     {c[0], c[1], c[2], n[0], n[1], n[2], r, c[0] + r * a[0], c[1] + r * a[1],
                                      c[2] + r * a[2], r});
        // The solid record is computed for an existing object, so this comes after its creation
        // and before any point that relies on the circle.
        calculeSolideCercle(f, o);
        return o;
    }
    std::uint8_t sphere(P3 c, double r) {
        // The radius fills both real 4 and real 5, after the centre.
        const std::uint8_t o = objet(codeSphere, {}, {c[0], c[1], c[2], r, r});
        calculeSolideSphere(f, o);
        return o;
    }
    // The frame of origin (1, 1, 1) and vectors (2, 0, 0), (0, 3, 0), (0, 0, 4).
    std::uint8_t repere() {
        // Coordinates (X, Y, Z) in this frame are the point (1 + 2X, 1 + 3Y, 1 + 4Z) of space.
        return objet(codeRepere, {0}, {1, 1, 1, 2, 0, 0, 0, 3, 0, 0, 0, 4}, {"0", "0", "0"});
    }
    // The plane a x + b y + c z + d = 0, (a, b, c) unit.
    std::uint8_t plan(double a, double b, double c, double d) { return objet(codePlanNomme, {}, {a, b, c, d}); }

    P3 coordonnees(int n) const { return {reelObjet1(f, n), reelObjet2(f, n), reelObjet3(f, n)}; }
    const TdescripteurObjet& descripteur(int n) const { return objetNumero(f, n); }
    // Must be called before the recomputation, since the marks choose between two solutions or
    // between angle units.
    void marque(int n, std::uint16_t m) { fixeMarqueObjet(objetNumero(f, n), m, true); }
};

// One point to build and compute: its coordinates, or the reason it is invalid.
struct Cas {
    // An empty expected value means that the point must be invalid, and only then is the reason
    // compared.
    const char* nom;
    // Receives the new figure and returns the number of the point to recompute, once its supports
    // and marks are in place.
    std::function<std::uint8_t(Construction&)> construit;
    std::optional<P3> attendu;
    std::uint16_t raison = 0;
};

// Runs a table of cases, naming the current one in each failure message.
void verifie(const std::vector<Cas>& cas) {
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new figure for each case: no object, name or mark carries over to the next.
        Construction k;
        const std::uint8_t n = c.construit(k);
        // Only the point is recomputed; its antecedents keep the reals they were given.
        recalculeObjet(k.f, n);
        const TdescripteurObjet& d = k.descripteur(n);
        if (c.attendu) {
            // A fatal assertion leaves this function, so an unexpected invalid point ends the
            // whole table. It also prevents comparing coordinates that were not computed.
            ASSERT_EQ(d.objetInvalide, 0) << "reason " << d.raisonInvalidite;
            const P3 p = k.coordonnees(n);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], (*c.attendu)[i], 1e-9) << "coordinate " << i;
        } else {
            EXPECT_EQ(d.objetInvalide, 1);
            EXPECT_EQ(d.raisonInvalidite, c.raison);
        }
    }
}

// These serve both as points and as unit directions. Being constants of the namespace, they can be
// used in lambdas that capture nothing.
constexpr P3 o{0, 0, 0}, ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};

TEST(Points, surLesDroitesEtLesDemiDroites) {
    verifie({
        {"free point on a line, t = 2", [](Construction& k) {
             // The parameter t is real 4, after the coordinates to compute: (1, 1, 1) + 2 (1, 0,
             // 2) = (3, 1, 5).
             return k.objet(codePointSurDroite, {k.point({1, 1, 1}), k.point({2, 1, 3})}, {0, 0, 0, 2, 0}, {"0"});
         }, P3{3, 1, 5}},
        {"free point on a line through two coincident points", [](Construction& k) {
             // The points differ by 1e-11, which is within the tolerance for coincident points, so
             // equality need not be exact.
             const auto a = k.point({1, 2, 3}), b = k.point({1, 2, 3 + 1e-11});
             return k.objet(codePointSurDroite, {a, b}, {0, 0, 0, 0.5, 0}, {"0"});
         }, std::nullopt, raisonDroitePointsConfondus},
        {"free point on a line object", [](Construction& k) {
             // A line object fills the first slot and 0 the second. Its direction is unit, so t is
             // a signed length here: 3 below (1, 0, 0).
             return k.objet(codePointSurDroite, {k.droite({1, 0, 0}, ez), 0}, {0, 0, 0, -3, 0}, {"0"});
         }, P3{1, 0, -3}},
        {"free point on a graduated line: its frame vector, not its unit direction", [](Construction& k) {
             // Reals 4-6 hold the unit direction (0, 1, 0) and 7-9 the frame vector (0, 2, 0).
             // With t = 3 the vector leads to y = 6, where the unit direction would give y = 3.
             const auto d = k.objet(codeDroiteMunieRepere, {0}, {1, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0}, {"0", "0", "0", "0"});
             return k.objet(codePointDroiteGraduee, {d, 0}, {0, 0, 0, 3, 0}, {"0"});
         }, P3{1, 6, 0}},
        {"free point on a half-line object", [](Construction& k) {
             const auto d = k.objet(codeDemiDroiteDeuxPoints, {}, {1, 1, 1, 0, 0, -1});
             return k.objet(codePointSurDemiDroite, {d, 0}, {0, 0, 0, 2.5, 0}, {"0"});
         }, P3{1, 1, -1.5}},
        {"free point on a segment", [](Construction& k) {
             // On a segment the parameter is a fraction of its length: a quarter of (4, 2, 2) is
             // (1, 0.5, 0.5).
             return k.objet(codePointSurSegment, {k.point({0, 0, 0}), k.point({4, 2, 2})}, {0, 0, 0, 0.25, 0}, {"0"});
         }, P3{1, 0.5, 0.5}},
        {"free point on a segment object", [](Construction& k) {
             // A segment object stores its two ends, whereas a line or half-line object stores a
             // point and a direction.
             const auto s = k.objet(codeSegmentDeuxPoints, {}, {0, 0, 0, 4, 2, 2});
             return k.objet(codePointSurSegment, {s, 0}, {0, 0, 0, 0.75, 0}, {"0"});
         }, P3{3, 1.5, 1.5}},
        {"point of abscissa 3 in the frame of (A, B)", [](Construction& k) {
             // The abscissa counts in multiples of AB = (0, 2, 0), so 3 leads to y = 6.
             return k.objet(codePointAbscisseSurDroite, {k.point({1, 0, 0}), k.point({1, 2, 0})}, {0, 0, 0, 3}, {"1+2"});
         }, P3{1, 6, 0}},
        {"distance -1 on a half-line", [](Construction& k) {
             // A negative distance would fall behind the origin, off the half-line; 0 in the next
             // case is still accepted.
             return k.objet(codePointDistanceSurDemiDroite, {k.point({1, 1, 1}), k.point({1, 1, 5})}, {0, 0, 0, -1}, {"-1"});
         }, std::nullopt, raisonDistanceNegative},
        {"distance 0 on a half-line: its origin", [](Construction& k) {
             return k.objet(codePointDistanceSurDemiDroite, {k.point({1, 1, 1}), k.point({1, 1, 5})}, {0, 0, 0, 0}, {"0"});
         }, P3{1, 1, 1}},
        {"distance 2 on a half-line, along its unit direction", [](Construction& k) {
             // The vector between the points has length 4 and is normalised first, giving z = 1 +
             // 2 = 3. Taken as a multiple of that vector, 2 would give z = 9.
             return k.objet(codePointDistanceSurDemiDroite, {k.point({1, 1, 1}), k.point({1, 1, 5})}, {0, 0, 0, 2}, {"2"});
         }, P3{1, 1, 3}},
        {"distance on a half-line whose points coincide", [](Construction& k) {
             const auto a = k.point({1, 1, 1});
             // Two separate objects at the same place: the comparison is on positions, not on
             // numbers. The reason differs from the one for a line through coincident points.
             return k.objet(codePointDistanceSurDemiDroite, {a, k.point({1, 1, 1})}, {0, 0, 0, 2}, {"2"});
         }, std::nullopt, raisonPointsUtilisesConfondus},
    });
}

// A distance attached to a unit object is multiplied by that unit's length when the point is
// placed, while the stored value stays as entered.
TEST(Points, uneDistanceSeMesureDansLUniteDeLObjet) {
    Construction k;
    const auto u = k.objet(codeUniteLongueur, {}, {2, 1, 0, 0}, {"2"});
    const auto m = k.objet(codePointDistanceSurDemiDroite, {k.point(o), k.point({0, 3, 0})}, {0, 0, 0, 1.5}, {"1.5"});
    // The unit is attached through the descriptor, not the antecedents, and must be there before
    // the point is computed.
    objetNumero(k.f, m).objetUnite = u;
    recalculeObjet(k.f, m);
    ASSERT_EQ(k.descripteur(m).objetInvalide, 0);
    // 1.5 units of length 2 along the y axis make 3.
    EXPECT_NEAR(k.coordonnees(m)[1], 3, 1e-12);
    EXPECT_DOUBLE_EQ(reelObjet4(k.f, m), 1.5);  // the distance as entered
}

TEST(Points, intersectionDeDeuxDroites) {
    verifie({
        {"lines through (0,0,0), (1,0,0) and (0,1,0), (1,2,0)", [](Construction& k) {
             // Each line takes two slots, here two points. The second line is y = x + 1, which
             // meets the x axis at x = -1.
             return k.objet(codeIntersectionDroites,
                            {k.point(o), k.point(ex), k.point(ey), k.point({1, 2, 0})});
         }, P3{-1, 0, 0}},
        // m = u1 x u2 has no z component: the formula runs on x.
        {"secant lines in the plane x = y", [](Construction& k) {
             // The second direction is unit: 0.36 + 0.36 + 0.28 = 1. It returns to x = y = 0 at t
             // = -3 / 0.6 = -5, which gives the expected height on the z axis.
             return k.objet(codeIntersectionDroites, {k.droite({0, 0, 0}, ez), 0, k.droite({3, 3, 1}, {0.6, 0.6, std::sqrt(0.28)}), 0});
         }, P3{0, 0, 1 - 3 * std::sqrt(0.28) / 0.6}},
        {"parallel lines", [](Construction& k) {
             return k.objet(codeIntersectionDroites, {k.point(o), k.point(ex), k.point(ey), k.point({3, 1, 0})});
         }, std::nullopt, raisonDroitesParalleles},
        {"skew lines", [](Construction& k) {
             // The directions are perpendicular, so the lines are not parallel, but they lie in
             // the planes z = 0 and z = 1 and never meet.
             return k.objet(codeIntersectionDroites, {k.point(o), k.point(ex), k.point(ez), k.point({0, 1, 1})});
         }, std::nullopt, raisonDroitesNonCoplanaires},
        {"a line through two coincident points", [](Construction& k) {
             const auto a = k.point(ey);
             return k.objet(codeIntersectionDroites, {k.point(o), k.point(ex), a, k.point(ey)});
         }, std::nullopt, raisonDroitePointsConfondus},
    });
}

TEST(Points, intersectionsAvecLesCerclesEtLesSpheres) {
    const double r2 = std::sqrt(2.0);
    // Both centres are at distance 1 from the line x = 1 and both radii are sqrt(2), so the
    // circles cross at (1, 1, 0) and (1, -1, 0). The mark selects which of the two is returned.
    const auto cercles = [r2](Construction& k, bool autre) {
        const auto c1 = k.cercle(o, ez, r2, ex), c2 = k.cercle({2, 0, 0}, ez, r2, ex);
        const auto n = k.objet(codeIntersectionCercles, {c1, c2});
        if (autre) k.marque(n, marqueAutreSolution);
        return n;
    };
    // Intersects a line given by a point and a unit direction with the unit circle of the plane z
    // = 0.
    const auto cercleUnite = [](Construction& k, P3 p, P3 u, bool autre) {
        const auto n = k.objet(codeIntersectionDroiteCercle, {k.droite(p, u), 0, k.cercle(o, ez, 1, ex)});
        if (autre) k.marque(n, marqueAutreSolution);
        return n;
    };
    verifie({
        {"two circles, other solution", [&](Construction& k) { return cercles(k, true); }, P3{1, 1, 0}},
        {"two circles", [&](Construction& k) { return cercles(k, false); }, P3{1, -1, 0}},
        {"two circles other than (1,1,0)", [r2](Construction& k) {
             // This code takes a known intersection as third antecedent and returns the remaining
             // one, so no mark is needed to choose.
             const auto c1 = k.cercle(o, ez, r2, ex), c2 = k.cercle({2, 0, 0}, ez, r2, ex);
             return k.objet(codeSecondeIntersectionCercles, {c1, c2, k.point({1, 1, 0})});
         }, P3{1, -1, 0}},
        {"line and circle other than (1,0,0)", [](Construction& k) {
             // The x axis crosses the unit circle at x = 1 and x = -1; excluding the first leaves
             // the second.
             return k.objet(codeSecondeIntersectionDroiteCercle,
                            {k.droite({-2, 0, 0}, ex), 0, k.cercle(o, ez, 1, ex), k.point(ex)});
         }, P3{-1, 0, 0}},
        {"line and circle other than a point off the circle", [](Construction& k) {
             // (0.5, 0, 0) is on the line but inside the circle, so lying on the line alone does
             // not make it an intersection.
             return k.objet(codeSecondeIntersectionDroiteCercle,
                            {k.droite({-2, 0, 0}, ex), 0, k.cercle(o, ez, 1, ex), k.point({0.5, 0, 0})});
         }, std::nullopt, raisonPremierPointHorsIntersection},
        {"concentric circles in parallel planes", [](Construction& k) {
             return k.objet(codeIntersectionCercles, {k.cercle(o, ez, 1, ex), k.cercle({0, 0, 1}, ez, 1, ex)});
         }, std::nullopt, raisonCerclesNonSecants},
        {"tangent line, other solution", [&](Construction& k) { return cercleUnite(k, {-2, 1, 0}, ex, true); }, P3{0, 1, 0}},
        {"tangent line", [&](Construction& k) { return cercleUnite(k, {-2, 1, 0}, ex, false); }, P3{0, 1, 0}},
        {"line through the circle's plane, other solution", [&](Construction& k) {
             // The line pierces the circle's plane at the single point (1, 0, 0), which is on the
             // circle. With only one solution, the marked point gets it and the unmarked one is
             // invalid, unlike the tangent line, where both are valid.
             return cercleUnite(k, {1, 0, -1}, ez, true);
         }, P3{1, 0, 0}},
        {"line through the circle's plane", [&](Construction& k) { return cercleUnite(k, {1, 0, -1}, ez, false); },
         std::nullopt, raisonDroiteCercleSecantsUnPoint},
        {"line and sphere, other solution", [](Construction& k) {
             // The sphere spans z = -1 to z = 3 on its axis. The line points upwards, so the
             // marked solution is the further one along its direction, z = 3.
             const auto n = k.objet(codeIntersectionDroiteSphere, {k.droite({0, 0, -5}, ez), 0, k.sphere({0, 0, 1}, 2)});
             k.marque(n, marqueAutreSolution);
             return n;
         }, P3{0, 0, 3}},
        {"line and sphere", [](Construction& k) {
             return k.objet(codeIntersectionDroiteSphere, {k.droite({0, 0, -5}, ez), 0, k.sphere({0, 0, 1}, 2)});
         }, P3{0, 0, -1}},
        {"line and sphere other than (0,0,3)", [](Construction& k) {
             return k.objet(codeSecondeIntersectionDroiteSphere,
                            {k.droite({0, 0, -5}, ez), 0, k.sphere({0, 0, 1}, 2), k.point({0, 0, 3})});
         }, P3{0, 0, -1}},
        {"line missing the sphere", [](Construction& k) {
             // The line runs at distance 3 from the centre of a sphere of radius 2.
             return k.objet(codeIntersectionDroiteSphere, {k.droite({3, 0, 0}, ez), 0, k.sphere(o, 2)});
         }, std::nullopt, raisonDroiteSphereNonSecantes},
    });
}

TEST(Points, centresDUnTriangle) {
    const auto triangle = [](std::uint8_t code, P3 a, P3 b, P3 c) {
        // The captures are by value because the case runs after this helper has returned and its
        // parameters are gone.
        return [=](Construction& k) { return k.objet(code, {k.point(a), k.point(b), k.point(c)}); };
    };
    // In a right triangle the circumcentre is the middle of the hypotenuse and the orthocentre is
    // the right-angled vertex. The 4-3-5 triangle has an inscribed radius of (4 + 3 - 5) / 2 = 1,
    // hence the incentre (1, 1, 0).
    verifie({
        {"circumcentre", triangle(codeCentreCercleCirconscrit, o, {2, 0, 0}, {0, 2, 0}), P3{1, 1, 0}},
        {"orthocentre", triangle(codeOrthocentre, o, {2, 0, 0}, {0, 2, 0}), P3{0, 0, 0}},
        {"incentre", triangle(codeCentreCercleInscrit, o, {4, 0, 0}, {0, 3, 0}), P3{1, 1, 0}},
        {"centroid", triangle(codeCentreGravite, {0, 0, 3}, {3, 0, 0}, {0, 3, 0}), P3{1, 1, 1}},
        {"aligned circumcentre", triangle(codeCentreCercleCirconscrit, o, ex, {2, 0, 0}), std::nullopt, raisonPointsAlignes},
        {"aligned orthocentre", triangle(codeOrthocentre, o, ex, {2, 0, 0}), std::nullopt, raisonPointsAlignes},
        {"aligned incentre", triangle(codeCentreCercleInscrit, o, ex, {2, 0, 0}), std::nullopt, raisonPointsAlignes},
        {"aligned centroid", triangle(codeCentreGravite, o, ex, {2, 0, 0}), std::nullopt, raisonPointsAlignes},
        {"midpoint", [](Construction& k) { return k.objet(codeMilieu, {k.point({1, 2, 3}), k.point({3, 2, 1})}); },
         P3{2, 2, 2}},
        {"centre of an arc, which has no solid record", [](Construction& k) {
             // The arc's centre is in its reals 1-3, the only place where it is given here.
             return k.objet(codeCentreCercle, {k.objet(codeArcAxe, {}, {1, 2, 3, 0, 0, 1, 2, 3, 2, 3, 1})});
         }, P3{1, 2, 3}},
        {"centre of a circle", [](Construction& k) { return k.objet(codeCentreCercle, {k.cercle({1, 2, 3}, ex, 2, ey)}); },
         P3{1, 2, 3}},
        {"barycentre with a negative weight", [](Construction& k) {
             // The weights are reals 4 and 5: (2 (1, 1, 0) - (0, 1, 2)) / (2 - 1) = (2, 1, -2). A
             // negative weight is fine as long as the sum isn't zero.
             return k.objet(codeBarycentre, {k.point({1, 1, 0}), k.point({0, 1, 2})}, {0, 0, 0, 2, -1}, {"2", "-1"});
         }, P3{2, 1, -2}},
        {"barycentre whose weights sum to 1e-11", [](Construction& k) {
             // The sum is compared with zero within a tolerance, since dividing by 1e-11 would
             // magnify any rounding error.
             return k.objet(codeBarycentre, {k.point(ex), k.point(ey)}, {0, 0, 0, 1e-11, 0}, {"0.00000000001", "0"});
         }, std::nullopt, raisonSommeCoefficientsNulle},
    });
}

TEST(Points, imagesParLesTransformations) {
    const auto rotation = [](double angle, P3 p) {
        return [=](Construction& k) {
            // The axis runs from (1, 0, 0) to (1, 0, 1), and the order of these points sets the
            // sense of rotation: a quarter turn takes (2, 0, 0) to (1, 1, 0).
            const auto n = k.objet(codeImageRotation, {k.point(p), k.point(ex), k.point({1, 0, 1})},
                                   {0, 0, 0, angle}, {essai::FormuleObjet(std::to_string(angle))});
            // Without this mark 90 would be read as radians, as in the case that uses pi/2.
            k.marque(n, marqueAngleDegres);
            return n;
        };
    };
    // The image of the space origin by the homothety that has the given centre and takes a to b.
    // Its ratio is signed: from centre 1, going from 2 to 3 gives 2 and sends 0 to -1, while going
    // from 2 to 0 gives -1 and sends 0 to 2.
    const auto homothetie = [](P3 centre, P3 a, P3 b) {
        return [=](Construction& k) {
            return k.objet(codeImageHomothetieTroisPoints, {k.point(o), k.point(centre), k.point(a), k.point(b)});
        };
    };
    verifie({
        {"rotation of 90 degrees about the line through (1,0,0) along z", rotation(90, {2, 0, 0}), P3{1, 1, 0}},
        {"rotation of 180 degrees", rotation(180, {2, 0, 0}), P3{0, 0, 0}},
        {"rotation of a point off the axis's foot", rotation(90, {2, 0, 5}), P3{1, 1, 5}},
        {"rotation in radians", [](Construction& k) {
             // The axis is the x axis, given as a line object. A quarter turn takes z to -y, so
             // (0, 0, 2) becomes (0, -2, 0).
             return k.objet(codeImageRotation, {k.point({0, 0, 2}), k.droite(o, ex), 0}, {0, 0, 0, std::acos(-1) / 2}, {"pi/2"});
         }, P3{0, -2, 0}},
        {"homothety taking A to B", homothetie(ex, {2, 0, 0}, {3, 0, 0}), P3{-1, 0, 0}},
        {"homothety with B on the other side of O", homothetie(ex, {2, 0, 0}, {0, 0, 0}), P3{2, 0, 0}},
        {"homothety with A = O", homothetie(ex, ex, {3, 0, 0}), std::nullopt, raisonRapportHomothetieIncalculable},
        {"homothety with B = O", homothetie(ex, {2, 0, 0}, ex), std::nullopt, raisonRapportHomothetieIncalculable},
        {"homothety with O, A, B not aligned", homothetie(ex, {2, 0, 0}, {2, 1, 0}), std::nullopt, raisonPointsNonAlignes},
        {"homothety of ratio -2", [](Construction& k) {
             return k.objet(codeImageHomothetie, {k.point({1, 1, 1}), k.point(o)}, {0, 0, 0, -2}, {"-2"});
         }, P3{-2, -2, -2}},
        {"homothety of ratio 0", [](Construction& k) {
             // A zero ratio would collapse every point onto the centre, and it is refused.
             return k.objet(codeImageHomothetie, {k.point({1, 1, 1}), k.point(o)}, {0, 0, 0, 0}, {"0"});
         }, std::nullopt, raisonRapportHomothetieNul},
        {"central symmetry", [](Construction& k) {
             return k.objet(codeImageSymetrieCentrale, {k.point({1, 2, 3}), k.point({1, 1, 1})});
         }, P3{1, 0, -1}},
        {"image by a transformation", [](Construction& k) {
             // The reals form three groups of four, each a constant followed by three
             // coefficients. Here the coefficients are the identity and the constants (1, 2, 3)
             // are the translation.
             const auto t = k.objet(codeTranslationVecteur, {}, {1, 1, 0, 0, 2, 0, 1, 0, 3, 0, 0, 1}, {"0"});
             return k.objet(codeImageTransformation, {k.point({1, 1, 1}), t});
         }, P3{2, 3, 4}},
        {"half-turn about a line", [](Construction& k) {
             return k.objet(codeImageSymetrieAxiale, {k.point({1, 2, 3}), k.point(o), k.point({0, 0, 4})});
         }, P3{-1, -2, 3}},
        {"translation taking A to B", [](Construction& k) {
             // The vector from A to B is (0, 1, 1), added to (1, 2, 3).
             return k.objet(codeImageTranslationDeuxPoints, {k.point({1, 2, 3}), k.point(ex), k.point({1, 1, 1})});
         }, P3{1, 3, 4}},
        {"orthogonal projection on a line", [](Construction& k) {
             return k.objet(codeProjeteOrthogonalDroite, {k.point({1, 2, 3}), k.droite({0, 5, 0}, ez), 0});
         }, P3{0, 5, 3}},
    });
}

TEST(Points, plansEtDroites) {
    verifie({
        {"reflection in the plane z = 0", [](Construction& k) {
             // The plane z = 0 is already present in a new figure. It is followed by two zeros,
             // since a plane takes three slots: one object or three points.
             return k.objet(codeImageSymetriePlan, {k.point({1, 2, 3}), objetPlanOxy, 0, 0});
         }, P3{1, 2, -3}},
        {"reflection in the plane of three points", [](Construction& k) {
             // The three points span z = 1, so the height 3 becomes 2 - 3 = -1.
             return k.objet(codeImageSymetriePlan, {k.point({1, 2, 3}), k.point({0, 0, 1}), k.point({1, 0, 1}), k.point({0, 1, 1})});
         }, P3{1, 2, -1}},
        {"reflection in the plane of three aligned points", [](Construction& k) {
             return k.objet(codeImageSymetriePlan, {k.point({1, 2, 3}), k.point(o), k.point(ex), k.point({2, 0, 0})});
         }, std::nullopt, raisonPlanNonValide},
        {"projection on a plane", [](Construction& k) {
             return k.objet(codeProjeteOrthogonalPlan, {k.point({1, 2, 3}), k.plan(1, 0, 0, -4), 0, 0});
         }, P3{4, 2, 3}},
        {"a line meets a plane", [](Construction& k) {
             // Two slots for the line, then three for the plane. The line x = y = z reaches z = 5
             // at (5, 5, 5).
             return k.objet(codeIntersectionDroitePlan, {k.point({1, 1, 1}), k.point({2, 2, 2}), k.plan(0, 0, 1, -5), 0, 0});
         }, P3{5, 5, 5}},
        {"a line parallel to the plane", [](Construction& k) {
             return k.objet(codeIntersectionDroitePlan, {k.droite({0, 0, 1}, ex), 0, objetPlanOxy, 0, 0});
         }, std::nullopt, raisonPlanDroiteNonSecants},
        {"projection along a line", [](Construction& k) {
             // The slots are the point, three for the plane and two for the line. Only the line's
             // direction (1, 0, 1) matters: going back 3 times from (1, 2, 3) reaches z = 0 at
             // (-2, 2, 0).
             return k.objet(codeProjeteParallele, {k.point({1, 2, 3}), objetPlanOxy, 0, 0, k.point(o), k.point({1, 0, 1})});
         }, P3{-2, 2, 0}},
        {"projection along a line parallel to the plane", [](Construction& k) {
             return k.objet(codeProjeteParallele, {k.point({1, 2, 3}), objetPlanOxy, 0, 0, k.point(o), k.point(ex)});
         }, std::nullopt, raisonDroiteParallelePlan},
    });
}

TEST(Points, pointsLibresSurLeursSupports) {
    verifie({
        {"on a circle at 90 degrees from its origin", [](Construction& k) {
             // Real 4 is an angle in radians, counted around the normal from the circle's origin
             // (3, 1, 1).
             return k.objet(codePointSurCercle, {k.cercle({1, 1, 1}, ez, 2, ex)}, {0, 0, 0, std::acos(-1) / 2, 0}, {"0"});
         }, P3{1, 3, 1}},
        {"on an arc at half its angle", [](Construction& k) {
             // On an arc real 4 is a fraction of the arc's angle, not an angle: half of pi takes
             // (2, 0, 0) to (0, 2, 0).
             const auto arc = k.objet(codeArcAxe, {}, {0, 0, 0, 0, 0, 1, 2, 2, 0, 0, std::acos(-1)});
             return k.objet(codePointSurArc, {arc}, {0, 0, 0, 0.5, 0}, {"0"});
         }, P3{0, 2, 0}},
        {"on a sphere at theta 0, phi 90: its highest point", [](Construction& k) {
             // Reals 4 and 5 are theta and phi in degrees, with no mark needed. Phi is the
             // elevation above the horizontal plane, so 90 gives z = 3 + 2 = 5.
             return k.objet(codePointLibreSphere, {k.sphere({1, 2, 3}, 2)}, {0, 0, 0, 0, 90, 0}, {"0"});
         }, P3{1, 2, 5}},
        {"on a sphere at theta 90, phi 0", [](Construction& k) {
             // Theta turns from the x direction towards y: 90 gives y = 2 + 2 = 4.
             return k.objet(codePointLibreSphere, {k.sphere({1, 2, 3}, 2)}, {0, 0, 0, 90, 0, 0}, {"0"});
         }, P3{1, 4, 3}},
        {"in the plane z = 0 by its coordinates", [](Construction& k) {
             return k.objet(codePointLibrePlan, {objetPlanOxy, 0, 0}, {0, 0, 0, 2, 3, 0}, {"0"});
         }, P3{2, 3, 0}},
        {"in the plane of three points", [](Construction& k) {
             // The first point is the origin and the other two give the vectors (2, 0, 0) and (0,
             // 0, 2), which are not normalised: half the first plus the whole second is (1, 0, 2).
             return k.objet(codePointCoordonneesPlan, {k.point(o), k.point({2, 0, 0}), k.point({0, 0, 2})}, {0, 0, 0, 0.5, 1}, {"0.5", "1"});
         }, P3{1, 0, 2}},
        {"by its coordinates in Rxyz", [](Construction& k) {
             return k.objet(codePointCoordonnees, {objetRxyz}, {0, 0, 0, 1, 2, 3}, {"1", "2", "3"});
         }, P3{1, 2, 3}},
        {"by its coordinates in a frame", [](Construction& k) {
             // (1 + 2, 1 - 3, 1 + 2) = (3, -2, 3), the vectors' lengths scaling each coordinate.
             return k.objet(codePointCoordonnees, {k.repere()}, {0, 0, 0, 1, -1, 0.5}, {"1", "-1", "0.5"});
         }, P3{3, -2, 3}},
        {"free, with integer coordinates in a frame", [](Construction& k) {
             return k.objet(codePointCoordonneesEntieres, {k.repere()}, {0, 0, 0, 1, 1, 1, 0}, {"0"});
         }, P3{3, 4, 5}},
        {"by the translation of a vector", [](Construction& k) {
             const auto a = k.point(ex), b = k.point({2, 2, 3});
             // The vector is a formula that refers to the points by their generated names, so they
             // must exist before the text is built. It evaluates to (2, 2, 3) - (1, 0, 0) = (1, 2,
             // 3).
             const std::string v = "vec(" + nomObjet(k.f, a) + "," + nomObjet(k.f, b) + ")";
             return k.objet(codeImageTranslationVecteur, {k.point({1, 1, 1})}, {}, {{v, "", typeVecteur}});
         }, P3{2, 3, 4}},
    });
}

TEST(Points, unBarycentreSansPoidsPourChaquePointNeToucheQuASesPropresReels) {
    Construction k;
    const auto r = k.objet(codeVariableReelleLibre, {}, {3, 0}, {"3"});
    const auto a = k.point(ex), b = k.point(ey), c = k.point(ez);
    // Three points, two weights: the third would be the next object's formula and first real.
    const auto g = k.objet(codeBarycentre, {a, b, c}, {0, 0, 0, 1, 1}, {"1", "1"});
    // Created right after the barycentre so that its formula and reals come next in storage. Its
    // formula is worth 6, which could not be mistaken for its first real 7 if it were written
    // there.
    const auto suivant = k.objet(codePointLibreEspace, {}, {7, 8, 9, 0}, {{"2*" + nomObjet(k.f, r)}});
    recalculeObjet(k.f, g);
    EXPECT_EQ(k.descripteur(g).objetInvalide, 1);
    EXPECT_EQ(k.descripteur(g).raisonInvalidite, raisonNonPrecisee);
    // Compared exactly: these reals must not have been written at all.
    EXPECT_EQ(k.coordonnees(suivant), (P3{7, 8, 9}));
}

TEST(Points, uneFormuleQuiNeSeCalculePasArreteLeCalcul) {
    Construction k;
    const auto a = k.objet(codeVariableReelleLibre, {}, {0, 0}, {"0"});
    // The formula divides by a variable that is 0. The stored ratio 7 is valid in itself, so using
    // it instead of stopping would make the point (7, 7, 7).
    const auto m = k.objet(codeImageHomothetie, {k.point({1, 1, 1}), k.point(o)}, {0, 0, 0, 7},
                           {{"1/" + nomObjet(k.f, a)}});
    // Recognisable coordinates set before the computation, so that the last check shows that a
    // failed formula leaves them alone.
    fixeCoordonnees(k.f, m, 4, 5, 6);
    recalculeObjet(k.f, m);
    EXPECT_EQ(k.descripteur(m).objetInvalide, 1);
    EXPECT_EQ(k.descripteur(m).raisonInvalidite, raisonCalculImpossible);
    EXPECT_EQ(k.coordonnees(m), (P3{4, 5, 6}));
}

TEST(Points, unPointLibreDeLEspacePrendSaDerniereValeurDeSaFormule) {
    Construction k;
    const auto a = k.objet(codeVariableReelleLibre, {}, {5, 0}, {"5"});
    // Real 4 starts at 0 and receives the formula's value 2 * 5 = 10, while the coordinates, which
    // belong to the free point, are kept.
    const auto m = k.objet(codePointLibreEspace, {}, {1, 2, 3, 0}, {{"2*" + nomObjet(k.f, a)}});
    recalculeObjet(k.f, m);
    ASSERT_EQ(k.descripteur(m).objetInvalide, 0);
    EXPECT_EQ(k.coordonnees(m), (P3{1, 2, 3}));
    EXPECT_DOUBLE_EQ(reelObjet4(k.f, m), 10);
}

TEST(Points, unCodeSansCalculLaissePointInvalideAvecSaRaison) {
    Construction k;
    const auto m = k.point({1, 2, 3});
    TdescripteurObjet& d = objetNumero(k.f, m);
    // The object was created as a free point, then its code is switched to one that has no
    // calculation in this family.
    d.codeConstruction = codePointLibrePolygone;
    // Set beforehand so that the check can tell a reason left in place from one written by the
    // calculation.
    d.raisonInvalidite = 499;
    // Called directly, not through the recomputation used by the other tests.
    calculePoint(k.f, m);
    EXPECT_EQ(d.objetInvalide, 1);
    EXPECT_EQ(d.raisonInvalidite, 499);
    EXPECT_EQ(k.coordonnees(m), (P3{1, 2, 3}));
}

TEST(Points, laFamilleCouvreChaqueCodeDePointSaufLePolygone) {
    // The registry is emptied first, so calculations registered earlier in the same process can't
    // hide a missing one.
    oublieCalculs();
    enregistreCalculsPoints();
    for (const TligneCatalogue& l : lignesCatalogue()) {
        if (l.categorie != categoriePoint) continue;
        // Two point codes must have no calculation. The comparison works both ways, so the test
        // also fails if one of them gains a calculation; a new point code in the catalogue needs a
        // calculation or an exception here.
        const bool attendu = l.code != codePointLibrePolygone && l.code != codePointDonne;
        EXPECT_EQ(calculConstruction(l.code) != nullptr, attendu) << "code " << int(l.code);
    }
}

}  // namespace
}  // namespace kr
