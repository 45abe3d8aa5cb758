// Lines, half-lines, segments, circles, arcs, polygons, rectangles and half-planes computed by
// their construction codes, with their reasons of invalidity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "constructionscas.h"
#include "plane/model/figures.h"
#include "plane/model/relations.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::FormuleObjet;
using namespace vr::test::cas;

namespace {

// Both components of a unit vector at 45 degrees. Expected directions are normalised, so the
// half-line from (1, 1) to (2, 2) gives (r2, r2), not (1, 1).
const double r2 = std::sqrt(2.0) / 2;
// vecteurI keeps its length of 2 in the last two expected reals of "line with a frame", while the
// direction beside it is the unit vector (1, 0). vecteurNul has no direction to take, which is
// refused.
const FormuleObjet vecteurI{"2vec(i)", "", typeVecteur}, vecteurNul{"0vec(i)", "", typeVecteur};

// A row gives a name, the construction code, the antecedents, the starting reals, the formulas and
// the expected reals. Rows that expect a refusal leave the expected reals empty and end with the
// reason. Where a row has rien, a single line or segment object stands in for the pair of points.
TEST(Droites, LinesHalfLinesAndSegments) {
    // The bisector adds the unit vectors of both sides: (1, 0) + (0, 1) gives (r2, r2).
    // Perpendiculars turn the direction a quarter turn to the left, so (r2, r2) becomes (-r2, r2);
    // the sign matters to the expected values. A transformation is written by rows, x' = ax + by +
    // c then y' = dx + ey + f: with (0, -1, 0, 1, 0, 0), (1, 0) goes to (0, 1) and (2, 0) to (0,
    // 2). An image made from two equal points gives 438, the same as a flattened image, not the
    // reason of code 30.
    const Construction cas[] = {
        {"line", 30, {P(1, 1), P(1, 3)}, {}, {}, {1, 1, 0, 1}},
        {"line of one point", 30, {P(1, 1), P(1, 1)}, {}, {}, {}, raisonDroitePointsConfondus},
        {"named line", 125, {P(0, 0), P(-2, 0)}, {}, {}, {0, 0, -1, 0}},
        {"half-line", 33, {P(1, 1), P(2, 2)}, {}, {}, {1, 1, r2, r2}},
        {"half-line of one point", 130, {P(1, 1), P(1, 1)}, {}, {}, {}, raisonDemiDroitePointsConfondus},
        {"named segment", 182, {P(1, 2), P(3, 4)}, {}, {}, {1, 2, 3, 4}},
        {"named segment of one point", 182, {P(1, 2), P(1, 2)}, {}, {}, {1, 2, 1, 2}},
        {"bisector", 31, {P(3, 0), P(0, 0), P(0, 5)}, {}, {}, {0, 0, r2, r2}},
        // A flat angle: the perpendicular to BA through B.
        {"bisector of a flat angle", 31, {P(3, 1), P(1, 1), P(-2, 1)}, {}, {}, {1, 1, 0, -1}},
        {"bisector of no angle", 31, {P(1, 1), P(1, 1), P(0, 5)}, {}, {}, {}, raisonAngleNonDefini},
        {"image of a line", 32, {P(1, 0), P(2, 0), transformation(0, -1, 0, 1, 0, 0)}, {}, {}, {0, 1, 0, 1}},
        {"image of a line given alone", 32, {droite(0, 1, 1, 0), rien, transformation(2, 0, 1, 0, 2, 0)}, {}, {},
         {1, 2, 1, 0}},
        {"image flattened", 32, {P(1, 0), P(2, 0), transformation(0, 0, 0, 0, 0, 0)}, {}, {}, {}, 438},
        {"image of no line", 32, {P(1, 0), P(1, 0), transformation(1, 0, 0, 0, 1, 0)}, {}, {}, {}, 438},
        {"parallel", 141, {P(0, 0), P(2, 2), P(5, 0)}, {}, {}, {5, 0, r2, r2}},
        {"parallel to a half-line", 141, {droite(0, 0, 0, 1), rien, P(5, 0)}, {}, {}, {5, 0, 0, 1}},
        {"perpendicular", 142, {P(0, 0), P(2, 2), P(5, 0)}, {}, {}, {5, 0, -r2, r2}},
        {"perpendicular to no line", 142, {P(0, 0), P(0, 0), P(5, 0)}, {}, {}, {}, raisonDroitePointsConfondus},
        {"perpendicular bisector", 143, {P(0, 0), P(2, 0)}, {}, {}, {1, 0, 0, 1}},
        {"perpendicular bisector of a segment", 143, {segment(0, 0, 0, 4), rien}, {}, {}, {0, 2, -1, 0}},
        {"perpendicular bisector of no segment", 143, {P(1, 1), P(1, 1)}, {}, {}, {}, raisonPointsConfondus},
        {"slope in Roxy", 144, {roxy, P(1, 1)}, {0, 0, 0, 0, 2}, {"2"}, {1, 1, 1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 2}},
        {"slope in a frame", 144, {repere(0, 0, 2, 0, 0, 1), P(1, 1)}, {0, 0, 0, 0, 1}, {"1"},
         {1, 1, 2 / std::sqrt(5.0), 1 / std::sqrt(5.0)}},
        {"line with a frame", 71, {P(1, 2)}, {}, {vecteurI, "1"}, {1, 2, 1, 0, 2, 0}},
        {"line with a null frame vector", 71, {P(1, 2)}, {}, {vecteurNul, "1"}, {}, raisonVecteurRepereNul},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Droites, CirclesAndArcs) {
    // Circles expect the centre, then the radius; arcs add the start and end angles in degrees,
    // counterclockwise. From (2, 0) to (0, -2) about the origin the arc therefore ends at 270, not
    // -90. Semicircles also store both end points, and swapping the ends swaps the angles, 0 and
    // 180. Radius 0 is valid, as is a semicircle of one point; only a negative radius is refused.
    // The point (0, 3) is refused because it is not at distance 2 from the circle's centre.
    const Construction cas[] = {
        {"through three points", 35, {P(1, 0), P(0, 1), P(-1, 0)}, {}, {}, {0, 0, 1}},
        {"through three aligned points", 35, {P(1, 0), P(2, 0), P(3, 0)}, {}, {}, {}, raisonPointsAlignes},
        {"inscribed", 36, {P(0, 0), P(4, 0), P(0, 3)}, {}, {}, {1, 1, 1}},
        {"inscribed in a flat triangle", 36, {P(0, 0), P(4, 0), P(2, 0)}, {}, {}, {}, raisonPointsAlignes},
        {"centre and radius", 146, {P(1, 1)}, {0, 0, 0, 2}, {"2"}, {1, 1, 2, 2}},
        {"radius 0", 146, {P(1, 1)}, {}, {"0"}, {1, 1, 0}},
        {"negative radius", 146, {P(1, 1)}, {0, 0, 0, -1}, {"-1"}, {}, raisonRayonNegatif},
        {"centre and a point", 147, {P(1, 1), P(4, 5)}, {}, {}, {1, 1, 5}},
        {"tangent line", 148, {P(0, 2), P(0, 0), P(1, 0)}, {}, {}, {0, 2, 2}},
        {"tangent to no line", 148, {P(0, 2), P(1, 0), P(1, 0)}, {}, {}, {}, raisonDroitePointsConfondus},
        {"diameter", 149, {P(0, 0), P(4, 0)}, {}, {}, {2, 0, 2}},
        {"diameter given as a segment", 149, {segment(0, 0, 0, 2), rien}, {}, {}, {0, 1, 1}},
        {"image of a circle", 150, {cercle(1, 0, 2), transformation(0, -2, 1, 2, 0, 0)}, {}, {}, {1, 2, 4}},
        {"semicircle", 151, {P(1, 0), P(-1, 0)}, {}, {}, {0, 0, 1, 0, 180, 1, 0, -1, 0}},
        {"semicircle the other way", 151, {P(-1, 0), P(1, 0)}, {}, {}, {0, 0, 1, 180, 0, -1, 0, 1, 0}},
        {"semicircle of one point", 151, {P(2, 3), P(2, 3)}, {}, {}, {2, 3, 0, 0, 0, 2, 3, 2, 3}},
        {"arc by a centre", 153, {P(2, 0), P(0, -2), P(0, 0)}, {}, {}, {0, 0, 2, 0, 270}},
        {"arc by a circle", 152, {P(2, 0), P(0, 3), cercle(0, 0, 2)}, {}, {}, {}, raisonPointHorsCercle},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

TEST(Droites, RectanglesAndHalfPlanes) {
    // Corners come out sorted, lowest x and y first, whatever order they were given in. In a
    // frame, the last four starting reals are the corner, width and height in frame units: with
    // origin (1, 1), i = (2, 0) and j = (0, 3), the corner (1, 1) lands on (3, 4), width 1 adds 2
    // to x and height 0 adds nothing, giving (5, 4). A zero dimension passes, a negative one does
    // not. Either axis being slanted is enough to refuse the frame.
    const Construction cas[] = {
        {"rectangle", 157, {P(3, 1), P(1, 4)}, {}, {}, {1, 1, 3, 4}},
        {"box frame", 169, {segment(3, 4, 1, 1), rien}, {}, {}, {1, 1, 3, 4}},
        {"rectangle in Roxy", 158, {roxy}, {0, 0, 0, 0, 1, 2, 3, 4}, {"1", "2", "3", "4"}, {1, 2, 4, 6}},
        {"rectangle in a frame", 158, {repere(1, 1, 2, 0, 0, 3)}, {0, 0, 0, 0, 1, 1, 1, 0}, {"1", "1", "1", "0"},
         {3, 4, 5, 4}},
        {"rectangle in a slanted frame", 158, {repere(0, 0, 1, 1, 0, 1)}, {0, 0, 0, 0, 1, 1, 1, 1},
         {"1", "1", "1", "1"}, {}, raisonAxesNonParalleles},
        {"rectangle in a frame with j slanted", 158, {repere(0, 0, 1, 0, 0.5, 1)}, {0, 0, 0, 0, 1, 1, 1, 1},
         {"1", "1", "1", "1"}, {}, raisonAxesNonParalleles},
        {"rectangle of negative width", 158, {roxy}, {0, 0, 0, 0, 1, 1, -1, 1}, {"1", "1", "-1", "1"}, {},
         raisonDimensionsNegatives},
        {"half-plane above", 173, {P(0, 0), P(1, 0), P(5, 1)}, {}, {}, {0, 0, 1, 0}},
        {"half-plane below", 173, {P(0, 0), P(1, 0), P(5, -1)}, {}, {}, {0, 0, -1, 0}},
        {"half-plane of a point on its line", 173, {P(0, 0), P(1, 0), P(5, 0)}, {}, {}, {}, raisonPointSurDroite},
        {"half-plane of no line", 173, {P(0, 0), P(0, 0), P(5, 1)}, {}, {}, {}, raisonDroitePointsConfondus},
    };
    for (const Construction& c : cas) verifieConstruction(c);
}

class FiguresPlanes : public ::testing::Test {
protected:
    vr::test::Figure figure;
    // Members are initialised in declaration order, so this reference must stay below figure,
    // which it dereferences.
    TfigureVarenda& f = *figure;

    // A line (145) or half-plane (174) of the relation in the frame, as the figure text makes it.
    std::uint8_t relation(std::uint16_t code, const char* texte, std::uint8_t repere = objetRoxy) {
        // The request has to hold its text before it is analysed, and be analysed before it is
        // installed as an object.
        auto d = vr::test::demandeObjet(f, code, "d", {repere});
        d->texteArguments.affecte(texte);
        analyseRelation(f, *d);
        // An ASSERT would not compile here, since it returns without a value; a failed analysis is
        // reported with its text and the helper carries on.
        EXPECT_EQ(d->erreur, 0) << texte;
        const auto o = vr::test::installeDemandeObjet(f, *d);
        // Callers read the reals and the validity straight away, so the object is computed before
        // its number is returned.
        recalculeObjet(f, o);
        return o;
    }
    // Reals are numbered from 1 and both bounds are included: reels(h, 1, 4) gives four values.
    std::vector<double> reels(int o, int premier, int dernier) {
        std::vector<double> r;
        for (int k = premier; k <= dernier; ++k) r.push_back(reelObjet(f, o, k));
        return r;
    }
    std::uint8_t point(double x, double y) { return creeObjet(f, codePointLibrePlan, "P", {}, {x, y, 0}); }
    // A polygon whose run of curve points holds n points.
    std::uint8_t polygone(std::uint16_t code, const std::vector<std::uint8_t>& antecedents, int n,
                          const std::vector<double>& reels = {}, const std::vector<FormuleObjet>& formules = {}) {
        auto d = vr::test::demandeObjet(f, code, "p", antecedents, reels, formules);
        // The count must be set on the request before installation, since it sizes the run that
        // the vertices are later read from.
        d->descripteurDemande.nbPointsObj = static_cast<std::uint16_t>(n);
        return vr::test::installeDemandeObjet(f, *d);
    }
};

TEST_F(FiguresPlanes, LinesGivenByTheirEquation) {
    // X = 2: the vertical line through (2, 0).
    const auto x2 = relation(145, "X=2");
    EXPECT_EQ(f.objets[x2].nonValide, 0);
    EXPECT_EQ(reels(x2, 1, 2), (std::vector<double>{2, 0}));
    // The direction of a vertical line may point up or down; the absolute values accept both.
    EXPECT_EQ(std::fabs(reelObjet3(f, x2)), 0);
    EXPECT_EQ(std::fabs(reelObjet4(f, x2)), 1);
    // In a frame of origin (1, 1), i = (2, 0), j = (0, 1): the points (0, 2) and (3, 0) of the frame.
    const auto r = creeObjet(f, codeRepere, "R", {}, {1, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // The frame maps (X, Y) to (1 + 2X, 1 + Y), so (0, 2) becomes (1, 3) and (3, 0) becomes (7,
    // 1).
    const auto d = relation(145, "2X+3Y=6", r);
    EXPECT_EQ(f.objets[d].nonValide, 0);
    const double ux = reelObjet3(f, d), uy = reelObjet4(f, d);
    EXPECT_NEAR(std::hypot(ux, uy), 1, 1e-12);
    // Both (1, 3) and (7, 1) lie on it: their difference is along the direction.
    const double px = reelObjet1(f, d) - 1, py = reelObjet2(f, d) - 3;
    // A null cross product means parallel. This one places the stored point on the line through
    // (1, 3), wherever along it that point was chosen; the next checks the direction against (6,
    // -2).
    EXPECT_NEAR(px * uy - py * ux, 0, 1e-12);
    EXPECT_NEAR(6 * uy - (-2) * ux, 0, 1e-12);
    // An equation whose X and Y vanish.
    const auto nulle = relation(145, "X-X+1=0");
    // The text is accepted by the analysis, as relation() checks; it is the computation that finds
    // both coefficients null and makes the object invalid.
    EXPECT_EQ(f.objets[nulle].raisonNonValide, raisonCoefficientsNuls);
}

TEST_F(FiguresPlanes, AHalfPlaneFollowsItsPointAndItsInequation) {
    // The point on the left of the stored direction, on whichever side it is.
    const auto a = point(0, 0), b = point(1, 0), c = point(0, 2);
    const auto h = creeObjet(f, 173, "h", {a, b, c});
    recalculeObjet(f, h);
    EXPECT_EQ(reels(h, 1, 4), (std::vector<double>{0, 0, 1, 0}));
    // Moving c from y = 2 to y = -2 takes it across the line, so the direction must reverse while
    // the origin stays.
    fixeReelObjet(f, c, 2, -2);
    recalculeObjet(f, h);
    EXPECT_EQ(reels(h, 1, 4), (std::vector<double>{0, 0, -1, 0}));

    // Y > 2X keeps the side where Y - 2X is positive on its left: (0, 1) is there.
    for (const char* texte : {"Y>2X", "Y>=2X", "Y<2X", "Y<=2X"}) {
        const auto p = relation(174, texte);
        const bool superieur = texte[1] == '>';
        // The third character tells the closed forms apart: '=' in "Y>=2X", but '2' in "Y>2X".
        EXPECT_EQ(demiPlanFerme(f.objets[p]), texte[2] == '=') << texte;
        // Cross product of the direction with the vector from the stored point to (0, 1), positive
        // when (0, 1) is on the left. There Y - 2X = 1, so it must be on the left for '>' and on
        // the right for '<'.
        const double gauche = reelObjet3(f, p) * (1 - reelObjet2(f, p)) - reelObjet4(f, p) * (0 - reelObjet1(f, p));
        EXPECT_EQ(gauche > 0, superieur) << texte;
    }
}

TEST_F(FiguresPlanes, PolygonsAreDrawnAsPixelsOfTheView) {
    const auto a = point(0, 0), b = point(1, 0), c = point(0.5, 2);
    const auto p = polygone(155, {a, b, c}, 3);
    const int premier = f.objets[p].premierPoint;
    // Set before the computation and read again at the end: recomputing a polygon may change the
    // coordinates of a vertex but must keep its marks.
    sommetNumero(f, premier).marques = 1;
    recalculeObjet(f, p);
    const double attendus[3][2] = {{0, 0}, {1, 0}, {0.5, 2}};
    for (int k = 0; k < 3; ++k) {
        // The expected pixels go through the figure's own conversion, so the test does not depend
        // on the scale of the view.
        EXPECT_EQ(sommetNumero(f, premier + k).x, xEcranPoint(f, attendus[k][0])) << k;
        EXPECT_EQ(sommetNumero(f, premier + k).y, yEcranPoint(f, attendus[k][1])) << k;
    }
    EXPECT_EQ(sommetNumero(f, premier).marques, 1);

    // A regular polygon needs a whole number of at least 3 vertices, within its curve points.
    struct Cas {
        const char* n;
        double valeur;
        std::uint16_t raison;
    };
    // With room for 6 curve points, 6 vertices just fit and 7 do not; 2 is too few and 2.5 is not
    // whole. A reason of 0 stands for a valid polygon.
    for (const Cas& k : {Cas{"6", 6, 0}, Cas{"2", 2, raisonNombreSommets}, Cas{"2.5", 2.5, raisonNombreSommets},
                         Cas{"7", 7, raisonNombreSommets}}) {
        const auto r = polygone(156, {a, b}, 6, {k.valeur}, {k.n});
        recalculeObjet(f, r);
        EXPECT_EQ(f.objets[r].raisonNonValide, k.raison) << k.n;
        EXPECT_EQ(f.objets[r].nonValide, k.raison != 0) << k.n;
    }
}

}  // namespace
