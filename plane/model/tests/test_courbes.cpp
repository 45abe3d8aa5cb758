// Curves and graphs sampled into strokes: where a stroke breaks, the number of points, the
// bounds and the window, graphs of functions, of sequences and of functions defined by values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "outils.h"
#include "traces.h"
#include "plane/model/constructions/courbes.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::FormuleObjet;
using Point = vr::test::PointTrace;

namespace {
const double pi = std::acos(-1.0);

class Courbes : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    Courbes() { fenetre(-10, 10); }

    // The window's X range in Roxy.
    void fenetre(double xmin, double xmax) {
        fixeReelObjet(f, objetRoxy, 7, xmin);
        fixeReelObjet(f, objetRoxy, 8, xmax);
    }

    // A curve of the code with its bounds, number of points and formulas, its run holding
    // `reserve` points (the number of points by default), computed.
    std::uint8_t courbe(std::uint16_t code, double a, double b, double n, std::vector<FormuleObjet> formules,
                        std::vector<std::uint8_t> antecedents = {objetRoxy}, int reserve = 0) {
        std::vector<FormuleObjet> toutes{texte(a), texte(b), texte(n)};
        if (code == codeGrapheSuite) toutes.pop_back();
        toutes.insert(toutes.end(), formules.begin(), formules.end());
        auto d = vr::test::demandeObjet(f, code, "c", antecedents, {n, 0, a, b}, toutes);
        d->descripteurDemande.nbPointsObj = static_cast<std::uint16_t>(reserve ? reserve : std::max(1.0, n));
        const auto c = vr::test::installeDemandeObjet(f, *d);
        recalculeObjet(f, c);
        return c;
    }
    static FormuleObjet texte(double x) {
        std::string t = std::to_string(x);
        return x < 0 ? FormuleObjet("0" + t) : FormuleObjet(t);
    }
    std::vector<Point> points(int o) { return vr::test::pointsTraces(f, o); }
    static int traits(const std::vector<Point>& p) { return vr::test::nombreTraits(p); }
    bool valide(int o) const { return f.objets[o].nonValide == 0; }
    std::uint16_t raison(int o) const { return f.objets[o].raisonNonValide; }
};

// Within a stroke, no two consecutive points lie on either side of one of the abscissas.
void aucunTraitNeFranchit(const std::vector<Point>& p, const std::vector<double>& coupures) {
    for (std::size_t k = 1; k < p.size(); ++k) {
        if (p[k].debut) continue;
        for (double x : coupures)
            EXPECT_FALSE((p[k - 1].x - x) * (p[k].x - x) < 0) << "joined across " << x << " at point " << k;
    }
}

TEST_F(Courbes, StrokesBreakAtPoles) {
    // 1/x on [-2, 2], with or without a sample on 0: two branches never joined.
    for (const double n : {100.0, 101.0}) {
        const auto c = courbe(codeGrapheFormule, -2, 2, n, {{"1/X", "X"}});
        ASSERT_TRUE(valide(c)) << raison(c);
        const std::vector<Point> p = points(c);
        EXPECT_EQ(traits(p), 2) << n;
        aucunTraitNeFranchit(p, {0});
        EXPECT_NEAR(p.front().x, -2, 0.01);
        EXPECT_NEAR(p.back().x, 2, 0.01);
    }
    // tan x breaks at each pole though no sample falls on one.
    const auto t = courbe(codeGrapheFormule, -5, 5, 200, {{"tan(X)", "X"}});
    ASSERT_TRUE(valide(t));
    const std::vector<Point> p = points(t);
    EXPECT_EQ(traits(p), 5);
    aucunTraitNeFranchit(p, {-3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2});
}

