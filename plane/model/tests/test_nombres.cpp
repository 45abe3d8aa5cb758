// Transformations, free and computed numbers, vectors, units, frames, sequences, displays and the
// command objects that hold values, computed by their construction codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "constructionscas.h"
#include "plane/model/formules.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::FormuleObjet;
using namespace vr::test::cas;

namespace {

// Rows that end with this mark give their angle in degrees. Without it the angle is in radians, as
// in the rotation by "pi", whose expected matrix is minus the identity.
constexpr std::uint16_t degres = marqueDegres;
const FormuleObjet vecteurI{"vec(i)", "", typeVecteur}, vecteurJ{"vec(j)", "", typeVecteur};
const FormuleObjet reel1{"1", "", typeReel};
// The six reals of a transformation are the two rows of its matrix, each row closed by its
// translation: x' = r1 x + r2 y + r3 and y' = r4 x + r5 y + r6. {1, 0, 2, 0, 1, 3} thus sends (x,
// y) to (x + 2, y + 3).
const std::vector<double> identite{1, 0, 0, 0, 1, 0};
// The central symmetry starts from this linear part, and its computation is expected to fill in
// the translation, twice the centre: centre (1, 2) gives 2 and 4 in the third and sixth reals.
const std::vector<double> symetrie{-1, 0, 0, 0, -1, 0};

TEST(Nombres, Transformations) {
    // A row gives the antecedents, the reals before the computation, the formulas, then the
    // expected reals or the reason of invalidity, and the marks. The composition applies its first
    // antecedent first: (x, y) goes to (x + 1, y), then to (-y, x + 1), hence {0, -1, 0, 1, 0, 1}.
    // The three-point rotation takes its centre, then the vertex of the angle, then one point on
    // each side; with centre (5, 5) and a right angle, x' = 10 - y and y' = x.
    const Construction cas[] = {
        {"translation by a vector", 38, {}, identite, {{"2vec(i)+3vec(j)", "", typeVecteur}}, {1, 0, 2, 0, 1, 3}},
        {"translation by two points", 104, {P(1, 1), P(3, 4)}, identite, {}, {1, 0, 2, 0, 1, 3}},
        {"reflection", 39, {P(0, 0), P(1, 1)}, {}, {}, {0, 1, 0, 1, 0, 0}},
        {"reflection in no line", 39, {P(1, 1), P(1, 1)}, {}, {}, {}, raisonDroitePointsConfondus},
        {"central symmetry", 40, {P(1, 2)}, symetrie, {}, {-1, 0, 2, 0, -1, 4}},
        {"homothety", 41, {P(1, 1)}, {2}, {"2"}, {2, 0, -1, 0, 2, -1}},
        // 5e-7 refused although a point's image by the same ratio is not.
        {"homothety of ratio 5e-7", 41, {P(1, 1)}, {5e-7}, {"0.0000005"}, {}, raisonRapportHomothetieNul},
        {"homothety by three points", 42, {P(0, 0), P(1, 0), P(3, 0)}, {}, {}, {3, 0, 0, 0, 3, 0}},
        {"homothety mapping the centre", 42, {P(0, 0), P(1, 0), P(0, 0)}, {}, {}, {}, raisonRapportHomothetieIncalculable},
        {"homothety of points not aligned", 42, {P(0, 0), P(1, 0), P(0, 1)}, {}, {}, {}, raisonPointsNonAlignes},
        {"homothety too large", 42, {P(0, 0), P(2e-10, 0), P(10, 0)}, {}, {}, {}, raisonRapportHomothetieHorsLimites},
        {"homothety too small", 42, {P(0, 0), P(10, 0), P(5e-10, 0)}, {}, {}, {}, raisonRapportHomothetieNul},
        {"composition", 43, {transformation(1, 0, 1, 0, 1, 0), transformation(0, -1, 0, 1, 0, 0)}, {}, {},
         {0, -1, 0, 1, 0, 1}},
        {"rotation", 159, {P(1, 0)}, {0, 0, 0, 0, 0, 0, 90}, {"90"}, {0, -1, 1, 1, 0, -1, 90}, 0, degres},
        {"rotation in radians", 159, {P(0, 0)}, {0, 0, 0, 0, 0, 0, std::acos(-1.0)}, {"pi"}, {-1, 0, 0, 0, -1, 0}},
        {"rotation by three points", 160, {P(5, 5), P(0, 0), P(1, 0), P(0, 3)}, {}, {}, {0, -1, 10, 1, 0, 0}},
        {"rotation by no angle", 160, {P(5, 5), P(0, 0), P(0, 0), P(0, 3)}, {}, {}, {}, raisonAngleRotation},
        {"similitude", 161, {P(0, 0)}, {0, 0, 0, 0, 0, 0, 90, 2}, {"90", "2"}, {0, -2, 0, 2, 0, 0}, 0, degres},
        {"similitude of ratio 0", 161, {P(0, 0)}, {}, {"90", "0"}, {}, raisonRapportSimilitudeNul, degres},
        {"similitude of negative ratio", 161, {P(0, 0)}, {0, 0, 0, 0, 0, 0, 0, -1}, {"0", "-1"}, {},
         raisonRapportSimilitudeNul},
        {"similitude by three points", 162, {P(0, 0), P(1, 0), P(0, 2)}, {}, {}, {0, -2, 0, 2, 0, 0}},
        {"similitude mapping the centre", 162, {P(0, 0), P(0, 0), P(0, 2)}, {}, {}, {}, raisonAngleSimilitude},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Nombres, FreeNumbersInAnInterval) {
    // The reals are the value, the two bounds and the position t between them; the 9 is a stale
    // value that a valid computation must replace. In [0; 3] at t = 0.25 the raw value 0.75
    // becomes 1 and t becomes 1/3. In [0.5; 3] at t = 0 the result must stay inside the bounds, so
    // it is 1 and t = 0.5 / 2.5 = 0.2. In [2; 2] the width is zero, so t keeps its 0.7. Reversed
    // bounds are valid: t = 0 is then the larger one.
    const Construction cas[] = {
        // Halfway goes to the even integer, and t follows the integer.
        {"integer in [0; 3] at t = 0.5", 44, {}, {9, 0, 3, 0.5}, {"0", "3", "0"}, {2, 0, 3, 2.0 / 3}},
        {"integer in [0; 3] at t = 0.25", 44, {}, {9, 0, 3, 0.25}, {"0", "3", "0"}, {1, 0, 3, 1.0 / 3}},
        {"integer in [3; 1] at t = 0", 44, {}, {9, 3, 1, 0}, {"3", "1", "0"}, {3, 3, 1, 0}},
        {"integer in [3; 1] at t = 1", 44, {}, {9, 3, 1, 1}, {"3", "1", "0"}, {1, 3, 1, 1}},
        {"integer in [0.5; 3] at t = 0", 44, {}, {9, 0.5, 3, 0}, {"0.5", "3", "0"}, {1, 0.5, 3, 0.2}},
        {"integer in [2; 2]", 44, {}, {9, 2, 2, 0.7}, {"2", "2", "0"}, {2, 2, 2, 0.7}},
        {"no integer in [2.5; 2.7]", 44, {}, {9, 2.5, 2.7, 0.5}, {"2.5", "2.7", "0"}, {}, raisonHorsLimites},
        {"integer beyond 30000", 44, {}, {9, 0, 100000, 0.5}, {"0", "100000", "0"}, {}, raisonHorsLimites},
        {"bounds beyond 1e9", 44, {}, {9, -2e9, 0, 1}, {"0-2000000000", "0", "0"}, {}, raisonBornes},
        {"real in [1; 3] at t = 0.25", 45, {}, {9, 1, 3, 0.25}, {"1", "3", "0"}, {1.5, 1, 3, 0.25}},
        {"real in [3; 1] at t = 0.25", 45, {}, {9, 3, 1, 0.25}, {"3", "1", "0"}, {2.5, 3, 1, 0.25}},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Nombres, VectorsUnitsAndFrames) {
    // A frame is an origin followed by its two vectors, and a vector read in it ignores the
    // origin: 1 (2, 0) + 2 (1, 3) = (4, 6), with no trace of (5, 5). In the last row the two
    // vectors are perpendicular, (1, 0) and (0, 0.00001), so it is the tiny length of the second
    // that gets the frame refused, not its direction.
    const Construction cas[] = {
        {"vector", 57, {}, {}, {{"vec(i)-2vec(j)", "", typeVecteur}}, {1, -2}},
        {"vector in Roxy", 58, {roxy}, {0, 0, 1, 2}, {reel1, "2"}, {1, 2, 1, 2}},
        {"vector in a frame", 58, {repere(5, 5, 2, 0, 1, 3)}, {0, 0, 1, 2}, {reel1, "2"}, {4, 6, 1, 2}},
        {"unit", 56, {}, {}, {{"3vec(i)+4vec(j)", "", typeVecteur}}, {5, 3, 4}},
        {"unit of a null vector", 56, {}, {}, {{"0vec(i)", "", typeVecteur}}, {}, raisonVecteurNul},
        {"frame", 55, {P(1, 2)}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5}, {vecteurI, {"2vec(j)", "", typeVecteur}, "1", "0.5"},
         {1, 2, 1, 0, 0, 2}},
        // Nearly parallel although far from collinear by their cross product.
        {"frame of nearly parallel vectors", 55, {P(1, 2)}, {}, {vecteurI, {"vec(i)+0.02vec(j)", "", typeVecteur}, "1", "1"},
         {}, raisonVecteursRepere},
        {"frame of collinear vectors", 55, {P(1, 2)}, {}, {vecteurI, {"0.00001vec(j)", "", typeVecteur}, "1", "1"}, {},
         raisonVecteursRepere},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Nombres, DisplaysAndCommands) {
    // For the displays the third real is the number of decimals, which is rounded and then brought
    // into 0 to 6 rather than refused, and the measures follow it. The coordinates of (3, 8) are
    // (3 - 1) / 2 = 1 and (8 - 2) / 3 = 2. The line through (0, 0) and (2, 1) is x - 2y + 0 = 0,
    // stored as 1, -2, 0. Commands, by contrast, refuse a value out of range: a repetition needs a
    // whole count and a whole period, and a zoom of 0.01 or 100 is still accepted.
    const Construction cas[] = {
        {"number of decimals below 0", 59, {P(0, 0)}, {0, 0, -2}, {"-2"}, {0, 0, 0}},
        {"number of decimals above 6", 59, {P(0, 0)}, {0, 0, 7.6}, {"7.6"}, {0, 0, 6}},
        {"number of decimals rounded", 59, {P(0, 0)}, {0, 0, 2.4}, {"2.4"}, {0, 0, 2}},
        {"length", 113, {P(0, 0), P(3, 4)}, {0, 0, 2}, {"2"}, {0, 0, 2, 5}},
        {"coordinates", 60, {repere(1, 2, 2, 0, 0, 3), P(3, 8)}, {0, 0, 2}, {"2"}, {0, 0, 2, 1, 2}},
        {"equation", 170, {roxy, P(0, 0), P(2, 1)}, {0, 0, 1}, {"1"}, {0, 0, 1, 1, -2, 0}},
        {"area", 180, {P(0, 0), P(4, 0), P(0, 3)}, {0, 0, 1}, {"1"}, {0, 0, 1, 6}},
        {"angle", 181, {P(1, 0), P(0, 0), P(0, 1)}, {0, 0, 1}, {"1"}, {0, 0, 1, 90}, 0, degres},
        {"angle with a null side", 181, {P(0, 0), P(0, 0), P(0, 1)}, {}, {"1"}, {}, raisonPointsConfondus},
        {"repetition of 1e8", 22, {}, {1e8, 1000}, {"100000000", "1000"}, {1e8, 1000}},
        {"repetition of 1e8 + 1", 22, {}, {1e8 + 1, 1000}, {"100000001", "1000"}, {}, raisonHorsLimites},
        {"no repetition", 22, {}, {0, 1000}, {"0", "1000"}, {}, raisonHorsLimites},
        {"repetition of 2.5", 22, {}, {2.5, 1000}, {"2.5", "1000"}, {}, raisonHorsLimites},
        {"period of 20 ms", 22, {}, {1, 20}, {"1", "20"}, {1, 20}},
        {"period of 60000 ms", 22, {}, {1, 60000}, {"1", "60000"}, {1, 60000}},
        {"period of 10 ms", 22, {}, {1, 10}, {"1", "10"}, {}, raisonHorsLimites},
        {"period of 20.5 ms", 22, {}, {1, 20.5}, {"1", "20.5"}, {}, raisonHorsLimites},
        {"zoom of 0.01", 172, {P(0, 0)}, {0.01}, {"0.01"}, {0.01}},
        {"zoom of 100", 172, {P(0, 0)}, {100}, {"100"}, {100}},
        {"zoom of 0.009", 172, {P(0, 0)}, {0.009}, {"0.009"}, {}, raisonHorsLimites},
        {"zoom of 101", 172, {P(0, 0)}, {101}, {"101"}, {}, raisonHorsLimites},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Nombres, TablesOfValues) {
    // Both values reach the table through variables, so that its formulas have to be evaluated
    // during the computation instead of being constants.
    struct Cas {
        double lignes;
        double decimales;
        std::uint16_t raison;
    };
    // The rows sit on both sides of the limits: 500 lines pass and 501 do not, 6 decimals pass and
    // 7 do not. Unlike the displays of code 59, which round 2.4 decimals to 2, a table refuses
    // 2.5.
    const Cas cas[] = {{500, 2, 0},   {501, 2, raisonHorsLimites}, {0, 2, raisonHorsLimites},
                       {10.5, 2, raisonHorsLimites}, {10, 6, 0}, {10, 0, 0},
                       {10, 2.5, raisonHorsLimites}, {10, 7, raisonHorsLimites}};
    for (const Cas& c : cas) {
        vr::test::Figure figure;
        TfigureVarenda& f = *figure;
        const auto p = creeObjet(f, codePointLibrePlan, "P", {}, {0, 0, 0});
        const auto n = creeObjet(f, codeVariableReelleLibre, "n", {}, {c.lignes, 0}, {"0"});
        const auto d = creeObjet(f, codeVariableReelleLibre, "d", {}, {c.decimales, 0}, {"0"});
        // The third formula is the number of lines, and d stands in both of the last two. The
        // formulas refer to n and d by name, so those variables are created before the table.
        const auto t = creeObjet(f, 127, "T", {p, p}, {0, 1, 0, 0, 0}, {"0", "1", "n", "d", "d"});
        recalculeObjet(f, t);
        EXPECT_EQ(f.objets[t].raisonNonValide, c.raison) << c.lignes << " lines, " << c.decimales << " decimals";
        // The flag and the reason must agree: an object is invalid exactly when its reason is not
        // 0.
        EXPECT_EQ(f.objets[t].nonValide, c.raison != 0);
        (void)n;
        (void)d;
    }
}

// Fixture for tests that chain several objects. GoogleTest builds a new instance for each test, so
// every test starts from its own figure. The helpers work on object numbers, which is also how
// objects name their antecedents.
class ObjetsCalcules : public ::testing::Test {
protected:
    vr::test::Figure figure;
    // Bound to the figure declared just above, so the order of these two members matters: figure
    // has to be constructed first.
    TfigureVarenda& f = *figure;
    std::uint8_t point(double x, double y) { return creeObjet(f, codePointLibrePlan, "P", {}, {x, y, 0}); }
    bool valide(int o) const { return f.objets[o].nonValide == 0; }
};

TEST_F(ObjetsCalcules, ATranslationThenARotationMapsTheOriginUp) {
    const auto o = point(0, 0);
    const auto t = creeObjet(f, 38, "t", {}, identite, {{"vec(i)", "", typeVecteur}});
    const auto r = creeObjet(f, 159, "r", {o}, {}, {"90"});
    // The mark has to be set before the computation, which would otherwise take 90 as radians.
    fixeMarqueObjet(f.objets[r], marqueDegres, true);
    // The formula "90" is constant, so its value is written by hand into the object's seventh
    // real, the angle. The object was created with no reals of its own.
    fixeReelObjet(f, r, 7, 90);
    // The translation comes first: the origin goes to (1, 0), then the quarter turn about the
    // origin takes it to (0, 1). In the other order the image would be (1, 0).
    const auto c = creeObjet(f, 43, "c", {t, r});
    const auto image = creeObjet(f, 29, "M", {o, c});
    // Antecedents are computed before what depends on them: the composition reads the reals of t
    // and r, and the image reads those of c.
    for (const auto k : {t, r, c, image}) recalculeObjet(f, k);
    ASSERT_TRUE(valide(image));
    // The tolerance is needed because the cosine of 90 degrees, taken from an angle in radians, is
    // about 6e-17 in floating point and not exactly 0.
    EXPECT_NEAR(reelObjet1(f, image), 0, 1e-15);
    EXPECT_NEAR(reelObjet2(f, image), 1, 1e-15);
}

TEST_F(ObjetsCalcules, ARepetitionTakesAPeriodGivenByAFormula) {
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {50, 0}, {"0"});
    // The count is constant and already stands in the first real, while the period 10k depends on
    // the variable and starts at 0. With k = 50 the computation must bring it to 500 ms.
    const auto r = creeObjet(f, 22, "R", {}, {3, 0}, {"3", "10k"});
    recalculeObjet(f, r);
    EXPECT_TRUE(valide(r));
    EXPECT_EQ(reelObjet2(f, r), 500);
    // With k = 1 the same formula gives 10 ms, which is too short a period, so an object that was
    // valid has to become invalid on its next computation.
    fixeReelObjet(f, k, 1, 1);
    recalculeObjet(f, r);
    EXPECT_EQ(f.objets[r].raisonNonValide, raisonHorsLimites);
}

TEST_F(ObjetsCalcules, SequencesAndTheirFirstNullTerm) {
    // u(n) = n - 3 from its first index; v(n) = 2 v(n-1), v(0) = 1, has no null term.
    const auto u = creeObjet(f, 101, "u", {}, {0, 0}, {"0", "n-3"});
    const auto v = creeObjet(f, 102, "v", {}, {0, 0, 0, 0, 0, 1}, {"0", "2\xFB", "1"});
    // Code 129 looks for the first index at which the sequence given as antecedent is zero. For u
    // that is n = 3; v runs through the powers of 2 and never reaches zero, so the search has to
    // end with a reason.
    const auto zu = creeObjet(f, 129, "z", {u});
    const auto zv = creeObjet(f, 129, "w", {v});
    for (const auto k : {u, v, zu, zv}) recalculeObjet(f, k);
    ASSERT_TRUE(valide(u));
    ASSERT_TRUE(valide(v));
    EXPECT_EQ(reelObjet1(f, zu), 3);
    EXPECT_EQ(f.objets[zv].raisonNonValide, raisonTermeNulNonTrouve);
    // The current term of a recurrent sequence starts on its first term.
    EXPECT_EQ(reelObjet(f, v, 4), 0);
    // The fourth real holds the current index and the fifth the term at that index, here v(0) = 1.
    EXPECT_EQ(reelObjet(f, v, 5), 1);
    bool erreur = false;
    double terme = 0;
    valeurFonctionObjet(f, v, erreur, terme, 5, 0, 0);
    EXPECT_FALSE(erreur);
    // Five doublings from v(0) = 1 give 2, 4, 8, 16, 32.
    EXPECT_EQ(terme, 32);
    // First indices: whole numbers from 0 to 30000.
    for (const double premier : {-1.0, 2.5, 30001.0}) {
        // The index is given both as a real and as a formula of the same value, so the two agree
        // whichever one the check reads.
        const auto w = creeObjet(f, 101, "s", {}, {premier, 0}, {std::to_string(premier), "n"});
        recalculeObjet(f, w);
        EXPECT_EQ(f.objets[w].raisonNonValide, raisonPremierIndice) << premier;
    }
}

TEST_F(ObjetsCalcules, AFunctionIsReadyAfterItsComputation) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {2, 0}, {"0"});
    // The formula reads a when the function is evaluated: with a = 2 the value at 3 is 2 * 3 + 1 =
    // 7, and after a becomes -1 it is -3 + 1 = -2. The function is computed again after the change
    // and before it is read.
    const auto g = creeObjet(f, 54, "g", {}, {}, {"a*x+1"});
    recalculeObjet(f, g);
    bool erreur = false;
    double y = 0;
    valeurFonctionObjet(f, g, erreur, y, 3, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(y, 7);
    fixeReelObjet(f, a, 1, -1);
    recalculeObjet(f, g);
    valeurFonctionObjet(f, g, erreur, y, 3, 0, 0);
    EXPECT_EQ(y, -2);
}

}  // namespace
