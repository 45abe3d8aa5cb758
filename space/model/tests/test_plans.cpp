// Planes computed by their construction codes: reals 1-4 hold (a, b, c, d) with a unit normal.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "space/model/relations.h"
#include "valeursessai.h"

using namespace kr;
using essai::proches;
using essai::vecteurFormule;

namespace {

// Adds to the shared fixture a geometric check and a shortcut for points. The planes are judged
// through their reals, so a test can pin the sign of the normal or leave it free.
class Plans : public essai::Valeurs {
protected:
    // The plane's normal is unit and the point lies on it.
    ::testing::AssertionResult passePar(int plan, const Tvecteur3& p) const {
        const Tvecteur3 n = r3(plan, 1);
        // With a unit normal, a x + b y + c z + d is the signed distance from the point to the
        // plane. That reading fails for any other length, so both conditions are tested together.
        const double ecart = scalaire(n, p) + r(plan, 4);
        if (std::fabs(norme(n) - 1) < 1e-12 && std::fabs(ecart) < 1e-12) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "normal of length " << norme(n) << ", point off by " << ecart;
    }
    // Several points of one test share the name "P"; constructions refer to them by the returned
    // number, in the 8-bit form that antecedent lists take.
    std::uint8_t p(double x, double y, double z) { return point("P", x, y, z); }
};

TEST_F(Plans, PlanesThroughPointsAndLines) {
    // Through three points, and through a point parallel to that plane.
    const int trois = objet(codePlanNomme, "p", {p(1, 0, 0), p(0, 1, 0), p(0, 0, 1)}, {0, 0, 0, 0});
    // The plane is x + y + z = 1. These checks hold for either orientation of its normal.
    EXPECT_TRUE(passePar(trois, {1, 0, 0}) && passePar(trois, {0, 1, 0}) && passePar(trois, {0, 0, 1}));
    // Three points on the x axis leave the normal undetermined.
    EXPECT_EQ(raison(objet(codePlanNomme, "p", {p(1, 0, 0), p(2, 0, 0), p(3, 0, 0)}, {0, 0, 0, 0})),
              raisonPlanNonValide);
    // After the point come three slots for the plane: either one plane object followed by two
    // zeros, or three points as in the failing case below.
    const int parallele = objet(codePlanParallele, "q", {p(0, 0, 3), static_cast<std::uint8_t>(trois), 0, 0}, {0, 0, 0, 0});
    EXPECT_TRUE(proches(r3(parallele, 1), r3(trois, 1)));
    EXPECT_TRUE(passePar(parallele, {0, 0, 3}));
    EXPECT_EQ(raison(objet(codePlanParallele, "q", {p(0, 0, 3), p(1, 1, 1), p(2, 2, 2), p(3, 3, 3)}, {0, 0, 0, 0})),
              raisonPlanNonValide);

    // The perpendicular bisector of a segment, and of two equal points.
    const int mediateur = objet(codePlanMediateur, "m", {p(0, 0, 0), p(2, 0, 0)}, {0, 0, 0, 0});
    // The normal runs from the first point to the second, and the plane goes through the midpoint
    // (1, 0, 0), hence d = -1.
    EXPECT_TRUE(proches(r3(mediateur, 1), {1, 0, 0}));
    EXPECT_DOUBLE_EQ(r(mediateur, 4), -1);
    EXPECT_EQ(raison(objet(codePlanMediateur, "m", {p(1, 1, 1), p(1, 1, 1)}, {0, 0, 0, 0})), raisonPointsConfondus);

    // Through a point perpendicular to a line; through a point and a line.
    const int d = droite("d", {0, 0, 0}, {0, 3, 4});
    const auto dd = static_cast<std::uint8_t>(d);
    // A line takes two slots: a line object and 0, or two points. The direction (0, 3, 4) has
    // length 5, so the unit normal is (0, 0.6, 0.8).
    const int perpendiculaire = objet(codePlanPerpendiculaireDroite, "n", {p(1, 1, 1), dd, 0}, {0, 0, 0, 0});
    EXPECT_TRUE(proches(r3(perpendiculaire, 1), {0, 0.6, 0.8}));
    EXPECT_TRUE(passePar(perpendiculaire, {1, 1, 1}));
    const int pointDroite = objet(codePlanPointDroite, "pd", {p(1, 0, 0), dd, 0}, {0, 0, 0, 0});
    EXPECT_TRUE(passePar(pointDroite, {1, 0, 0}) && passePar(pointDroite, {0, 3, 4}) && passePar(pointDroite, {0, 0, 0}));
    // (0, 6, 8) is twice (0, 3, 4), so it lies on d and infinitely many planes would fit.
    EXPECT_EQ(raison(objet(codePlanPointDroite, "pd", {p(0, 6, 8), dd, 0}, {0, 0, 0, 0})), raisonPointSurDroite);
    const auto a = p(5, 5, 5);
    // The same point in both slots gives a line without direction, which is reported as a fault of
    // the line.
    EXPECT_EQ(raison(objet(codePlanPointDroite, "pd", {p(0, 6, 8), a, a}, {0, 0, 0, 0})), raisonDroitePointsConfondus);
    EXPECT_EQ(raison(objet(codePlanPerpendiculaireDroite, "n", {p(0, 6, 8), a, a}, {0, 0, 0, 0})),
              raisonDroitePointsConfondus);

    // Through a point parallel to two lines, which must not be parallel.
    const auto x = static_cast<std::uint8_t>(droite("x", {0, 0, 0}, {1, 0, 0}));
    const auto y = static_cast<std::uint8_t>(droite("y", {5, 5, 5}, {0, 2, 0}));
    // Only the directions count, as the lines need not meet: (1, 0, 0) x (0, 2, 0) = (0, 0, 2),
    // normalised to (0, 0, 1), and passing through z = 7 gives d = -7.
    const int deuxDroites = objet(codePlanParalleleDroites, "pp", {p(0, 0, 7), x, 0, y, 0}, {0, 0, 0, 0});
    EXPECT_TRUE(proches(r3(deuxDroites, 1), {0, 0, 1}));
    EXPECT_DOUBLE_EQ(r(deuxDroites, 4), -7);
    const auto x2 = static_cast<std::uint8_t>(droite("x2", {0, 1, 0}, {-2, 0, 0}));
    // The directions (1, 0, 0) and (-2, 0, 0) are opposed and of different lengths, yet still
    // parallel.
    EXPECT_EQ(raison(objet(codePlanParalleleDroites, "pp", {p(0, 0, 7), x, 0, x2, 0}, {0, 0, 0, 0})),
              raisonDroitesParalleles);
}

TEST_F(Plans, ThePlaneOfTwoLines) {
    // Each line is a point and a direction that need not be unit; a reason of 0 means that the
    // plane must be valid.
    struct Cas {
        Tvecteur3 p1, u1, p2, u2;
        std::uint16_t raison;
    };
    // For the parallel pair u1 x u2 is zero, so the normal has to come from u1 and the gap between
    // the lines: (1, 1, 0) x (0, 1, 0) = (0, 0, 1), the plane z = 1.
    const Cas cas[] = {
        // Secant, then parallel and distinct: their common plane.
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 0},
        {{0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {-2, -2, 0}, 0},
        // The same line twice, then two skew lines.
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-1, 0, 0}, raisonDroitesConfondues},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, raisonDroitesNonCoplanaires},
        // Nearly coplanar lines within 1e-8 are coplanar.
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 5e-9}, {0, 1, 0}, 0},
    };
    for (const Cas& c : cas) {
        const auto d1 = static_cast<std::uint8_t>(droite("d1", c.p1, c.u1));
        const auto d2 = static_cast<std::uint8_t>(droite("d2", c.p2, c.u2));
        const int plan = objet(codePlanDeuxDroites, "p", {d1, 0, d2, 0}, {0, 0, 0, 0});
        EXPECT_EQ(raison(plan), c.raison) << c.p2.z;
        if (c.raison) continue;
        EXPECT_TRUE(passePar(plan, c.p1));
        EXPECT_TRUE(passePar(plan, c.p1 + c.u1));
        // The second line gets a wider tolerance than the first, because in the last case it runs
        // 5e-9 away from a plane that holds the first line exactly. Two of its points suffice to
        // place it.
        EXPECT_NEAR(scalaire(r3(plan, 1), c.p2 + c.u2) + r(plan, 4), 0, 1e-8);
        EXPECT_NEAR(scalaire(r3(plan, 1), c.p2) + r(plan, 4), 0, 1e-8);
    }
    const auto a = p(1, 1, 1);
    const auto d = static_cast<std::uint8_t>(droite("d", {0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(raison(objet(codePlanDeuxDroites, "p", {a, a, d, 0}, {0, 0, 0, 0})), raisonDroitePointsConfondus);
}

TEST_F(Plans, APlaneWithAFrame) {
    const int o = p(1, 2, 3);
    objet(codeVecteurCoordonnees, "u", {objetRxyz}, {0, 0, 0, 2, 0, 0}, {{"0", "", typeReel}, "0", "0"});
    objet(codeVecteurCoordonnees, "v", {objetRxyz}, {0, 0, 0, 1, 1, 0}, {{"0", "", typeReel}, "0", "0"});
    // The vectors are given by formulas that name u and v, so both must exist before the plane.
    // The reals start empty and are filled by the computation.
    const int plan = objet(codePlanMuniRepere, "P", {static_cast<std::uint8_t>(o)}, {},
                           {vecteurFormule("vec(u)"), vecteurFormule("vec(v)")});
    EXPECT_TRUE(valide(plan));
    // u x v = (0, 0, 2) gives the normal (0, 0, 1), and the origin's height 3 gives d = -3.
    EXPECT_TRUE(proches(r3(plan, 1), {0, 0, 1}));
    EXPECT_DOUBLE_EQ(r(plan, 4), -3);
    // Reals 5-7 and 8-10 keep the two vectors as given, neither normalised nor made orthogonal;
    // reals 11-13 hold the origin.
    EXPECT_TRUE(proches(r3(plan, 5), {2, 0, 0}));
    EXPECT_TRUE(proches(r3(plan, 8), {1, 1, 0}));
    EXPECT_TRUE(proches(r3(plan, 11), {1, 2, 3}));
    const int plat = objet(codePlanMuniRepere, "P", {static_cast<std::uint8_t>(o)}, {},
                           {vecteurFormule("vec(u)"), vecteurFormule("-3*vec(u)")});
    EXPECT_EQ(raison(plat), raisonVecteursRepereColineaires);
}

TEST_F(Plans, APlaneByItsEquation) {
    // The four values of the equation's form at (1, 0, 0), (0, 1, 0), (0, 0, 1) and (0, 0, 0).
    const auto equation = [&](std::uint8_t repere, std::array<double, 4> e) {
        return objet(codePlanEquation, "p", {repere}, {0, 0, 0, 0, e[0], e[1], e[2], e[3]},
                     {"0", "0", "0", "0", "0"});
    };
    // Subtracting the value at the origin gives the coefficients: -2 - (-4) = 2 for X and 0 for Y
    // and Z. So 2X - 4 = 0, which normalises to x - 2 = 0.
    const int x2 = equation(objetRxyz, {-2, -4, -4, -4});
    EXPECT_TRUE(proches(r3(x2, 1), {1, 0, 0}));
    EXPECT_DOUBLE_EQ(r(x2, 4), -2);
    // Equal values mean that all three coefficients are zero, so there is no normal.
    EXPECT_EQ(raison(equation(objetRxyz, {3, 3, 3, 3})), raisonCoefficientsNuls);

    // As the reader leaves X+2Y-Z=3.
    auto d = essai::demandeObjet(f, codePlanEquation, "q", {objetRxyz});
    d->texteArguments.affecte("X+2Y-Z=3");
    // The analysis must succeed before the request is installed, and the object is computed only
    // once it has a number.
    analyseRelation(f, *d);
    ASSERT_EQ(d->erreur, 0);
    const int q = essai::installeDemandeObjet(f, *d);
    ASSERT_NE(q, 0);
    recalculeObjet(f, q);
    const double s = std::sqrt(6.0);
    // The form X + 2Y - Z - 3 has a normal of length sqrt(1 + 4 + 1), which divides all four
    // coefficients.
    EXPECT_TRUE(proches(r3(q, 1), {1 / s, 2 / s, -1 / s}));
    EXPECT_DOUBLE_EQ(r(q, 4), -3 / s);

    // In the frame of origin (1, 0, 0) and vectors (2, 0, 0), (1, 1, 0), (0, 0, 1), the point of
    // coordinates (X, Y, Z) is (1 + 2X + Y, Y, Z): X = 1 is the plane x - y = 3.
    const int o = p(1, 0, 0);
    const int repere = objet(codeRepere, "R", {static_cast<std::uint8_t>(o)}, {},
                             {vecteurFormule("2*vec(i)"), vecteurFormule("vec(j)+vec(i)"), vecteurFormule("vec(k)")});
    ASSERT_TRUE(valide(repere));
    // The form is X - 1, written in the coordinates of the frame R and not in those of space.
    const int x1 = equation(static_cast<std::uint8_t>(repere), {0, -1, -1, -1});
    EXPECT_TRUE(valide(x1));
    // The absolute value leaves the orientation free: the normal may be (1, -1, 0) / sqrt(2) or
    // its opposite.
    EXPECT_NEAR(std::fabs(r(x1, 1)), std::sqrt(0.5), 1e-12);
    EXPECT_TRUE(passePar(x1, {3, 0, 0}) && passePar(x1, {4, 1, 7}) && passePar(x1, {2, -1, -5}));
}

}  // namespace