TEST_F(Courbes, SmoothCurvesAreOneStroke) {
    const auto cercle = courbe(codeCourbeParametree, 0, 2 * pi, 100, {{"cos(t)", "t"}, {"sin(t)", "t"}});
    ASSERT_TRUE(valide(cercle));
    const std::vector<Point> p = points(cercle);
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(traits(p), 1);
    EXPECT_NEAR(p[25].x, std::cos(25 * 2 * pi / 99), 0.01);
    EXPECT_NEAR(p[25].y, std::sin(25 * 2 * pi / 99), 0.01);
    // A spiral in polar coordinates, and a parabola.
    const auto spirale = courbe(codeCourbePolaire, 0, 4 * pi, 300, {{"t/4", "t"}});
    ASSERT_TRUE(valide(spirale));
    EXPECT_EQ(traits(points(spirale)), 1);
    const auto parabole = courbe(codeGrapheFormule, -3, 3, 50, {{"X^2-1", "X"}});
    EXPECT_EQ(traits(points(parabole)), 1);
    // Where the formula cannot be computed the curve stops and starts again after.
    const auto racine = courbe(codeGrapheFormule, -3, 3, 61, {{"sqrt(abs(X)-1)", "X"}});
    const std::vector<Point> q = points(racine);
    EXPECT_EQ(traits(q), 2);
    for (const Point& k : q) EXPECT_GE(std::fabs(k.x), 1 - 1e-9);
}

TEST_F(Courbes, NumbersOfPointsAndBounds) {
    struct Cas {
        std::uint16_t code;
        double a, b, n;
        std::uint16_t raison;
    };
    const Cas cas[] = {
        {codeGrapheFormule, -1, 1, 1, raisonNombrePointsCourbe},
        {codeGrapheFormule, -1, 1, 1500.5, raisonNombrePointsCourbe},
        {codeCourbeParametree, -1, 1, 1501, raisonNombrePointsCourbe},
        {codeGrapheFormule, -1, 1, 1500, 0},
        {codeGrapheFormule, 1, 1, 10, raisonBornes},
        // A graph beyond the window's X range; a parametric curve is not held to it.
        {codeGrapheFormule, 20, 30, 10, raisonGrapheHorsFenetre},
        {codeCourbeParametree, 20, 30, 10, 0},
        {codeCourbePolaire, 20, 30, 10, 0},
    };
    for (const Cas& c : cas) {
        std::vector<FormuleObjet> formules{{"X", "X"}};
        if (c.code != codeGrapheFormule) formules = {{"t", "t"}, {"1", "t"}};
        if (c.code == codeCourbePolaire) formules = {{"1", "t"}};
        const auto o = courbe(c.code, c.a, c.b, c.n, formules, {objetRoxy}, 1500);
        EXPECT_EQ(raison(o), c.raison) << c.code << " on [" << c.a << ", " << c.b << "] with " << c.n;
        EXPECT_EQ(valide(o), c.raison == 0);
    }
    // Bounds in decreasing order draw the same curve; a graph is cut to the window.
    const std::vector<Point> croissant = points(courbe(codeGrapheFormule, -1, 3, 40, {{"X^3", "X"}}));
    const std::vector<Point> decroissant = points(courbe(codeGrapheFormule, 3, -1, 40, {{"X^3", "X"}}));
    ASSERT_EQ(croissant.size(), decroissant.size());
    for (std::size_t k = 0; k < croissant.size(); ++k) EXPECT_EQ(croissant[k].y, decroissant[k].y);
    fenetre(0, 2);
    const std::vector<Point> coupe = points(courbe(codeGrapheFormule, -1, 3, 21, {{"X", "X"}}));
    EXPECT_NEAR(coupe.front().x, 0, 1e-2);
    EXPECT_NEAR(coupe.back().x, 2, 1e-2);
    // A curve without any point.
    EXPECT_EQ(raison(courbe(codeGrapheFormule, 0, 1, 10, {{"sqrt(0-X-1)", "X"}})), raisonCourbeSansPoint);
}

