// Wanted positions of free objects turned into their parameters, and the parameters of free
// objects read, put back and followed by their dependants.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plane/model/dependants.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"
#include "plane/text/parametreslibres.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// The places are chosen for easy sums. OA is 4 long and lies on the x axis, the circle c has
// radius 2, and the frame K is 4 by 2. E and F are at 2(cos 10°, ∓sin 10°), that is at 350 and 10
// degrees, so the arc a crosses the angle 0. The lines are in order of creation, on which the test
// of the values depends.
const std::string figureLibres = joint({
    "O point libre",
    "Objet libre O, param\xE8tres: 0, 0",
    "A point libre",
    "Objet libre A, param\xE8tres: 4, 0",
    "s segment [OA]",
    "P point libre sur le segment s",
    "H point libre sur la demi-droite [OA)",
    "D point libre sur la droite (OA)",
    "R point libre",
    "Objet libre R, param\xE8tres: 0, 2",
    "c cercle de centre O passant par R",
    "C point libre sur le cercle c",
    "E point libre",
    "Objet libre E, param\xE8tres: 1.969615506, -0.3472963553",
    "F point libre",
    "Objet libre F, param\xE8tres: 1.969615506, 0.3472963553",
    "a arc d'origine E et d'extr\xE9mit\xE9 F sur un cercle de centre O",
    "X point libre sur l'arc a",
    "n entier libre de [0,4]",
    "m r\xE9""el libre de [0,10]",
    "k r\xE9""el libre",
    "w entier libre",
    "T point libre",
    "Objet libre T, param\xE8tres: 4, 2",
    "K cadre de diagonale [OT]",
    "Q point libre dans le cadre K",
    "I milieu du segment s",
});

class ParametresLibres : public TexteFigure {
protected:
    void SetUp() override { ASSERT_EQ(lit(figureLibres), 0); }

    // The parameters for a wanted place, or the error.
    struct Resultat {
        std::uint16_t erreur = 0;
        double p1 = 0, p2 = 0;
    };
    Resultat parametres(std::string_view nom, double x, double y = 0) {
        Resultat r;
        // -99 is none of the expected parameters, so finding it after an error shows that p1 was
        // not written.
        r.p1 = r.p2 = -99;
        parametresObjetLibre(f, objet(nom), x, y, r.p1, r.p2, r.erreur);
        return r;
    }
};

TEST_F(ParametresLibres, PointsOnTheirSupports) {
    struct Cas {
        const char* objet;
        double x, y;
        std::uint16_t erreur;
        double p1;
    };
    const double pi = std::numbers::pi;
    // On OA the parameter is the distance divided by 4: 2 gives 0.5, 40 gives 10 on the half-line.
    // A place just past an end is brought back to it (4.000001 gives 1), but 5 is refused. On the
    // circle it is the angle, from -pi/2 at the bottom to pi at the left. On the arc (2, 0) is at
    // 360 degrees, hence (360 - 350) / 20 = 0.5. The whole number w rounds 2.6 to 3.
    const Cas cas[] = {
        {"P", 2, 0, 0, 0.5},
        {"P", 4.000001, 0, 0, 1},
        {"P", -0.000001, 0, 0, 0},
        {"P", 5, 0, erreurAffectationImpossible, -99},
        {"P", 2, 1, erreurAffectationImpossible, -99},
        {"H", -4e-7, 0, 0, 0},
        {"H", -1, 0, erreurAffectationImpossible, -99},
        {"H", 40, 0, 0, 10},
        {"D", -40, 0, 0, -10},
        {"C", 0, -2, 0, -pi / 2},
        {"C", -2, 0, 0, pi},
        {"C", 0, -2.1, erreurAffectationImpossible, -99},
        // The arc from 350 to 10 degrees is read from 350 to 370.
        {"X", 2, 0, 0, 0.5},
        {"X", 0, 2, erreurAffectationImpossible, -99},
        {"X", 1.969615506, -0.3472963553, 0, 0},
        {"k", -7.5, 0, 0, -7.5},
        {"w", 2.6, 0, 0, 3},
        {"I", 2, 0, erreurObjetNonLibre, -99},
    };
    for (const Cas& c : cas) {
        const Resultat r = parametres(c.objet, c.x, c.y);
        EXPECT_EQ(r.erreur, c.erreur) << c.objet << " " << c.x << "," << c.y;
        EXPECT_NEAR(r.p1, c.p1, 1e-7) << c.objet << " " << c.x << "," << c.y;
        EXPECT_EQ(nomErreur1.str(), c.objet);
    }
    // The frame is 4 wide, so x = 1 gives 1/4, and a point on its lower edge is accepted; x = 5
    // lies outside.
    const Resultat q = parametres("Q", 1, 0);
    EXPECT_EQ(q.erreur, 0);
    EXPECT_NEAR(q.p1, 0.25, 1e-12);
    EXPECT_EQ(parametres("Q", 5, 0).erreur, erreurAffectationImpossible);
    const Resultat o = parametres("O", 3, -4);
    EXPECT_EQ(o.p1, 3);
    EXPECT_EQ(o.p2, -4);
}

