// Measures, equations of lines, windows of frames, arcs by their end points and regular
// polygons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objetscas.h"
#include "outils.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::FormuleObjet;
using namespace vr::test::cas;

namespace {

// None of the tables expects 77 as a result, so a real still holding it was not written by the
// computation.
constexpr double avant = 77;  // a measure's value before it is computed
const double pi = std::acos(-1.0);

// One row of the measure tables. The antecedents are built in the order given, since their place
// decides their role: in a distance the point comes first, then the line. When raison is not 0 the
// measure must fail with it, and valeur is then ignored.
struct Cas {
    const char* quoi;
    std::uint16_t code;
    std::vector<Objet> antecedents;
    std::vector<FormuleObjet> formules;
    double unite;  // the value of the measure's unit of length, 0 for none
    bool degres;
    double valeur;
    std::uint16_t raison;
};

// Builds the row in a figure of its own, so no object or number carries over to the next row, then
// recomputes the measure as the engine would. The unit and the degrees mark are set between
// creation and recomputation, because the computation reads them.
void verifie(const Cas& c) {
    SCOPED_TRACE(std::string(c.quoi) + ", code " + std::to_string(c.code));
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    const std::vector<std::uint8_t> antecedents = construit(f, c.antecedents);
    std::uint8_t unite = 0;
    // The unit's value comes straight from the reals given here, as only the measure is recomputed
    // afterwards. The formula is fixed at 2vec(i), so it agrees with that value in the rows with a
    // unit, which all use 2.
    if (c.unite != 0) unite = creeObjet(f, codeUniteLongueur, "u", {}, {c.unite, c.unite, 0},
                            {{"2vec(i)", "", typeVecteur}});
    const auto m = creeObjet(f, c.code, "m", antecedents, {avant}, c.formules);
    // Object number 0 stands for no object; going on with it would write the unit and the mark
    // into the wrong descriptor.
    ASSERT_NE(m, 0);
    // Left at 0 when the row has no unit, which makes the measure a plain number.
    f.objets[m].uniteObjet = unite;
    fixeMarqueObjet(f.objets[m], marqueDegres, c.degres);
    recalculeObjet(f, m);
    const TdescripteurObjet& d = f.objets[m];
    if (c.raison == 0) {
        EXPECT_EQ(d.nonValide, 0) << d.raisonNonValide;
        EXPECT_NEAR(reelObjet1(f, m), c.valeur, 1e-12);
    } else {
        EXPECT_EQ(d.nonValide, 1);
        EXPECT_EQ(d.raisonNonValide, c.raison);
        // A measure that fails becomes invalid but keeps its former value: no partial result is
        // written. Equality is exact because nothing may touch the real.
        EXPECT_EQ(reelObjet1(f, m), avant);
    }
}

// A unit of 2 divides a length by 2 and an area by 4: radius 3 gives 1.5, and area 6 also gives
// 1.5. An abscissa is a ratio, so the unit leaves it alone: from origin 1 with 2 as the unit
// point, 3 gives (3 - 1) / (2 - 1) = 2. Areas are positive whichever way the triangle turns. A
// line is given by two points, or alone with the last place left empty.
TEST(Mesures, LengthsAreasAndDistances) {
    const double r2 = std::sqrt(2.0);
    const Cas cas[] = {
        {"radius", 46, {cercle(0, 0, 3)}, {}, 0, false, 3, 0},
        {"radius in a unit of 2", 46, {cercle(0, 0, 3)}, {}, 2, false, 1.5, 0},
        {"area", 47, {P(0, 0), P(4, 0), P(0, 3)}, {}, 0, false, 6, 0},
        {"area turned the other way", 47, {P(0, 0), P(0, 3), P(4, 0)}, {}, 0, false, 6, 0},
        {"area in a unit of 2", 47, {P(0, 0), P(4, 0), P(0, 3)}, {}, 2, false, 1.5, 0},
        {"distance to a line", 48, {P(0, 2), P(0, 0), P(1, 1)}, {}, 0, false, r2, 0},
        {"distance to a line given alone", 48, {P(0, 2), droite(0, 0, r2 / 2, r2 / 2), rien}, {}, 2, false, r2 / 2, 0},
        {"distance to no line", 48, {P(0, 2), P(1, 1), P(1, 1)}, {}, 0, false, 0, raisonDroitePointsConfondus},
        {"length", 163, {P(0, 0), P(3, 4)}, {}, 0, false, 5, 0},
        {"length of a segment given alone", 163, {segment(0, 0, 3, 4), rien}, {}, 2, false, 2.5, 0},
        {"abscissa on a line", 49, {P(3, 0), P(1, 0), P(2, 0)}, {}, 2, false, 2, 0},
        {"abscissa on a vertical line", 49, {P(0, 3), P(0, 0), P(0, 2)}, {}, 0, false, 1.5, 0},
        {"abscissa of a point off the line", 49, {P(0.01, 3), P(0, 0), P(0, 2)}, {}, 0, false, 0, raisonPointHorsDroite},
        {"abscissa on no line", 49, {P(0, 3), P(1, 1), P(1, 1)}, {}, 0, false, 0, raisonDroitePointsConfondus},
    };
    for (const Cas& c : cas) verifie(c);
}

// The geometric angle has no sign, while the angle of vectors does: from i to -j it is -90. A
// scalar product is divided by the square of the unit, (1, 2).(3, 0) = 3 giving 3 / 4 = 0.75.
// Coordinates follow the frame and ignore the unit: with origin (1, 2) and vectors (2, 0) and (0,
// 3), the point (3, 8) has x = (3 - 1) / 2 = 1 and y = (8 - 2) / 3 = 2.
TEST(Mesures, AnglesSlopesAndVectors) {
    const char* u = "vec(i)+2vec(j)";
    // The last two fail differently: nul is computed but has no direction, while impossible
    // divides by a norm of 0 and so has no value at all.
    const FormuleObjet v{u, "", typeVecteur}, i{"vec(i)", "", typeVecteur}, j{"vec(j)", "", typeVecteur},
        moinsJ{"-vec(j)", "", typeVecteur}, nul{"0vec(j)", "", typeVecteur},
        impossible{"vec(i)/norm(vec(i)-vec(i))", "", typeVecteur};
    const Cas cas[] = {
        {"geometric angle", 50, {P(1, 0), P(0, 0), P(0, -1)}, {}, 0, true, 90, 0},
        {"geometric angle in radians", 50, {P(1, 0), P(0, 0), P(-1, 0)}, {}, 0, false, pi, 0},
        {"angle with a null side", 50, {P(0, 0), P(0, 0), P(1, 1)}, {}, 0, false, 0, raisonPointsConfondus},
        {"angle of vectors", 166, {}, {i, moinsJ}, 0, true, -90, 0},
        {"angle of vectors the other way", 166, {}, {i, j}, 0, true, 90, 0},
        {"angle of vectors in radians", 166, {}, {j, i}, 0, false, -pi / 2, 0},
        {"angle with a null vector", 166, {}, {i, nul}, 0, true, 0, raisonVecteursNuls},
        {"angle of a vector that fails", 166, {}, {impossible, i}, 0, true, 0, raisonCalculImpossible},
        {"scalar product", 165, {}, {v, {"3vec(i)", "", typeVecteur}}, 0, false, 3, 0},
        {"scalar product in a unit of 2", 165, {}, {v, {"3vec(i)", "", typeVecteur}}, 2, false, 0.75, 0},
        {"scalar product of a vector that fails", 165, {}, {v, impossible}, 0, false, 0, raisonCalculImpossible},
        {"x of a vector in a frame", 51, {repere(0, 0, 2, 0, 0, 1)}, {v}, 0, false, 0.5, 0},
        {"y of a vector in a frame", 52, {repere(0, 0, 2, 0, 0, 1)}, {v}, 0, false, 2, 0},
        {"x of a vector that fails", 51, {roxy}, {impossible}, 0, false, 0, raisonCalculImpossible},
        {"slope in Roxy", 164, {roxy, P(0, 0), P(2, 1)}, {}, 0, false, 0.5, 0},
        {"slope in a frame", 164, {repere(0, 0, 1, 0, 0, 2), P(0, 0), P(2, 1)}, {}, 0, false, 0.25, 0},
        {"slope of a vertical line", 164, {roxy, P(1, 0), P(1, 3)}, {}, 0, false, 0, raisonDroiteParalleleOrdonnees},
        {"slope of no line", 164, {roxy, P(1, 1), P(1, 1)}, {}, 0, false, 0, raisonDroitePointsConfondus},
        {"x of a point in a frame", 167, {repere(1, 2, 2, 0, 0, 3), P(3, 8)}, {}, 2, false, 1, 0},
        {"y of a point in a frame", 168, {repere(1, 2, 2, 0, 0, 3), P(3, 8)}, {}, 0, false, 2, 0},
        {"y of a point in Roxy", 168, {roxy, P(3, 8)}, {}, 0, false, 8, 0},
    };
    for (const Cas& c : cas) verifie(c);
}

// These tests call the computing functions directly instead of going through the engine, so they
// check the returned reason, 0 for success, and the reals written in the object.
class Constructions : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    // Creates the object without computing it; the test does that itself.
    std::uint8_t objet(std::uint16_t code, const std::vector<Objet>& antecedents) {
        return creeObjet(f, code, "m", construit(f, antecedents));
    }
    // Reals are numbered from 1, and both ends are included.
    std::vector<double> reels(int objet, int premier, int dernier) {
        std::vector<double> r;
        for (int k = premier; k <= dernier; ++k) r.push_back(reelObjet(f, objet, k));
        return r;
    }
};