TEST_F(Courbes, GraphsOfFunctionsAndSequences) {
    const auto g = creeObjet(f, 54, "g", {}, {}, {"x^2"});
    recalculeObjet(f, g);
    const auto graphe = courbe(codeGrapheFonction, -2, 2, 41, {}, {objetRoxy, g});
    ASSERT_TRUE(valide(graphe));
    const std::vector<Point> p = points(graphe);
    ASSERT_EQ(p.size(), 41u);
    EXPECT_EQ(traits(p), 1);
    EXPECT_NEAR(p[10].y, 1, 0.01);

    // The terms of a sequence as separate points, from the first whole index within the bounds.
    const auto u = creeObjet(f, 101, "u", {}, {0, 0}, {"0", "n"});
    recalculeObjet(f, u);
    const auto peu = courbe(codeGrapheSuite, -3, 2.5, 0, {}, {objetRoxy, u}, 1500);
    ASSERT_TRUE(valide(peu)) << raison(peu);
    const std::vector<Point> termes = points(peu);
    ASSERT_EQ(termes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(termes[k].x, k, 1e-2);
        EXPECT_TRUE(termes[k].debut);
    }
    fenetre(-10, 6000);
    const auto beaucoup = courbe(codeGrapheSuite, 0, 5000, 0, {}, {objetRoxy, u}, 1500);
    const std::vector<Point> tous = points(beaucoup);
    ASSERT_EQ(tous.size(), 1500u);
    EXPECT_NEAR(tous.back().x, 1499, 1 / f.pixelsParUnite);
    EXPECT_EQ(traits(tous), 1500);
    // No whole index between the bounds.
    EXPECT_EQ(raison(courbe(codeGrapheSuite, 2.2, 2.8, 0, {}, {objetRoxy, u}, 1500)), raisonBornes);
}

TEST_F(Courbes, GraphsOfFunctionsDefinedByValues) {
    const auto fonction = [this](bool jointe) {
        const auto v = creeObjet(f, codeFonctionParValeurs, jointe ? "F" : "G");
        Tfonction* record = fonctionObjet(f, v);
        record->interpolee = jointe;
        for (const auto& p : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}, {3.0, 1.0}}) ajoutePointFonction(*record, p.first, p.second);
        return v;
    };
    // Drawn joined: its own points within the interval and the interpolated ends.
    const auto jointe = courbe(codeGrapheFonction, 0.5, 2.5, 10, {}, {objetRoxy, fonction(true)});
    ASSERT_TRUE(valide(jointe));
    std::vector<Point> p = points(jointe);
    ASSERT_EQ(p.size(), 4u);
    const double attendus[4][2] = {{0.5, 0.5}, {1, 1}, {2, 0}, {2.5, 0.5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(p[k].x, attendus[k][0], 1e-2) << k;
        EXPECT_NEAR(p[k].y, attendus[k][1], 1e-2) << k;
        EXPECT_EQ(p[k].debut, k == 0) << k;
    }
    // Not joined: its own points only, each alone.
    const auto separee = courbe(codeGrapheFonction, 0.5, 2.5, 10, {}, {objetRoxy, fonction(false)});
    p = points(separee);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].debut && p[1].debut);
    // More points than its run holds: those that fit, and real 2 says how many.
    const auto petite = courbe(codeGrapheFonction, 0.5, 2.5, 10, {}, {objetRoxy, fonction(true)}, 3);
    EXPECT_TRUE(valide(petite));
    EXPECT_EQ(reelObjet(f, petite, 2), 3);
    // An interval outside its abscissas.
    EXPECT_EQ(raison(courbe(codeGrapheFonction, 5, 6, 10, {}, {objetRoxy, fonction(true)})), raisonGrapheHorsFenetre);
}

TEST_F(Courbes, AHiddenCurveKeepsItsPoints) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {1, 0}, {"0"});
    const auto c = courbe(codeGrapheFormule, 0, 1, 5, {{"a*X", "X"}});
    const double avant = points(c).back().y;
    EXPECT_NEAR(avant, 1, 1e-2);
    appliqueStyle(f.objets[c].styleObjet, commandeStyleCacher);
    fixeReelObjet(f, a, 1, 2);
    recalculeObjet(f, c);
    EXPECT_EQ(points(c).back().y, avant);
    appliqueStyle(f.objets[c].styleObjet, commandeStyleMontrer);
    recalculeObjet(f, c);
    EXPECT_NEAR(points(c).back().y, 2, 1e-2);
}

}  // namespace