TEST_F(ParametresLibres, NumbersInIntervalsWrapWhenTheirPilotingLoops) {
    struct Cas {
        const char* objet;
        bool boucle;
        double x;
        std::uint16_t erreur;
        double p1;
    };
    // The parameter is the fraction of the interval. For n, 2.6 is rounded to 3 and gives 3/4.
    // When looping, a whole number wraps over the five values 0 to 4, so 6 becomes 1 (0.25) and -1
    // becomes 4 (1). A real wraps over the length 10: 12.5 becomes 2.5, -2.5 becomes 7.5. A number
    // as far away as 1e11 is refused even when looping.
    const Cas cas[] = {
        {"n", false, 3, 0, 0.75},
        {"n", false, 2.6, 0, 0.75},
        {"n", false, 6, erreurAffectationImpossible, -99},
        {"n", false, -1, erreurAffectationImpossible, -99},
        {"n", true, 6, 0, 0.25},
        {"n", true, -1, 0, 1},
        {"n", true, 1e11, erreurAffectationImpossible, -99},
        {"m", false, 2.5, 0, 0.25},
        {"m", false, 12.5, erreurAffectationImpossible, -99},
        {"m", true, 12.5, 0, 0.25},
        {"m", true, -2.5, 0, 0.75},
    };
    for (const Cas& c : cas) {
        // For these numbers the mark means that the piloting loops. It is written in each row,
        // false included, because the rows share one figure.
        fixeMarqueObjet(f.objets[objet(c.objet)], marqueSecondeSolution, c.boucle);
        const Resultat r = parametres(c.objet, c.x);
        EXPECT_EQ(r.erreur, c.erreur) << c.objet << " " << c.x << (c.boucle ? " looped" : "");
        EXPECT_NEAR(r.p1, c.p1, 1e-12) << c.objet << " " << c.x << (c.boucle ? " looped" : "");
    }
    // An interval reduced to one value takes that value only.
    const int n = objet("n");
    // Reals 2 and 3 of n are its bounds. With both at 3 the length is zero, and the fraction is
    // given as 0 instead of being divided by it.
    fixeReelObjet(f, n, 2, 3);
    fixeReelObjet(f, n, 3, 3);
    EXPECT_EQ(parametres("n", 3).erreur, 0);
    EXPECT_EQ(parametres("n", 3).p1, 0);
    EXPECT_EQ(parametres("n", 4).erreur, erreurAffectationImpossible);
    // An invalid free object cannot be placed.
    f.objets[objet("P")].nonValide = 1;
    EXPECT_EQ(parametres("P", 2, 0).erreur, erreurAffectationImpossible);
}

TEST_F(ParametresLibres, TheFirstErrorStands) {
    double p1 = 0, p2 = 0;
    std::uint16_t erreur = erreurNomInconnu;
    // The place (2, 0) would be accepted on a clear slot, so only the error already there is being
    // tested.
    parametresObjetLibre(f, objet("P"), 2, 0, p1, p2, erreur);
    EXPECT_EQ(erreur, erreurNomInconnu);
}

TEST_F(ParametresLibres, DependantsAreClosedInOnePass) {
    TensembleObjets e{};
    e.ajoute(objet("A"));
    ajouteDependants(f, e);
    for (const char* nom : {"A", "s", "P", "H", "D", "I"}) EXPECT_TRUE(e.contient(objet(nom))) << nom;
    for (const char* nom : {"O", "R", "c", "C", "a", "X", "n", "k", "K", "Q"}) EXPECT_FALSE(e.contient(objet(nom))) << nom;
    e.vide();
    e.ajoute(objet("T"));
    ajouteDependants(f, e);
    EXPECT_TRUE(e.contient(objet("Q")));
    // Starting from a predefined object does not bring in the other predefined ones.
    TensembleObjets predefini{};
    predefini.ajoute(objetRoxy);
    ajouteDependants(f, predefini);
    EXPECT_FALSE(predefini.contient(objetOrigine));
}

