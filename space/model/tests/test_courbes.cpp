/*
 * Computes curves and plane equations in a new figure and compares the stored integer points, the
 * reasons for invalidity and the displayed texts with values worked out by hand. FigureCourbes
 * registers the calculations when it is built, so that recalculeObjet can find them; its graphe
 * helper then creates a curve, computes it and returns its number. The points of the curves share
 * one array of the figure, where a curve owns a run of fixed length. The equation tests instead
 * write a plane's reals directly, compute the display object and read its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/courbes.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using essai::creeObjet;
using essai::creeObjetAvecPoints;
using essai::FormuleObjet;

struct FigureCourbes : essai::FigureNeuve {
    FigureCourbes() { enregistreCalculsLignesEtSurfaces(); }

    // The frame (o, I, J) of the plane z = 0, made once.
    std::vector<std::uint8_t> oxy() {
        // Zero means that the two points are not made yet. Keeping their numbers lets several
        // curves of one test share the same frame instead of adding two points per curve.
        if (!i_) {
            i_ = static_cast<std::uint8_t>(point("I", 1, 0, 0));
            j_ = static_cast<std::uint8_t>(point("J", 0, 1, 0));
        }
        return {objetOrigine, i_, j_};
    }

    int point(const char* nom, double x, double y, double z) {
        return creeObjet(**this, codePointLibreEspace, nom, {}, {x, y, z, 0});
    }
    // Y = formule(X) on [a; b] with n points in the plane frame of the antecedents, its run
    // holding `place` points; computed by the engine.
    int graphe(const std::vector<std::uint8_t>& repere, const char* formule, double a, double b, double n,
               int place = 1000, const char* nombre = nullptr) {
        // When nombre is given it replaces the count as a formula, so the number of points can
        // follow a variable of the figure and change at a later recalculation.
        const std::string ta = std::to_string(a), tb = std::to_string(b), tn = nombre ? nombre : std::to_string(n);
        // The two lists are in different orders: the reals start with the count asked for and the
        // count stored, then the bounds, while the formulas give the bounds first and the count
        // third. The stored count starts at 0 and is filled in by the calculation.
        const int c = creeObjetAvecPoints(**this, static_cast<std::uint16_t>(place), codeGrapheFormule, "c", repere,
                                          {n, 0, a, b, 0},
                                          {ta.c_str(), tb.c_str(), tn.c_str(), FormuleObjet(formule, "X")});
        recalculeObjet(**this, c);
        return c;
    }
    const TdescripteurObjet& objet(int n) { return objetNumero(**this, n); }
    std::uint8_t i_ = 0, j_ = 0;
    // k counts from 1 and premierPointCourbe is the index of the first entry, hence the - 1. k
    // must not go past the stored count, as the entries after it may belong to another curve.
    const TpointCourbe& pointCourbe(int c, int k) { return pointCourbeNumero(**this, objet(c).premierPointCourbe + k - 1L); }
    // The entries of the run that start a piece, from 1.
    std::vector<int> debutsDeMorceaux(int c) {
        std::vector<int> debuts;
        // The second real is the number of points really stored, which can be lower than the
        // number asked for.
        for (int k = 1; k <= static_cast<int>(reelObjet2(**this, c)); ++k)
            if (pointCourbe(c, k).nouveauMorceau) debuts.push_back(k);
        return debuts;
    }
};

TEST(CourbesEspace, grapheCoupeOuLaFormuleEchoueEtOuElleSaute) {
    FigureCourbes e;
    const auto i = static_cast<std::uint8_t>(e.point("I", 1, 0, 0)), j = static_cast<std::uint8_t>(e.point("J", 0, 1, 0));
    const struct {
        std::vector<std::uint8_t> repere;
        const char* formule;
        double a, b, n;
        // A sample where the formula fails takes no entry. On [-1; 1] with 21 points the step is
        // 0.1 and X = 0 is the 11th sample: 20 entries remain, and the 11th entry, X = 0.1, starts
        // the second piece.
        int stockes;
        std::vector<int> debuts;  // entries that start a piece
    } cas[] = {
        {{objetOrigine, i, j}, "1/X", -1, 1, 21, 20, {1, 11}},
        {{objetOrigine, i, j}, "tan(X)", 0, 3, 31, 31, {1, 17}},
        {{objetPlanOxy, 0, 0}, "1/X", -1, 1, 21, 20, {1, 11}},
    };
    // tan(X) fails nowhere on its 31 samples, so they are all stored. The cut comes from the jump
    // between X = 1.5, about 14.1, and X = 1.6, about -34.2, which is the 17th entry. The third
    // case takes its frame from a plane, with 0 for the two antecedents it does not use.
    for (const auto& k : cas) {
        const int c = e.graphe(k.repere, k.formule, k.a, k.b, k.n);
        ASSERT_FALSE(e.objet(c).objetInvalide) << k.formule << " " << e.objet(c).raisonInvalidite;
        EXPECT_EQ(reelObjet2(*e, c), k.stockes) << k.formule;
        EXPECT_EQ(e.debutsDeMorceaux(c), k.debuts) << k.formule;
    }
    // The second piece of 1/X starts at X = 0.1, Y = 10, in integer coordinates.
    const int c = e.graphe({objetPlanOxy, 0, 0}, "1/X", -1, 1, 21);
    const TpointCourbe& p = e.pointCourbe(c, 11);
    EXPECT_EQ(p.x, coordonneeEntiere(*e, 0.1));
    EXPECT_EQ(p.y, coordonneeEntiere(*e, 10));
    EXPECT_EQ(p.z, 0);
}

TEST(CourbesEspace, nombreDePointsEtBornesRefuses) {
    FigureCourbes e;
    const struct {
        double a, b, n;
        std::uint16_t raison;
    } cas[] = {{0, 1, 1, raisonNombrePointsCourbe},
               {0, 1, 1001, raisonNombrePointsCourbe},
               {0, 1, 2.5, raisonNombrePointsCourbe},
               {2, 2, 10, raisonBornes},
               {0, 1, 1000, 0},
               {0, 1, 2, 0}};
    // The accepted counts are the whole numbers from 2 to 1000, and both ends are tried along with
    // 1 and 1001. The refused bounds are equal ones, which leave no interval to sample.
    for (const auto& k : cas) {
        const int c = e.graphe(e.oxy(), "X", k.a, k.b, k.n);
        EXPECT_EQ(e.objet(c).raisonInvalidite, k.raison) << k.n;
        EXPECT_EQ(e.objet(c).objetInvalide, k.raison != 0);
    }
    // Three points O, I, J in line make no frame.
    const auto i = static_cast<std::uint8_t>(e.point("I", 1, 0, 0)), j = static_cast<std::uint8_t>(e.point("J", 2, 0, 0));
    EXPECT_EQ(e.objet(e.graphe({objetOrigine, i, j}, "X", 0, 1, 5)).raisonInvalidite, raisonPointsAlignes);
    // A plane without a frame of its own gives none either; the curve keeps the reason it had.
    const auto plan = static_cast<std::uint8_t>(
        creeObjet(*e, codePlanNomme, "P", {objetOrigine, objetOrigine, objetOrigine}, {0, 0, 1, 0}));
    const int sansRepere = e.graphe({plan, 0, 0}, "X", 0, 1, 5);
    EXPECT_TRUE(e.objet(sansRepere).objetInvalide);
    EXPECT_EQ(e.objet(sansRepere).raisonInvalidite, 0);
}

TEST(CourbesEspace, uneCourbeSansAucunPointValideLeDit) {
    FigureCourbes e;
    // The figure's world runs from -50 to 50.
    const int c = e.graphe(e.oxy(), "X+100", 0, 1, 10);
    EXPECT_TRUE(e.objet(c).objetInvalide);
    EXPECT_EQ(e.objet(c).raisonInvalidite, raisonCourbeSansPoint);
    EXPECT_EQ(reelObjet2(*e, c), 0);
}

TEST(CourbesEspace, uneCourbeNonDessineeGardeSesPoints) {
    FigureCourbes e;
    const auto i = static_cast<std::uint8_t>(e.point("I", 1, 0, 0)), j = static_cast<std::uint8_t>(e.point("J", 0, 1, 0));
    const int c = e.graphe({objetOrigine, i, j}, "X*X", 0, 2, 5);
    ASSERT_EQ(reelObjet2(*e, c), 5);
    // This is a copy, not a reference, because the recalculation below may rewrite the same entry.
    const TpointCourbe avant = e.pointCourbe(c, 5);
    objetNumero(*e, c).style.motStyle |= styleNonDessine;
    // premierReel + 2 is the third real, z, so J becomes (0, 1, 3). The hidden curve must not take
    // this into account yet.
    reelNumero(*e, e.objet(j).premierReel + 2L) = 3;  // J moves up
    recalculeObjet(*e, c);
    const TpointCourbe& apres = e.pointCourbe(c, 5);
    EXPECT_EQ(apres.y, avant.y);
    EXPECT_EQ(apres.z, avant.z);
    objetNumero(*e, c).style.motStyle &= static_cast<std::uint16_t>(~styleNonDessine);
    recalculeObjet(*e, c);
    // The fifth point has X = 2 and Y = 4, so its z is 4 * 3 = 12. Reaching it shows that the
    // curve catches up with the moved frame once it is drawn again.
    EXPECT_EQ(e.pointCourbe(c, 5).z, coordonneeEntiere(*e, 12));
}

TEST(CourbesEspace, uneCourbeNeDebordePasDeSaPlace) {
    FigureCourbes e;
    const int a = creeObjet(*e, codeVariableReelleLibre, "a", {}, {21, 0}, {"21"});
    // The run holds 21 points and the count is the formula "a", so changing the variable later can
    // ask for more points than there is room for.
    const int c = e.graphe(e.oxy(), "X", 0, 1, 21, 21, "a");
    ASSERT_EQ(reelObjet2(*e, c), 21);
    // This curve is created after c with a run of its own, so points written past the end of c's
    // run could be seen as changes in its values.
    const int suivante = e.graphe(e.oxy(), "2", 0, 1, 5, 5);
    ASSERT_EQ(reelObjet2(*e, suivante), 5);
    std::vector<std::int32_t> avant;
    for (int k = 1; k <= 5; ++k) avant.push_back(e.pointCourbe(suivante, k).y);

    reelNumero(*e, e.objet(a).premierReel) = 41;
    recalculeObjet(*e, c);
    EXPECT_FALSE(e.objet(c).objetInvalide);
    // The first real keeps the 41 points asked for and the second the 21 stored. Code that goes
    // through the points must use the second.
    EXPECT_EQ(reelObjet1(*e, c), 41);
    EXPECT_EQ(reelObjet2(*e, c), 21);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(e.pointCourbe(suivante, k).y, avant[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(CourbesEspace, unChangementDEchelleRecalculeLesPointsEntiers) {
    FigureCourbes e;
    const int c = e.graphe(e.oxy(), "X", 0, 1, 2);
    ASSERT_EQ(e.pointCourbe(c, 2).x, coordonneeEntiere(*e, 1));
    // The stored points are integers computed with the old scale, so they go stale when it changes
    // and recalculeCourbes has to be called. The expected value below is computed again under the
    // new scale.
    e->echelleEntiere *= 2;
    recalculeCourbes(*e);
    EXPECT_EQ(e.pointCourbe(c, 2).x, coordonneeEntiere(*e, 1));
    EXPECT_EQ(e.pointCourbe(c, 2).y, e.pointCourbe(c, 2).x);
}

TEST(CourbesEspace, courbeParametreeDansUnRepere) {
    FigureCourbes e;
    // The first three formulas are the bounds of t and the count, the last three the coordinates.
    // With 3 points t is 0, 0.5 and 1, so the second point is (0.5, 0.25, 1).
    const std::vector<FormuleObjet> formules{"0", "1", "3", FormuleObjet("t", "t"), FormuleObjet("t*t", "t"),
                                             FormuleObjet("1", "t")};
    const int droite = creeObjetAvecPoints(*e, 3, codeCourbeParametree, "c", {objetRxyz}, {3, 0, 0, 1, 0, 0, 1}, formules);
    recalculeObjet(*e, droite);
    ASSERT_EQ(reelObjet2(*e, droite), 3);
    EXPECT_EQ(e.pointCourbe(droite, 2).x, coordonneeEntiere(*e, 0.5));
    EXPECT_EQ(e.pointCourbe(droite, 2).y, coordonneeEntiere(*e, 0.25));
    EXPECT_EQ(e.pointCourbe(droite, 2).z, coordonneeEntiere(*e, 1));

    const auto r = static_cast<std::uint8_t>(
        creeObjet(*e, codeRepere, "R", {objetOrigine}, {1, 2, 3, 2, 0, 0, 0, 2, 0, 0, 0, 2}));
    const int c = creeObjetAvecPoints(*e, 3, codeCourbeParametree, "d", {r}, {3, 0, 0, 1, 0, 0, 1}, formules);
    recalculeObjet(*e, c);
    ASSERT_EQ(reelObjet2(*e, c), 3);
    EXPECT_EQ(e.pointCourbe(c, 3).x, coordonneeEntiere(*e, 3));
    EXPECT_EQ(e.pointCourbe(c, 3).y, coordonneeEntiere(*e, 4));
    EXPECT_EQ(e.pointCourbe(c, 3).z, coordonneeEntiere(*e, 5));
}

TEST(CourbesEspace, directionsProchesAuDelaDe095) {
    // Both vectors have length 1, so their scalar product is the first coordinate of the second
    // one. 0.96 is accepted, the bound 0.95 itself is not, and the opposite direction gives -1 and
    // is refused: the sign counts.
    EXPECT_TRUE(directionsProches(1, 0, 0, 0.96, std::sqrt(1 - 0.96 * 0.96), 0));
    EXPECT_FALSE(directionsProches(1, 0, 0, 0.95, std::sqrt(1 - 0.95 * 0.95), 0));
    EXPECT_FALSE(directionsProches(1, 0, 0, -1, 0, 0));
}

TEST(EquationsAffichees, coefficientsEntiersSimples) {
    FigureCourbes e;
    const auto repere = static_cast<std::uint8_t>(
        creeObjet(*e, codeRepere, "R", {objetOrigine}, {1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1}));
    const struct {
        double a, b, c, d;  // a x + b y + c z + d = 0
        std::uint8_t repere;
        double decimales;
        const char* texte;
    } cas[] = {
        {2, 4, 6, -8, objetRxyz, 0, " X +2Y +3Z = 4"},
        {1, 0, 0, -5, objetRxyz, 0, " X = 5"},
        {0, -1, 0, -2, objetRxyz, 0, " Y = -2"},
        {0.6, 0.8, 0, -1, objetRxyz, 0, " 3X +4Y = 5"},
        {1, 2, -1, -3, objetRxyz, 0, " X +2Y -Z = 3"},
        {0.3, 0.4, 1.2, -1, objetRxyz, 0, " 3X +4Y +12Z = 10"},
        {0, 1, 1, 0, objetRxyz, 0, " Y +Z = 0"},
        {1, 0, 0, -5, repere, 0, " X = 2"},
        {1, 0, 0, -2.125, objetRxyz, 2.5, " X = 2.13"},
        {1, 1, 1, -1, objetRxyz, 0, " X +Y +Z = 1"},
    };
    // The text must give the smallest whole coefficients with the first one positive: 0.6x + 0.8y
    // = 1 becomes 3X +4Y = 5, and -y - 2 = 0 becomes Y = -2. A request for 2.5 decimals counts as
    // 2, and 2.125 is then shown as 2.13.
    for (const auto& k : cas) {
        // The plane's reals hold a normal of length 1, so the four coefficients are divided by the
        // same norm. The plane is unchanged, but the display has to find the simple ratios again
        // from values such as 2 / 7.48.
        const double n = std::sqrt(k.a * k.a + k.b * k.b + k.c * k.c);
        const auto plan = static_cast<std::uint8_t>(creeObjet(*e, codePlanNomme, "P", {objetOrigine, objetOrigine, objetOrigine},
                                                              {k.a / n, k.b / n, k.c / n, k.d / n}));
        const int affichage = creeObjet(*e, codeAffichageEquationPlan, "E", {k.repere, plan, 0, 0}, {0, 0, k.decimales});
        calculeEquationAffichee(*e, affichage);
        ASSERT_FALSE(e.objet(affichage).objetInvalide) << k.texte;
        EXPECT_EQ(texteEquationPlan(*e, affichage), k.texte);
    }
}

TEST(EquationsAffichees, planParTroisPointsAlignes) {
    FigureCourbes e;
    const auto a = static_cast<std::uint8_t>(e.point("A", 0, 0, 0)), b = static_cast<std::uint8_t>(e.point("B", 1, 1, 1));
    const auto c = static_cast<std::uint8_t>(e.point("C", 2, 2, 2)), d = static_cast<std::uint8_t>(e.point("D", 0, 0, 1));
    // Here the plane is given by three points after the frame, instead of one plane followed by
    // two zeros. A, B and C lie on one line and set no plane.
    const int aligne = creeObjet(*e, codeAffichageEquationPlan, "E", {objetRxyz, a, b, c}, {0, 0, 0});
    calculeEquationAffichee(*e, aligne);
    EXPECT_EQ(e.objet(aligne).raisonInvalidite, raisonPlanNonValide);
    // A, B and D do set one: it holds the directions (1, 1, 1) and (0, 0, 1), so its points
    // satisfy x = y.
    const int vertical = creeObjet(*e, codeAffichageEquationPlan, "F", {objetRxyz, a, b, d}, {0, 0, 0});
    calculeEquationAffichee(*e, vertical);
    EXPECT_EQ(texteEquationPlan(*e, vertical), " X -Y = 0");
}

TEST(EquationsAffichees, decimalesRameneesDe0A6) {
    FigureCourbes e;
    const auto plan = static_cast<std::uint8_t>(
        creeObjet(*e, codePlanNomme, "P", {objetOrigine, objetOrigine, objetOrigine}, {1, 0, 0, -2.123456789}));
    const struct {
        const char* formule;
        double valeur;
        double decimales;
        const char* texte;
    } cas[] = {{"-3", -3, 0, " X = 2"}, {"7.4", 7.4, 6, " X = 2.123457"}, {"2.5", 2.5, 2, " X = 2.12"}};
    // The loop goes through recalculeObjet, unlike the tests above that call the calculation
    // directly, so the calculation must be registered for this construction.
    EXPECT_NE(calculConstruction(codeAffichageEquationPlan), nullptr);
    for (const auto& k : cas) {
        const int a = creeObjet(*e, codeAffichageEquationPlan, "E", {objetRxyz, plan, 0, 0}, {0, 0, k.valeur}, {k.formule});
        recalculeObjet(*e, a);
        ASSERT_FALSE(e.objet(a).objetInvalide) << k.formule;
        // The corrected number of decimals is written back to the third real: -3 becomes 0, 7.4
        // becomes 6 and 2.5 becomes 2. The text uses this corrected value, so 2.123456789 is shown
        // as 2, 2.123457 and 2.12.
        EXPECT_EQ(reelObjet3(*e, a), k.decimales) << k.formule;
        EXPECT_EQ(texteEquationPlan(*e, a), k.texte);
    }
}

}  // namespace
}  // namespace kr
