/*
 * Checks three linked things: cutting segments and testing points against the figure's bounds,
 * keeping the isolated plane's equation up to date, and marking drawings that lie in that plane.
 * The cutting tests compare results in integer units, while the plane tests read flags and
 * coefficients stored in the shared figure f. The order of calls matters throughout: the plane's
 * object numbers are set first, calculePlanIsole then derives the equation, and only after that
 * does pre-drawing or a restreint call set marks that agree with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "dessinsessai.h"
#include "solidesessai.h"
#include "space/solids/boite.h"
#include "space/solids/traces.h"

namespace kr {
namespace {

using essai::Solides;

// Magnitudes are compared, not signed values, and ties are settled by rank: y wins over both
// others, x wins over z. So (1, 1, 1) and even (0, 0, 0) give axis 2, while (2, 1, 2) gives 1. z
// is chosen only when strictly larger than the winner of x and y.
TEST(AxeDominant, leXNeGagneQueStrictementPlusGrandQueY) {
    struct Cas {
        double x, y, z;
        int axe;
    };
    for (const Cas& c : {Cas{2, 1, 2, 1}, Cas{-3, 1, 1, 1}, Cas{1, 1, 1, 2}, Cas{1, -1, 0, 2}, Cas{0, 0, 0, 2},
                         Cas{1, 1, 2, 3}, Cas{0, 1, -2, 3}, Cas{0, 2, -2, 2}})
        EXPECT_EQ(axeDominant(c.x, c.y, c.z), c.axe) << c.x << ", " << c.y << ", " << c.z;
}

// One segment with real ends a and b, and the integer ends expected once it is cut. For a segment
// outside the box the last two fields are unused.
struct CasDecoupe {
    const char* nom;
    Tpoint3 a, b;
    bool horsBoite;
    TpointEntier premiere, seconde;  // when kept
};

// Lets a failed expectation print the case's name.
std::ostream& operator<<(std::ostream& o, const CasDecoupe& c) { return o << c.nom; }

// The default figure: bounds -50..50, 10240 integer units to the unit.
TEST_F(Solides, segmentsCoupesALaBoite) {
    // The integers in the table rest on these two values: a cut at the bound gives 50 * 10240 =
    // 512000.
    ASSERT_EQ(f.borneMax, 50);
    ASSERT_EQ(f.echelleEntiere, 10240);
    // A cut may exchange the ends: (10, 0, 0) to (-60, 0, 0) comes back starting at x = -50, while
    // a segment wholly inside keeps its order. In the slanted case x reaches 50 after a tenth of
    // the way, where z is -60 + 0.1 * 100 = -50, so both bounds are met at one point.
    const CasDecoupe cas[] = {
        {"inside, ends in their order", {1, 2, 3}, {-1, -2, -3}, false, {10240, 20480, 30720}, {-10240, -20480, -30720}},
        {"cut below x", {-60, 0, 0}, {10, 0, 0}, false, {-512000, 0, 0}, {102400, 0, 0}},
        {"cut below x, ends exchanged", {10, 0, 0}, {-60, 0, 0}, false, {-512000, 0, 0}, {102400, 0, 0}},
        {"cut at both ends on y", {0, 70, 1}, {0, -70, 1}, false, {0, -512000, 10240}, {0, 512000, 10240}},
        {"slanted across x and z", {60, 0, -60}, {-40, 0, 40}, false, {512000, 0, -512000}, {-409600, 0, 409600}},
        {"both x at the upper bound", {50, -60, 0}, {50, 10, 0}, false, {512000, -512000, 0}, {512000, 102400, 0}},
        {"both x at the lower bound", {-50, 0, 60}, {-50, 0, 0}, false, {-512000, 0, 0}, {-512000, 0, 512000}},
        {"from the upper bound outwards", {50, 0, 0}, {60, 0, 0}, true, {}, {}},
        {"parallel to a face beyond it", {-10, 60, 0}, {10, 60, 0}, true, {}, {}},
        {"below the box on z", {0, 0, -70}, {0, 0, -50.5}, true, {}, {}},
        {"passing by a corner", {45, 60, 0}, {60, 45, 0}, true, {}, {}},
        {"an end at infinity", {0, 0, 0}, {std::numeric_limits<double>::infinity(), 0, 0}, true, {}, {}},
        {"an undefined end", {std::numeric_limits<double>::quiet_NaN(), 0, 0}, {0, 0, 0}, true, {}, {}},
        {"ends beyond any difference", {-1e308, 0, 0}, {1e308, 0, 0}, true, {}, {}},
    };
    for (const CasDecoupe& c : cas) {
        // Recognisable values, so that a write to p or q for a rejected segment shows up.
        TpointEntier p{7, 7, 7}, q{8, 8, 8};
        // Starts as the opposite of the expected answer, so the call must set it in both
        // directions.
        bool hors = !c.horsBoite;
        decoupeSegmentDansLaBoite(f, 0, p, hors, q, c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]);
        EXPECT_EQ(hors, c.horsBoite) << c;
        // A rejected segment leaves both output points as the caller had them.
        if (c.horsBoite) {
            EXPECT_EQ(p, (TpointEntier{7, 7, 7})) << c;
            EXPECT_EQ(q, (TpointEntier{8, 8, 8})) << c;
            continue;
        }
        EXPECT_EQ(p, c.premiere) << c;
        EXPECT_EQ(q, c.seconde) << c;
    }
}

// The second argument of decoupeSegmentDansLaBoite is the number of a limiting object; 0, as in
// the table above, means the box alone.
TEST_F(Solides, segmentsCoupesAuSolideLimitant) {
    const int c = cube();
    ASSERT_TRUE(valide(c)) << raison(c);
    TpointEntier p{}, q{};
    bool hors = true;
    // Out of the box and through the cube: cut by both.
    decoupeSegmentDansLaBoite(f, c, p, hors, q, -80, 0.5, 0.5, 2, 0.5, 0.5);
    ASSERT_FALSE(hors);
    // The box first brings x = -80 to -50, then the unit cube narrows the segment to x from 0 to
    // 1; 0.5 becomes 5120.
    EXPECT_EQ(p, (TpointEntier{0, 5120, 5120}));
    EXPECT_EQ(q, (TpointEntier{10240, 5120, 5120}));
    // Inside the box, beside the cube.
    decoupeSegmentDansLaBoite(f, c, p, hors, q, 2, 2, 0, 3, 3, 0);
    EXPECT_TRUE(hors);
    // An invalid limiting object limits nothing.
    objetNumero(f, c).objetInvalide = 1;
    decoupeSegmentDansLaBoite(f, c, p, hors, q, 2, 2, 0, 3, 3, 0);
    // The preceding call left hors true, so this also shows that it is cleared when a segment is
    // kept.
    ASSERT_FALSE(hors);
    EXPECT_EQ(q, (TpointEntier{30720, 30720, 0}));
}

// The bounds themselves count as inside. A NaN must come out as outside, although comparing it
// with either bound is false; a test written as "reject if beyond a bound" would let it through.
TEST_F(Solides, pointDansLaBoiteBornesComprises) {
    EXPECT_TRUE(pointDansLaBoite(f, 50, -50, 0));
    EXPECT_FALSE(pointDansLaBoite(f, 0, 50.001, 0));
    EXPECT_FALSE(pointDansLaBoite(f, 0, 0, -50.001));
    EXPECT_FALSE(pointDansLaBoite(f, std::numeric_limits<double>::quiet_NaN(), 0, 0));
}

// A plane isolated through three points, its equation first computed.
class PlanIsole : public Solides {
protected:
    std::uint8_t A{}, B{}, C{};
    // All three points have z = 1, so each test starts from a defined plane whose equation is
    // already stored.
    void SetUp() override {
        Solides::SetUp();
        A = point("A", 0, 0, 1);
        B = point("B", 1, 0, 1);
        C = point("C", 0, 1, 1);
        isole(A, B, C);
        calculePlanIsole(f);
    }
    // Only names the objects and turns the mode on; the equation stays as it was until
    // calculePlanIsole runs. A plane object goes in a, with b and c at 0.
    void isole(int a, int b, int c) {
        f.planIsole = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)};
        f.planIsoleActif = 1;
    }
    // Overwrites the point's three consecutive reals directly. Nothing that depends on the point
    // is recalculated here.
    void place(int n, double x, double y, double z) {
        reelNumero(f, objetNumero(f, n).premierReel) = x;
        reelNumero(f, objetNumero(f, n).premierReel + 1) = y;
        reelNumero(f, objetNumero(f, n).premierReel + 2) = z;
    }
};

TEST_F(PlanIsole, lePlanDonneDansUnAutreOrdreNEstPasModifie) {
    const auto e = f.equationPlanIsole;
    EXPECT_EQ(f.planIsoleIndefini, 0);
    // The normal has unit length but its sense is left open, hence the absolute value; for z = 1
    // the constant term is then the opposite of the z coefficient.
    EXPECT_NEAR(std::fabs(e[2]), 1, 1e-12);
    EXPECT_NEAR(e[3], -e[2], 1e-12);
    EXPECT_EQ(f.constantePlanIsoleEntiere, e[3] * 10240);
    // Exchanging two points would reverse a normal taken from their cross product. The plane is
    // the same, so the stored equation and the unmodified state must hold.
    isole(A, C, B);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 0);
    EXPECT_EQ(f.equationPlanIsole, e);
    // Moved, it keeps the orientation it had.
    place(B, 1, 0, 1.5);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 1);
    EXPECT_EQ(f.equationPlanIsole[2] > 0, e[2] > 0);
    EXPECT_EQ(f.constantePlanIsoleEntiere, f.equationPlanIsole[3] * 10240);
    // The flag describes the latest call only: with nothing moved since, it returns to 0.
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 0);
}

// Losing the plane counts as one modification, and the last valid equation is kept rather than
// cleared. A further call in the same undefined state reports nothing new.
TEST_F(PlanIsole, unPlanIndefiniGardeSonEquation) {
    const auto e = f.equationPlanIsole;
    objetNumero(f, C).objetInvalide = 1;
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 1);
    EXPECT_EQ(f.planIsoleIndefini, 1);
    EXPECT_EQ(f.equationPlanIsole, e);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 0);

    // Defined again, aligned, then defined again: each change of state is one change.
    objetNumero(f, C).objetInvalide = 0;
    place(C, 0, 1, 3);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 1);
    EXPECT_EQ(f.planIsoleIndefini, 0);
    EXPECT_NE(f.equationPlanIsole, e);
    // A, B and C now all lie on the line y = 0, z = 1, which fixes no plane.
    place(C, 2, 0, 1);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleIndefini, 1);
    EXPECT_EQ(f.planIsoleModifie, 1);

    // Out of the mode the plane is not looked at.
    f.planIsoleActif = 0;
    // Set by hand so that the 0 read below can only come from the call. C again makes a valid
    // plane, yet the undefined state stays, since the points are not examined.
    f.planIsoleModifie = 1;
    place(C, 0, 1, 1);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 0);
    EXPECT_EQ(f.planIsoleIndefini, 1);
}

// A single plane object supplies the equation itself, here z = 0.
TEST_F(PlanIsole, unObjetPlan) {
    isole(objetPlanOxy, 0, 0);
    calculePlanIsole(f);
    EXPECT_EQ(f.planIsoleModifie, 1);
    EXPECT_EQ(f.equationPlanIsole, (std::array<double, 4>{0, 0, 1, 0}));
    EXPECT_EQ(f.constantePlanIsoleEntiere, 0);
}

// The plane oxy isolated, so that every pre-drawing is marked as it is made.
class DansLePlan : public essai::Dessins {
protected:
    // The plane is declared undefined and then calculated, so its equation is in place before a
    // test pre-draws its first object.
    void SetUp() override {
        Dessins::SetUp();
        f.planIsole = {objetPlanOxy, 0, 0};
        f.planIsoleActif = 1;
        f.planIsoleIndefini = 1;
        calculePlanIsole(f);
    }
    // Pre-draws the object afresh, so the answer follows the plane as last calculated.
    bool dans(int n) {
        const TpreDessin* p = dessin(n);
        if (!p) throw std::logic_error("no pre-drawing of object " + std::to_string(n));
        return p->dansPlanIsole != 0;
    }
};

// The tolerance is strict on both sides: 9 integer units off the plane is in, 10 is out.
TEST_F(DansLePlan, aDixUnitesEntieresPres) {
    struct Cas {
        double zEntier;
        bool dans;
    };
    for (const Cas& c : {Cas{0, true}, Cas{9, true}, Cas{-9, true}, Cas{10, false}, Cas{-10, false}}) {
        const auto P = point("", 0.5, -2, c.zEntier / 10240);
        EXPECT_EQ(dans(P), c.dans) << c.zEntier;
    }
}

// A circle needs both its centre and its direction in the plane, and a sphere cut by the plane is
// still not in it. The last segment ends at z = 0.01, about 102 integer units away, well past the
// tolerance.
TEST_F(DansLePlan, cerclesSegmentsEtSpheres) {
    EXPECT_TRUE(dans(cercle({1, 1, 0}, {0, 0, 1}, 2, {1, 0, 0})));
    EXPECT_FALSE(dans(cercle({0, 0, 0}, {1, 0, 0}, 2, {0, 1, 0})));
    EXPECT_FALSE(dans(cercle({0, 0, 1}, {0, 0, 1}, 2, {1, 0, 0})));
    EXPECT_FALSE(dans(sphere({0, 0, 0}, 2)));
    EXPECT_TRUE(dans(segment({0, 0, 0}, {1, 2, 0})));
    EXPECT_FALSE(dans(segment({0, 0, 0}, {1, 2, 0.01})));
}

TEST_F(DansLePlan, aretesEtFacesDUnPolyedre) {
    const int c = cube();
    ASSERT_TRUE(valide(c)) << raison(c);
    // Face marks are carried by the hatching records, so the cube needs a hatched style before it
    // is pre-drawn.
    appliqueStyle(objetNumero(f, c).style, commandeStyleHorizontal);
    const auto& p = dessinComme<TpreDessinPolyedre>(c);
    // The whole is marked as soon as a part lies in the plane: here 4 edges and one face are
    // enough.
    EXPECT_EQ(p.dansPlanIsole, 1);
    int aretes = 0;
    for (int i = 0; i < p.nombreAretes; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool auSol = p.premieres[k][2] == 0 && p.secondes[k][2] == 0;
        EXPECT_EQ(p.areteDansPlanIsole[k], auSol ? 1 : 0) << i;
        aretes += p.areteDansPlanIsole[k];
    }
    EXPECT_EQ(aretes, 4);
    int faces = 0;
    for (int k = 0; k < p.nombreFaces; ++k)
        if (const THachures* h = p.faces[static_cast<std::size_t>(k)]) faces += h->dansPlanIsole;
    EXPECT_EQ(faces, 1);

    // Lifted off the plane, nothing of it lies there.
    f.planIsole = {point("", 0, 0, -1), point("", 1, 0, -1), point("", 0, 1, -1)};
    // It is the plane that moves, to z = -1; the cube keeps its place and is pre-drawn again by
    // dans.
    calculePlanIsole(f);
    EXPECT_FALSE(dans(c));
}

TEST_F(DansLePlan, basesDesSolidesDeRevolution) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), L = point("L", 0, 0, 0.5);
    const int posee = objet(codeCylindre, "c1", {O, K}, {1}, {"1"});
    const int levee = objet(codeCylindre, "c2", {L, K}, {1}, {"1"});
    ASSERT_TRUE(valide(posee) && valide(levee));
    const auto& r = dessinComme<TpreDessinRevolution>(posee);
    EXPECT_EQ(r.dansPlanIsole, 1);
    // The sum accepts either base as the one at z = 0, without fixing which is stored first.
    EXPECT_EQ(r.premiereBaseDansPlanIsole + r.secondeBaseDansPlanIsole, 1);
    const auto& s = dessinComme<TpreDessinRevolution>(levee);
    EXPECT_EQ(s.dansPlanIsole, 0);
    EXPECT_EQ(s.premiereBaseDansPlanIsole + s.secondeBaseDansPlanIsole, 0);
}

TEST_F(DansLePlan, unPlanIndefiniNeContientRien) {
    const auto A = point("A", 0, 0, 0), B = point("B", 1, 0, 0), C = point("C", 0, 1, 0);
    f.planIsole = {A, B, C};
    calculePlanIsole(f);
    const auto P = point("P", 3, 3, 0);
    ASSERT_TRUE(dans(P));
    objetNumero(f, C).objetInvalide = 1;
    calculePlanIsole(f);
    // Marks again what is already pre-drawn, without pre-drawing it; an undefined plane clears the
    // mark.
    restreintDessinsAuPlanIsole(f);
    EXPECT_EQ(preDessinObjet(f, P)->dansPlanIsole, 0);
    // Out of the mode the marks are left as they are.
    objetNumero(f, C).objetInvalide = 0;
    f.planIsoleIndefini = 0;
    f.planIsoleActif = 0;
    // P still lies in z = 0 and the plane is flagged as defined, so a call that did any marking
    // here would put the mark back to 1.
    restreintDessinsAuPlanIsole(f);
    EXPECT_EQ(preDessinObjet(f, P)->dansPlanIsole, 0);
}

// Kept positions carry their own marks: a point's position holds it directly, a curve's or
// polyhedron's in its copy.
TEST_F(DansLePlan, lesPositionsGardeesSontMarquees) {
    f.modeTrace = 1;
    const auto P = point("P", 0, 0, 0);
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
    const int k = cube();
    for (int n : {static_cast<int>(P), static_cast<int>(c), k}) {
        objetNumero(f, n).style.motStyle |= styleTrace;
        preDessineObjet(f, n);
    }
    // Two positions each, the isolated plane moving in between: the marks follow the plane.
    for (int n : {static_cast<int>(P), static_cast<int>(c), k}) preDessineObjet(f, n);
    f.planIsole = {point("", 0, 0, 1), point("", 1, 0, 1), point("", 0, 1, 1)};
    calculePlanIsole(f);
    // This third pre-drawing still has every object where it was created; only the plane has
    // moved.
    for (int n : {static_cast<int>(P), static_cast<int>(c), k}) preDessineObjet(f, n);

    // Back to oxy: only the first positions lie in it.
    f.planIsole = {objetPlanOxy, 0, 0};
    calculePlanIsole(f);
    place(P, {0, 0, 1});
    // P has just moved to z = 1 but is not pre-drawn again, so its two kept positions are still
    // those at z = 0, and both get marked.
    restreintDessinsAuPlanIsole(f);
    const auto& points = commeTrace<TtracePoint>(*traceObjet(f, P));
    ASSERT_EQ(points.nombre, 2);
    EXPECT_EQ(positionTrace(points, 1).dansPlanIsole, 1);
    EXPECT_EQ(positionTrace(points, 2).dansPlanIsole, 1);
    const auto& cercles = commeTrace<TtraceCourbe>(*traceObjet(f, c));
    EXPECT_EQ(positionTrace(cercles, 1).copie->dansPlanIsole, 1);
    EXPECT_EQ(positionTrace(cercles, 2).copie->dansPlanIsole, 1);
    const auto& cubes = commeTrace<TtracePolyedre>(*traceObjet(f, k));
    // A polyhedron's kept copy is read as edges only, each with its own mark.
    const auto& aretes = commePreDessin<TpreDessinAretes>(*positionTrace(cubes, 1).copie);
    EXPECT_EQ(aretes.dansPlanIsole, 1);
    int auSol = 0;
    for (int i = 0; i < aretes.nombreAretes; ++i) auSol += aretes.areteDansPlanIsole[static_cast<std::size_t>(i)];
    EXPECT_EQ(auSol, 4);

    // In the plane z = 1 the point's positions are out, the cube's top edges in.
    f.planIsole = {point("", 0, 0, 1), point("", 1, 0, 1), point("", 0, 1, 1)};
    calculePlanIsole(f);
    // Updates the kept copies in place, so the references taken above show the new marks.
    restreintTracesAuPlanIsole(f);
    EXPECT_EQ(positionTrace(points, 1).dansPlanIsole, 0);
    EXPECT_EQ(positionTrace(cercles, 1).copie->dansPlanIsole, 0);
    EXPECT_EQ(aretes.dansPlanIsole, 1);
}

}  // namespace
}  // namespace kr