TEST_F(ParametresLibres, ValuesOfFreeObjectsAreReadAndPutBackInObjectOrder) {
    // The names are added out of order on purpose: the values come in the order of the object
    // numbers, not in that of the additions.
    TensembleObjets e{};
    for (const char* nom : {"Q", "k", "P", "A", "n", "m"}) e.ajoute(objet(nom));
    fixeReelObjet(f, objet("k"), 1, 7);
    const std::vector<double> v = litValeursObjetsLibres(f, e);
    // A (x, y), P (t), n, m (their fractions), k (its value), Q (s, t).
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], reel("P", 3));
    EXPECT_EQ(v[3], reel("n", 4));
    EXPECT_EQ(v[4], reel("m", 4));
    EXPECT_EQ(v[5], 7);
    EXPECT_EQ(v[6], reel("Q", 3));
    EXPECT_EQ(v[7], reel("Q", 4));

    const std::vector<double> nouvelles = {6, 2, 0.25, 0.5, 0.5, -1, 0.75, 0.5};
    placeObjetsLibres(f, e, nouvelles, false);
    EXPECT_EQ(litValeursObjetsLibres(f, e), nouvelles);
    EXPECT_DOUBLE_EQ(reel("I", 1), 3);
    EXPECT_DOUBLE_EQ(reel("I", 2), 1);
    EXPECT_DOUBLE_EQ(reel("P", 1), 1.5);
    // A list too short leaves the objects it has no values for where they are.
    placeObjetsLibres(f, e, std::vector<double>{8, 0, 0}, false);
    EXPECT_EQ(reel("A", 1), 8);
    // The three values were used up by A (two) and P (one), so n keeps the 0.5 of the call before.
    EXPECT_EQ(reel("P", 3), 0);
    EXPECT_EQ(reel("n", 4), 0.5);
}

TEST_F(ParametresLibres, TwentyFiveFreePointsGiveFiftyValues) {
    Figure g;
    std::string texte;
    for (int i = 0; i < 25; ++i) {
        const std::string p = "P" + std::to_string(i);
        texte += p + " point libre\r\nObjet libre " + p + ", param\xE8tres: " + std::to_string(i) + ", " +
                 std::to_string(-i) + "\r\nM" + std::to_string(i) + " milieu du segment [O" + p + "]\r\n";
    }
    texte = "O point libre\r\nObjet libre O, param\xE8tres: 0, 0\r\n" + texte;
    ASSERT_EQ(litTexteFigure(*g, texte.c_str(), origineTexte), 0);
    TensembleObjets e{};
    // O is a free point of the plane too and must be left out by name, or there would be 52
    // values.
    for (int k = 1; k <= g->nbObjets; ++k)
        if (g->objets[k].codeConstruction == codePointLibrePlan && k != numeroObjetDesigne(*g, "O")) e.ajoute(k);
    std::vector<double> v = litValeursObjetsLibres(*g, e);
    ASSERT_EQ(v.size(), 50u);
    for (double& x : v) x += 1;
    // O stays where it is: the records of the moved points and their midpoints are rebuilt.
    static int dessins = 0, repeints = 0;
    // The counters are static so that the lambdas can reach them without a capture. They therefore
    // outlive the test and are reset before use.
    dessins = repeints = 0;
    crochetsRendu.calculeDessinObjet = [](TfigureVarenda&, int) { ++dessins; };
    crochetsRendu.redessineFigure = [](TfigureVarenda&) { ++repeints; };
    placeObjetsLibres(*g, e, v, true);
    // 25 points and their 25 midpoints. O is not among them, and the whole figure is repainted
    // once, not once for each object.
    EXPECT_EQ(dessins, 50);
    EXPECT_EQ(repeints, 1);
    for (int i = 0; i < 25; ++i) {
        const std::string p = "P" + std::to_string(i), m = "M" + std::to_string(i);
        EXPECT_EQ(reelObjet1(*g, numeroObjetDesigne(*g, p)), i + 1);
        EXPECT_EQ(reelObjet2(*g, numeroObjetDesigne(*g, p)), -i + 1);
        EXPECT_DOUBLE_EQ(reelObjet1(*g, numeroObjetDesigne(*g, m)), (i + 1) / 2.0);
    }
    // With false as the last argument the figure is not repainted, so the count stays at 1.
    placeObjetsLibres(*g, e, v, false);
    EXPECT_EQ(repeints, 1);
}

}  // namespace