TEST_F(Constructions, DisplaysOfNumbersAndCoordinates) {
    const auto n = creeObjet(f, codeVariableReelleLibre, "n", {}, {2.5, 0}, {"0"});
    const auto affichage = creeObjet(f, 59, "d", {n});
    EXPECT_EQ(calculeMesure(f, affichage), 0);
    EXPECT_EQ(reelObjet1(f, affichage), 2.5);
    // The coordinates are those in the frame, (3 - 1) / 2 = 1 and (8 - 2) / 3 = 2, kept in reals 4
    // and 5.
    const auto coordonnees = objet(60, {repere(1, 2, 2, 0, 0, 3), P(3, 8)});
    EXPECT_EQ(calculeMesure(f, coordonnees), 0);
    EXPECT_EQ(reels(coordonnees, 4, 5), (std::vector<double>{1, 2}));
}

// Reals 4 to 6 hold a, b and c of ax + by = c. Through (1, 1) and (3, 0) this gives x + 2y = 3.
// The sign does not depend on the order of the points: the horizontal line gives 0, 1, 1 both
// ways. The reduced form divides by the length of (a, b), here the square root of 5. In the frame
// of the seventh row the points become (0, 0) and (2, 1), hence the first row's equation again.
TEST_F(Constructions, EquationsOfLines) {
    struct Cas {
        const char* quoi;
        std::uint16_t code;
        std::vector<Objet> antecedents;
        double a, b, c;
    };
    const double r5 = std::sqrt(5.0);
    const Cas cas[] = {
        {"small whole numbers", 170, {roxy, P(0, 0), P(2, 1)}, 1, -2, 0},
        {"reduced", 171, {roxy, P(0, 0), P(2, 1)}, 1 / r5, -2 / r5, 0},
        {"horizontal", 170, {roxy, P(0, 1), P(3, 1)}, 0, 1, 1},
        {"horizontal the other way", 171, {roxy, P(3, 1), P(0, 1)}, 0, 1, 1},
        {"vertical", 170, {roxy, P(2, 0), P(2, 5)}, 1, 0, 2},
        {"both negative", 170, {roxy, P(1, 1), P(3, 0)}, 1, 2, 3},
        {"in a frame", 170, {repere(1, 1, 2, 0, 0, 2), P(1, 1), P(5, 3)}, 1, -2, 0},
        {"of a line given alone", 170, {roxy, droite(0, 1, 1, 0), rien}, 0, 1, 1},
    };
    for (const Cas& k : cas) {
        const auto e = objet(k.code, k.antecedents);
        EXPECT_EQ(calculeEquationDroite(f, e), 0) << k.quoi;
        const std::vector<double> r = reels(e, 4, 6);
        EXPECT_NEAR(r[0], k.a, 1e-12) << k.quoi;
        EXPECT_NEAR(r[1], k.b, 1e-12) << k.quoi;
        EXPECT_NEAR(r[2], k.c, 1e-12) << k.quoi;
    }
    // Two coinciding points: an invalid display says why.
    const auto e = objet(170, {roxy, P(1, 1), P(1, 1)});
    EXPECT_EQ(calculeEquationDroite(f, e), raisonDroitePointsConfondus);
}

