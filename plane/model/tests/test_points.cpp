// Points computed by their construction codes: free points on supports, intersections,
// centres, barycentres and images, with their reasons of invalidity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objetscas.h"
#include "outils.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::FormuleObjet;
using namespace vr::test::cas;

namespace {

// It also shows that a failed computation leaves the coordinates untouched, and it is the expected
// result for a free point of the plane, which has no support to move it.
constexpr double avant = 99;  // the coordinates a point has before it is computed

// One row of the tables below. The expected x and y are read only when raison is 0; otherwise the
// point must keep the value of avant, and the zeros written there are fillers.
struct Cas {
    const char* quoi;
    std::uint16_t code;
    // In the order the construction expects them. Where a support can be given by two points or
    // alone, a support given alone is followed by rien, so that later antecedents keep their
    // places.
    std::vector<Objet> antecedents;
    std::vector<double> parametres;  // the point's reals after x and y
    std::vector<FormuleObjet> formules;
    double x, y;
    std::uint16_t raison;
    std::uint16_t marques;
};
constexpr std::uint16_t degres = marqueDegres;
// Chooses the other of two intersections. On a tangent the two coincide, so the mark changes
// nothing there.
constexpr std::uint16_t seconde = marqueSecondeSolution;

// Makes the case's point in a new figure, computes it and checks its coordinates, or its
// reason with the coordinates it had.
void verifie(const Cas& c) {
    // Failures are reported from lines shared by every row, so the trace is what tells which row
    // and code failed.
    SCOPED_TRACE(std::string(c.quoi) + ", code " + std::to_string(c.code));
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    const std::vector<std::uint8_t> antecedents = construit(f, c.antecedents);
    std::vector<double> reels{avant, avant};
    reels.insert(reels.end(), c.parametres.begin(), c.parametres.end());
    // A bare descriptor holding only the code, enough to ask whether the construction is a free
    // one before the object exists. The answer decides whether a further formula is needed at
    // creation.
    TdescripteurObjet libre{};
    libre.codeConstruction = c.code;
    std::vector<FormuleObjet> formules = c.formules;
    // A free point's piloting step, written with another object so that it is computed.
    if (objetLibre(libre)) {
        // The step has to come from a variable: a constant formula would not be evaluated by the
        // computation. k is created before the point because the point's formula names it, and
        // 0.25 is the value looked for at the end.
        ASSERT_NE(creeObjet(f, codeVariableReelleLibre, "k", {}, {0.25, 0}, {"0"}), 0);
        formules.emplace_back("k");
    }
    const auto m = creeObjet(f, c.code, "M", antecedents, reels, formules);
    ASSERT_NE(m, 0);
    // As the reading of the arguments does, a constant formula's value goes into its real.
    for (std::size_t k = 1; k <= c.formules.size(); ++k) {
        // Only the row's own formulas are visited, not the step added above. One that is not
        // constant is left to recalculeObjet.
        if (!expressionNumero(f, expressionObjet(f, m, static_cast<int>(k))).marqueConstante) continue;
        std::uint16_t erreur = 0;
        double v = 0;
        valeurExpression(f, c.formules[k - 1].texte, 1, erreur, v);
        ASSERT_EQ(erreur, 0);
        // The first two reals are x and y, so formula 1 goes into real 3, formula 2 into real 4,
        // and so on. Without this the construction would work on the zeros of the row.
        fixeReelObjet(f, m, static_cast<int>(k) + 2, v);
    }
    // Set before the computation, since the marks choose the angle unit and which intersection is
    // taken.
    f.objets[m].marques = c.marques;
    recalculeObjet(f, m);
    const TdescripteurObjet& d = f.objets[m];
    if (c.raison == 0) {
        EXPECT_EQ(d.nonValide, 0) << d.raisonNonValide;
        EXPECT_NEAR(reelObjet1(f, m), c.x, 1e-9);
        EXPECT_NEAR(reelObjet2(f, m), c.y, 1e-9);
        if (objetLibre(libre)) {
            // The step is the last formula, and its value must land in the last real; this shows
            // that the computation evaluated it.
            EXPECT_EQ(reelObjet(f, m, d.nbReelsObj), 0.25);
        }
    } else {
        EXPECT_EQ(d.nonValide, 1);
        EXPECT_EQ(d.raisonNonValide, c.raison);
        // Compared exactly, without a tolerance: the coordinates must not have been written at
        // all.
        EXPECT_EQ(reelObjet1(f, m), avant);
        EXPECT_EQ(reelObjet2(f, m), avant);
    }
}

// About 0.7071, both components of a unit vector at 45 degrees, for the line given by a point and
// its direction.
const double racine2 = std::sqrt(0.5);

TEST(Points, FreePointsOnTheirSupports) {
    // On a line by two points the parameter multiplies the vector between them: (1, 1) + 2 (2, 1)
    // = (5, 3). On a line given alone it multiplies the stored unit direction: (1, 1) + 5 (0.6,
    // 0.8) = (4, 5). A circle takes an angle in radians, but an arc takes a fraction of its sweep:
    // from 300 to 60 degrees the sweep is 120, and half of it reaches 360, the point (2, 0).
    const Cas cas[] = {
        {"on a line by two points", 1, {P(1, 1), P(3, 2)}, {2}, {}, 5, 3, 0, 0},
        {"on a line given alone", 1, {droite(1, 1, 0.6, 0.8), rien}, {5}, {}, 4, 5, 0, 0},
        {"on no line", 1, {P(1, 1), P(1, 1)}, {2}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        {"whole coordinates in a frame", 2, {repere(1, 2, 2, 0, 0, 3)}, {1, 2}, {}, 3, 8, 0, 0},
        {"whole coordinates in Roxy", 2, {roxy}, {3, -1}, {}, 3, -1, 0, 0},
        {"on a segment by two points", 3, {P(0, 0), P(4, 2)}, {0.25}, {}, 1, 0.5, 0, 0},
        {"on a segment given alone", 3, {segment(0, 0, 4, 2), rien}, {0.5}, {}, 2, 1, 0, 0},
        {"on a half-line", 4, {P(1, 0), P(2, 0)}, {3}, {}, 4, 0, 0, 0},
        {"on no half-line", 4, {P(1, 0), P(1, 0)}, {3}, {}, 0, 0, raisonDemiDroitePointsConfondus, 0},
        {"on a line", 5, {P(0, 0), P(0, 2)}, {-1}, {}, 0, -2, 0, 0},
        {"on no line", 5, {P(0, 2), P(0, 2)}, {-1}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        {"on a circle", 6, {cercle(1, 1, 2)}, {M_PI / 2}, {}, 1, 3, 0, 0},
        {"on an arc through 360", 7, {arc(0, 0, 2, 300, 60)}, {0.5}, {}, 2, 0, 0, 0},
        {"at the end of an arc", 7, {arc(0, 0, 1, 0, 90)}, {1}, {}, 0, 1, 0, 0},
        {"in a box frame", 133, {cadre(0, 0, 4, 2)}, {0.25, 0.5}, {}, 1, 1, 0, 0},
        {"in the plane", codePointLibrePlan, {}, {}, {}, avant, avant, 0, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

TEST(Points, PointsGivenByTheirFormulas) {
    // The abscissa counts in multiples of the vector between the points, 1.5 * 2 = 3, whereas the
    // distance is a true length: 2 from (1, 1) towards (1, 5) stops at (1, 3), not twice as far as
    // the second point. The barycentre with weights 1, 1, 2 is (4 / 4, 8 / 4) = (1, 2); a zero sum
    // of weights leaves nothing to divide by.
    const Cas cas[] = {
        {"abscissa on a line", 8, {P(0, 0), P(2, 0)}, {0}, {"1.5"}, 3, 0, 0, 0},
        {"abscissa on no line", 8, {P(2, 0), P(2, 0)}, {0}, {"1.5"}, 0, 0, raisonDroitePointsConfondus, 0},
        {"abscissa impossible", 8, {P(0, 0), P(2, 0)}, {0}, {"sqrt(-norm(vec(i)))"}, 0, 0, raisonCalculImpossible, 0},
        {"distance 0 on a half-line", 9, {P(1, 1), P(1, 3)}, {0}, {"0"}, 1, 1, 0, 0},
        {"distance on a half-line", 9, {P(1, 1), P(1, 5)}, {0}, {"2"}, 1, 3, 0, 0},
        {"negative distance", 9, {P(1, 1), P(1, 3)}, {0}, {"-1"}, 0, 0, raisonDistanceNegative, 0},
        {"distance on no half-line", 9, {P(1, 1), P(1, 1)}, {0}, {"1"}, 0, 0, raisonDemiDroitePointsConfondus, 0},
        {"coordinates in a frame", 134, {repere(1, 2, 2, 0, 0, 3)}, {0, 0}, {"1", "2"}, 3, 8, 0, 0},
        {"coordinates in Roxy", 134, {roxy}, {0, 0}, {"3", "4"}, 3, 4, 0, 0},
        {"90 degrees on a circle", 135, {cercle(1, 1, 2)}, {0}, {"90"}, 1, 3, 0, degres},
        {"0 radians on a circle", 135, {cercle(1, 1, 2)}, {0}, {"0"}, 3, 1, 0, 0},
        {"weighted", 21, {P(0, 0), P(4, 0), P(0, 4)}, {0, 0, 0}, {"1", "1", "2"}, 1, 2, 0, 0},
        {"weights of sum 0", 21, {P(0, 0), P(4, 0)}, {0, 0}, {"1", "-1"}, 0, 0, raisonSommeCoefficientsNulle, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

TEST(Points, Intersections) {
    // Which solution comes first depends on the order of the antecedents: reversing the line's
    // points swaps its intersections with the circle. For circles centred at (0, 0) and (8, 0), x
    // = 4 and y = -3 or 3, and the first is the one to the right when going from the first centre
    // to the second. Code 12 returns the intersection other than the point it is given, and so
    // requires that point to be on both curves. The slanted projection of (2, 3) along (1, 1)
    // drops 3 and shifts 3 left, to (-1, 0).
    const Cas cas[] = {
        {"two lines", 10, {P(0, 0), P(2, 2), P(0, 2), P(2, 0)}, {}, {}, 1, 1, 0, 0},
        {"two lines, the first given alone", 10, {droite(0, 0, racine2, racine2), rien, P(0, 2), P(2, 0)}, {}, {}, 1, 1, 0, 0},
        {"parallel lines", 10, {P(0, 0), P(1, 0), P(0, 1), P(1, 1)}, {}, {}, 0, 0, raisonDroitesNonSecantes, 0},
        {"no first line", 10, {P(0, 0), P(0, 0), P(0, 1), P(1, 1)}, {}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        // A line from left to right meets the circle first on the left.
        {"line and circle", 11, {P(-5, 0), P(5, 0), cercle(0, 0, 3)}, {}, {}, -3, 0, 0, 0},
        {"line and circle, other solution", 11, {P(-5, 0), P(5, 0), cercle(0, 0, 3)}, {}, {}, 3, 0, 0, seconde},
        {"line from right to left", 11, {P(5, 0), P(-5, 0), cercle(0, 0, 3)}, {}, {}, 3, 0, 0, 0},
        {"tangent line", 11, {P(-5, 3), P(5, 3), cercle(0, 0, 3)}, {}, {}, 0, 3, 0, 0},
        {"tangent line, other solution", 11, {P(-5, 3), P(5, 3), cercle(0, 0, 3)}, {}, {}, 0, 3, 0, seconde},
        {"line missing the circle", 11, {P(-5, 4), P(5, 4), cercle(0, 0, 3)}, {}, {}, 0, 0, raisonDroiteCercleNonSecants, 0},
        {"no line", 11, {P(1, 4), P(1, 4), cercle(0, 0, 3)}, {}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        {"second of line and circle", 12, {P(-5, 0), P(5, 0), cercle(0, 0, 3), P(-3, 0)}, {}, {}, 3, 0, 0, 0},
        {"second, given the right one", 12, {P(-5, 0), P(5, 0), cercle(0, 0, 3), P(3, 0)}, {}, {}, -3, 0, 0, 0},
        {"second on a tangent", 12, {P(-5, 3), P(5, 3), cercle(0, 0, 3), P(0, 3)}, {}, {}, 0, 3, 0, 0},
        {"first point off the line", 12, {P(-5, 0), P(5, 0), cercle(0, 0, 3), P(0, 3)}, {}, {}, 0, 0,
         raisonPremierPointHorsIntersection, 0},
        {"first point off the circle", 12, {P(-5, 0), P(5, 0), cercle(0, 0, 3), P(1, 0)}, {}, {}, 0, 0,
         raisonPremierPointHorsIntersection, 0},
        {"two circles", 13, {cercle(0, 0, 5), cercle(8, 0, 5)}, {}, {}, 4, -3, 0, 0},
        {"two circles, other solution", 13, {cercle(0, 0, 5), cercle(8, 0, 5)}, {}, {}, 4, 3, 0, seconde},
        {"equal circles", 13, {cercle(0, 0, 5), cercle(0, 0, 5)}, {}, {}, 0, 0, raisonCerclesConcentriques, 0},
        {"second of two circles", 14, {cercle(0, 0, 5), cercle(8, 0, 5), P(4, 3)}, {}, {}, 4, -3, 0, 0},
        {"projection parallel to a line", 176, {P(2, 3), P(0, 0), P(1, 0), P(0, 0), P(1, 1)}, {}, {}, -1, 0, 0, 0},
        {"projection parallel to the support", 176, {P(2, 3), P(0, 0), P(1, 0), P(0, 1), P(1, 1)}, {}, {}, 0, 0,
         raisonDroitesNonSecantes, 0},
        {"projection along no line", 176, {P(2, 3), P(0, 0), P(1, 0), P(1, 1), P(1, 1)}, {}, {}, 0, 0,
         raisonDroitePointsConfondus, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

TEST(Points, CentresOfTriangles) {
    // The triangles have centres that can be worked out by hand. With sides 3, 4 and 5 the
    // inscribed radius is (3 + 4 - 5) / 2 = 1, so the incentre is (1, 1). In a right triangle the
    // circumcentre is the middle of the hypotenuse, here (2, 1). The centroid would still exist
    // for aligned points, yet it is refused like the other centres.
    const Cas cas[] = {
        {"midpoint", 15, {P(0, 0), P(4, 2)}, {}, {}, 2, 1, 0, 0},
        {"midpoint of a segment", 15, {segment(0, 0, 4, 2), rien}, {}, {}, 2, 1, 0, 0},
        {"centroid", 16, {P(0, 0), P(3, 0), P(0, 3)}, {}, {}, 1, 1, 0, 0},
        {"centroid of aligned points", 16, {P(0, 0), P(1, 1), P(3, 3)}, {}, {}, 0, 0, raisonPointsAlignes, 0},
        {"incentre", 17, {P(0, 0), P(4, 0), P(0, 3)}, {}, {}, 1, 1, 0, 0},
        {"incentre of aligned points", 17, {P(0, 0), P(1, 1), P(3, 3)}, {}, {}, 0, 0, raisonPointsAlignes, 0},
        {"circumcentre", 18, {P(0, 0), P(4, 0), P(0, 2)}, {}, {}, 2, 1, 0, 0},
        {"circumcentre of aligned points", 18, {P(0, 0), P(1, 0), P(2, 0)}, {}, {}, 0, 0, raisonPointsAlignes, 0},
        {"orthocentre", 19, {P(0, 0), P(4, 0), P(1, 3)}, {}, {}, 1, 1, 0, 0},
        {"orthocentre of aligned points", 19, {P(0, 0), P(1, 0), P(2, 0)}, {}, {}, 0, 0, raisonPointsAlignes, 0},
        {"orthocentre of coinciding points", 19, {P(1, 1), P(4, 0), P(1, 1)}, {}, {}, 0, 0, raisonPointsAlignes, 0},
        {"centre of a circle", 20, {cercle(2, 3, 1)}, {}, {}, 2, 3, 0, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

TEST(Points, Images) {
    const char* vecteur12 = "vec(i)+2vec(j)";
    // The image comes from the first antecedent, and the centre, where there is one, follows it. A
    // homothety of centre (1, 0) and ratio 3 takes (2, 0) to 1 + 3 * 1 = 4. When X goes to Y the
    // ratio is derived: from 1 to 3 it is 3, and (2, 0) goes to (6, 0), while 20 / 1e-9 = 2e10 is
    // out of bounds. The similitude of 90 degrees and ratio 2 turns the vector (1, 0) into (0, 2),
    // giving (1, 2).
    const Cas cas[] = {
        {"translation by a vector", 24, {P(1, 1)}, {0, 0}, {{vecteur12, "", typeVecteur}}, 2, 3, 0, 0},
        {"reflection in a line", 25, {P(2, 0), P(0, 0), P(1, 1)}, {}, {}, 0, 2, 0, 0},
        {"reflection in no line", 25, {P(2, 0), P(1, 1), P(1, 1)}, {}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        {"central symmetry", 26, {P(1, 2), P(0, 0)}, {}, {}, -1, -2, 0, 0},
        {"homothety", 27, {P(2, 0), P(1, 0)}, {0}, {"3"}, 4, 0, 0, 0},
        {"negative homothety", 27, {P(2, 0), P(1, 0)}, {0}, {"-2"}, -1, 0, 0, 0},
        {"homothety of ratio 1e-11", 27, {P(2, 0), P(1, 0)}, {0}, {"0.00000000001"}, 0, 0, raisonRapportHomothetieNul, 0},
        {"homothety mapping X to Y", 28, {P(2, 0), P(0, 0), P(1, 0), P(3, 0)}, {}, {}, 6, 0, 0, 0},
        {"X on the centre", 28, {P(2, 0), P(0, 0), P(0, 0), P(3, 0)}, {}, {}, 0, 0, raisonRapportHomothetieIncalculable, 0},
        {"Y on the centre", 28, {P(2, 0), P(0, 0), P(1, 0), P(0, 0)}, {}, {}, 0, 0, raisonRapportHomothetieIncalculable, 0},
        {"centre, X, Y not aligned", 28, {P(2, 0), P(0, 0), P(1, 0), P(0, 1)}, {}, {}, 0, 0, raisonPointsNonAlignes, 0},
        {"ratio out of bounds", 28, {P(2, 0), P(0, 0), P(1e-9, 0), P(20, 0)}, {}, {}, 0, 0,
         raisonRapportHomothetieHorsLimites, 0},
        {"by a transformation", 29, {P(1, 2), transformation(0, -1, 0, 1, 0, 0)}, {}, {}, -2, 1, 0, 0},
        {"translation W to X", 105, {P(1, 1), P(0, 0), P(2, 3)}, {}, {}, 3, 4, 0, 0},
        {"orthogonal projection", 136, {P(2, 3), P(0, 0), P(1, 0)}, {}, {}, 2, 0, 0, 0},
        {"projection on no line", 136, {P(2, 3), P(1, 0), P(1, 0)}, {}, {}, 0, 0, raisonDroitePointsConfondus, 0},
        {"rotation of 90 degrees", 137, {P(2, 0), P(1, 0)}, {0}, {"90"}, 1, 1, 0, degres},
        {"rotation of pi radians", 137, {P(2, 0), P(1, 0)}, {0}, {"pi"}, 0, 0, 0, 0},
        {"rotation by three points", 138, {P(2, 0), P(1, 0), P(0, 0), P(1, 0), P(0, 1)}, {}, {}, 1, 1, 0, 0},
        {"rotation by no angle", 138, {P(2, 0), P(1, 0), P(0, 0), P(0, 0), P(0, 1)}, {}, {}, 0, 0, raisonAngleRotation, 0},
        {"similitude", 139, {P(2, 0), P(1, 0)}, {0, 0}, {"90", "2"}, 1, 2, 0, degres},
        {"similitude of negative ratio", 139, {P(2, 0), P(1, 0)}, {0, 0}, {"90", "-1"}, 0, 0, raisonRapportSimilitudeNul, degres},
        {"similitude mapping X to Y", 140, {P(2, 0), P(0, 0), P(1, 0), P(0, 2)}, {}, {}, 0, 4, 0, 0},
        {"similitude from the centre", 140, {P(2, 0), P(0, 0), P(0, 0), P(0, 2)}, {}, {}, 0, 0, raisonAngleSimilitude, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

}  // namespace