TEST_F(Constructions, WindowOfAFrame) {
    const std::vector<double> vue = reels(objetRoxy, 7, 10);  // xmin, xmax, ymin, ymax
    ASSERT_LT(vue[0], vue[1]);
    ASSERT_LT(vue[2], vue[3]);
    // Origin (1, 1), then the vectors (2, 0) and (0, 1). The window's reals start at 0, so the
    // bounds checked below come from the computation.
    const auto r = creeObjet(f, codeRepere, "R", {}, {1, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    calculeRepere(f, r);
    const std::vector<double> attendu{(vue[0] - 1) / 2, (vue[1] - 1) / 2, vue[2] - 1, vue[3] - 1};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(reels(r, 7, 10)[k], attendu[k], 1e-12) << k;
    // A quarter turn exchanges the extents.
    const auto t = creeObjet(f, codeRepere, "T", {}, {0, 0, 0, 1, -1, 0, 0, 0, 0, 0, 0, 0});
    calculeRepere(f, t);
    // With vectors (0, 1) and (-1, 0), the view's point (x, y) has coordinates (y, -x). The minus
    // sign also swaps the bounds: the lowest ordinate comes from xmax.
    const std::vector<double> tourne{vue[2], vue[3], -vue[1], -vue[0]};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(reels(t, 7, 10)[k], tourne[k], 1e-12) << k;
    // Roxy's window is the view itself, so computing it must give back exactly the same bounds.
    calculeRepere(f, objetRoxy);
    EXPECT_EQ(reels(objetRoxy, 7, 10), vue);
}

TEST_F(Constructions, ArcsByTheirEnds) {
    const double rayon = 2;
    struct Cas {
        const char* quoi;
        std::uint16_t code;
        std::vector<Objet> antecedents;
        std::uint16_t raison;
        // In order: centre, radius, the angles of the two ends in degrees, then the first end and
        // the second.
        std::vector<double> reels;  // 1..9
    };
    // The two sides of the tolerance, which is relative to the radius: for radius 2, an end
    // 2.02e-6 outside is refused and one 1.98e-6 outside is accepted. The accepted end keeps its
    // own coordinates and is not brought onto the circle.
    const double loin = rayon * (1 + 1.01e-6), pres = rayon * (1 + 0.99e-6);
    const Cas cas[] = {
        {"by a centre", 153, {P(2, 0), P(0, -2), P(0, 0)}, 0, {0, 0, 2, 0, 270, 2, 0, 0, -2}},
        {"by a circle", 152, {P(0, 2), P(-2, 0), cercle(0, 0, 2)}, 0, {0, 0, 2, 90, 180, 0, 2, -2, 0}},
        {"second end just on the circle", 153, {P(2, 0), P(0, pres), P(0, 0)}, 0, {0, 0, 2, 0, 90, 2, 0, 0, pres}},
        {"second end off the circle", 153, {P(2, 0), P(0, loin), P(0, 0)}, raisonPointHorsCercle,
         {0, 0, 2, 0, 9, 9, 9, 9, 9}},
        {"first end off the circle", 152, {P(loin, 0), P(0, 2), cercle(0, 0, 2)}, raisonPointHorsCercle,
         {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"circle of no radius", 152, {P(0, 0), P(0, 0), cercle(0, 0, 0)}, raisonRayonArcNul, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"first end on the centre", 153, {P(0, 0), P(0, 2), P(0, 0)}, 0, {9, 9, 9, 0, 0, 9, 9, 9, 9}},
    };
    for (const Cas& k : cas) {
        // Every real starts at 9, a value no computed result takes, so the rows also show how far
        // a computation went before it stopped. A second end off the circle leaves the centre,
        // radius and first angle written; a first end off it leaves everything untouched. A first
        // end on the centre is accepted, with only the two angles set to 0.
        const auto a = creeObjet(f, k.code, "a", construit(f, k.antecedents), std::vector<double>(9, 9));
        EXPECT_EQ(calculeArc(f, a), k.raison) << k.quoi;
        const std::vector<double> r = reels(a, 1, 9);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(r[i], k.reels[i], 1e-9) << k.quoi << ", real " << i + 1;
    }
}

TEST_F(Constructions, RegularPolygon) {
    const auto o = creeObjet(f, codePointLibrePlan, "O", {}, {0, 0, 0});
    const auto v = creeObjet(f, codePointLibrePlan, "V", {}, {1, 0, 0});
    auto demande = vr::test::demandeObjet(f, 156, "p", {o, v}, {6});
    // Set before the object is installed, since the vertices live in the figure's shared array
    // from premierPoint on and this number says how many belong to the polygon.
    demande->descripteurDemande.nbPointsObj = 6;
    const auto p = vr::test::installeDemandeObjet(f, *demande);
    ASSERT_NE(p, 0);
    const int premier = f.objets[p].premierPoint;
    // Marks only the first vertex, so the check below can tell that computing moves the vertices
    // without changing their marks.
    for (int k = 0; k < 6; ++k) sommetNumero(f, premier + k).marques = static_cast<std::uint8_t>(k == 0);

    EXPECT_EQ(calculePolygoneRegulier(f, o, v, 6, p), 0);
    const double y = std::sqrt(3.0) / 2;
    // Counterclockwise from V, by steps of 360 / 6 = 60 degrees: vertex 1 is at (cos 60, sin 60) =
    // (0.5, 0.866...).
    const double sommets[6][2] = {{1, 0}, {0.5, y}, {-0.5, y}, {-1, 0}, {-0.5, -y}, {0.5, -y}};
    for (int k = 0; k < 6; ++k) {
        const TsommetEcran& s = sommetNumero(f, premier + k);
        EXPECT_EQ(s.x, xEcranPoint(f, sommets[k][0])) << k;
        EXPECT_EQ(s.y, yEcranPoint(f, sommets[k][1])) << k;
        EXPECT_EQ(s.marques, k == 0 ? 1 : 0) << k;
    }
    EXPECT_EQ(sommetNumero(f, premier + 1).x, xEcranPoint(f, 0.5));
    // The rounded ordinate differs by less than 3e-5 and must fall on the same screen coordinate.
    EXPECT_EQ(sommetNumero(f, premier + 1).y, yEcranPoint(f, 0.866));
    // No more vertices than curve points, and at least three.
    const TsommetEcran avantErreur = sommetNumero(f, premier + 1);
    // Seven vertices would run past the six reserved, into points that are not the polygon's. The
    // number is refused before anything is written, as the unchanged vertex shows.
    EXPECT_EQ(calculePolygoneRegulier(f, o, v, 7, p), raisonNombreSommets);
    EXPECT_EQ(calculePolygoneRegulier(f, o, v, 2, p), raisonNombreSommets);
    EXPECT_EQ(sommetNumero(f, premier + 1).x, avantErreur.x);
}

}  // namespace
