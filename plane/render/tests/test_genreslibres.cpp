// Every kind of free object through its row: a mouse position projected onto its support, a
// wanted position placed exactly, one arrow step, its keyboard step and its random draw.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "plane/model/genreslibres.h"
#include "plane/render/pilotage.h"
#include "plane/render/tests/pointage.h"

namespace vr::test {
namespace {

constexpr double pi = std::numbers::pi;

// A(1, 1), B(3, 1), C(1, 3), D(3, 2); one object of each kind on them.
class GenresLibres : public FigurePointee {
protected:
    void SetUp() override {
        // The base fixture comes first, because the loop below already works on its figure.
        FigurePointee::SetUp();
        for (const auto& [nom, x, y] : {std::tuple{"A", 1.0, 1.0}, {"B", 3.0, 1.0}, {"C", 1.0, 3.0}, {"D", 3.0, 2.0}}) {
            ajoute(std::string(nom) + " point libre");
            fixeReelObjet(*f, objet(nom), 1, x);
            fixeReelObjet(*f, objet(nom), 2, y);
        }
        // The order counts: a line can name only objects that exist already, so g precedes P1, the
        // circle c precedes P6 and the box K precedes P9.
        for (const char* ligne : {
                 "g droite munie du rep\xE8re (A,vec(i)) graduation 1",
                 "P1 point \xE0 abscisse enti\xE8re sur g",
                 "P2 point libre \xE0 coordonn\xE9" "es enti\xE8res (rep\xE8re Roxy)",
                 "P3 point libre sur le segment [AB]",
                 "h demi-droite d'origine A passant par B",
                 "P4 point libre sur la demi-droite h",
                 "P5 point libre sur la droite (AB)",
                 "c cercle de centre A passant par B",
                 "P6 point libre sur le cercle c",
                 "a arc d'origine B et d'extr\xE9mit\xE9 C sur un cercle de centre A",
                 "P7 point libre sur l'arc a",
                 "P8 point libre",
                 "K cadre de diagonale [AD]",
                 "P9 point libre dans le cadre K",
                 "n entier libre de [-5,5]",
                 "x r\xE9" "el libre de [0,2]",
                 "r r\xE9" "el libre",
                 "k entier libre",
             })
            ajoute(ligne);
        // The coordinates were written straight into the reals, so everything built on the points
        // is computed again before a test reads it.
        recalculeTout();
    }
    // The row of behaviours is found through the construction code, as for any object of the
    // figure, and not through the name.
    const TobjetLibre& libre(std::string_view nom) const { return objetLibreDeCode(objetNumero(*f, objet(nom)).codeConstruction); }
    double reel(std::string_view nom, int k) const { return reelObjet(*f, objet(nom), k); }
};

TEST_F(GenresLibres, EachObjectHasItsKindAndEveryKindItsBehaviour) {
    const std::pair<const char*, TgenreLibre> genres[] = {
        {"P1", TgenreLibre::surDroiteGraduee}, {"P2", TgenreLibre::coordonneesEntieres},
        {"P3", TgenreLibre::surSegment},       {"P4", TgenreLibre::surDemiDroite},
        {"P5", TgenreLibre::surDroite},        {"P6", TgenreLibre::surCercle},
        {"P7", TgenreLibre::surArc},           {"P8", TgenreLibre::plan},
        {"P9", TgenreLibre::cadre},            {"n", TgenreLibre::entierDansIntervalle},
        {"x", TgenreLibre::reelDansIntervalle}, {"r", TgenreLibre::reel},
        {"k", TgenreLibre::entier},
    };
    // Thirteen kinds are listed, and "aucun" makes up the total. A new kind stops the compilation
    // here until it gets an object and a line in this table.
    static_assert(std::size(genres) + 1 == nombreGenresLibres);
    for (const auto& [nom, genre] : genres) {
        ASSERT_NE(objet(nom), 0) << nom;
        EXPECT_EQ(genreLibre(objetNumero(*f, objet(nom)).codeConstruction), genre) << nom;
        const TobjetLibre& l = objetLibreDeGenre(genre);
        // The addresses are compared: the way by code and the way by kind must lead to the same
        // row, not to two equal ones.
        EXPECT_EQ(&libre(nom), &l) << nom;
        EXPECT_TRUE(l.nbReels == 1 || l.nbReels == 2) << nom;
        EXPECT_TRUE(l.fleches && l.pas && l.avance && l.place) << nom;
        // The points are dragged; the numbers are not.
        const bool point = objetNumero(*f, objet(nom)).categorie == categoriePoint;
        EXPECT_EQ(l.projette != nullptr, point) << nom;
        // A kind marked as random must bring its draw function.
        if (l.aleatoire) { EXPECT_NE(l.tire, nullptr) << nom; }
    }
    const TobjetLibre& aucun = objetLibreDeGenre(TgenreLibre::aucun);
    EXPECT_EQ(aucun.nbReels, 0);
    EXPECT_FALSE(aucun.place || aucun.avance || aucun.projette || aucun.tire);
    // A code that is not that of a free object leads to the empty row, not to a null pointer, so
    // callers can test its members directly.
    EXPECT_EQ(&objetLibreDeCode(codeLieu), &aucun);
}

TEST_F(GenresLibres, AMousePositionIsProjectedOntoTheSupport) {
    // The circle has centre (1, 1) and radius 2, so its point at 45 degrees is 1 + 2 cos 45° = 1 +
    // √2 on both axes. It is the middle of the arc from B to C, hence the parameter 0.5.
    const double r45 = std::sqrt(2.0);
    // The results are parameters on the support, not coordinates. For P3 at (2.5, 5), the foot on
    // AB has abscissa 2.5, and (2.5 - 1) / 2 gives 0.75. For P9 the box is 2 wide and 1 high, so
    // (2, 1.25) gives 1/2 and 0.25/1.
    struct Cas {
        const char* nom;
        double X, Y;
        double p1, p2;  // p2 only for the kinds of two reals
    } cas[] = {
        {"P1", 3.4, 7, 2, 0},           // whole abscissa from A on g
        {"P1", -0.2, 1, -1, 0},
        {"P2", 1.6, -0.4, 2, 0},        // whole coordinates in Roxy
        {"P3", 2.5, 5, 0.75, 0},        // A + t AB, t held on 0..1
        {"P3", 10, 1, 1, 0},
        {"P3", -10, 1, 0, 0},
        {"P4", 3.5, 1, 2.5, 0},         // from A in units of length, never behind A
        {"P4", -1, 1, 0, 0},
        {"P5", 0, 4, -0.5, 0},          // A + t AB without bounds
        {"P6", 1, 3, pi / 2, 0},        // the angle around the centre
        {"P6", 1, -1, -pi / 2, 0},
        {"P7", 1 + r45, 1 + r45, 0.5, 0},  // quarter arc from B to C
        {"P7", -1, 0.5, 1, 0},          // in the gap, nearer C's end
        {"P7", 1, -1, 0, 0},            // in the gap, nearer B's end
        {"P8", -3.25, 4.5, -3.25, 4.5},
        {"P9", 2, 1.25, 0.5, 0.25},     // fractions of the box from A to D
        {"P9", 9, -9, 1, 0},
    };
    for (const Cas& c : cas) {
        const TobjetLibre& l = libre(c.nom);
        ASSERT_TRUE(l.projette) << c.nom;
        TsupportLibre support{};
        // Not every kind has a support to prepare; the others receive the zeroed structure.
        if (l.prepareSupport) l.prepareSupport(*f, objet(c.nom), support);
        // No case expects 99, so a parameter that the projection forgot to write shows up at once.
        double p1 = 99, p2 = 99;
        l.projette(support, c.X, c.Y, p1, p2);
        EXPECT_NEAR(p1, c.p1, 1e-9) << c.nom << " at " << c.X << ", " << c.Y;
        if (l.nbReels == 2) { EXPECT_NEAR(p2, c.p2, 1e-9) << c.nom << " at " << c.X << ", " << c.Y; }
    }
    // At the centre of the circle no angle is known: the point stays.
    TsupportLibre support{};
    libre("P6").prepareSupport(*f, objet("P6"), support);
    // The function reads its output as well: p1 comes in with the current angle and must come out
    // unchanged when no new one can be found.
    double p1 = 0.3, p2 = 0;
    libre("P6").projette(support, 1, 1, p1, p2);
    EXPECT_EQ(p1, 0.3);
}

TEST_F(GenresLibres, AWantedPositionIsPlacedExactlyOrRefused) {
    const double r45 = std::sqrt(2.0);
    // Unlike the mouse, a wanted position is not pulled onto the support: off it, the request is
    // refused. Kinds with whole values round first. So n takes 2.4 as 2, stored as its place in
    // the interval, (2 + 5) / 10 = 0.7. The numbers use x only.
    struct Cas {
        const char* nom;
        double x, y;
        bool admis;
        double p1, p2;
    } cas[] = {
        {"P1", 3.4, 1, true, 2, 0},     // rounded to the whole abscissa
        {"P1", 3, 2, false, 0, 0},      // off the line
        {"P2", 2.2, -0.7, true, 2, -1},
        {"P3", 2.5, 1, true, 0.75, 0},
        {"P3", 4, 1, false, 0, 0},      // beyond B
        {"P3", 2, 1.5, false, 0, 0},
        {"P4", 4, 1, true, 3, 0},
        {"P4", 0, 1, false, 0, 0},      // behind A
        {"P5", -3, 1, true, -2, 0},
        {"P6", 1, 3, true, pi / 2, 0},
        {"P6", 1, 2, false, 0, 0},      // inside the circle
        {"P7", 1 + r45, 1 + r45, true, 0.5, 0},
        {"P7", -1, 1, false, 0, 0},     // on the circle, off the arc
        {"P8", 7, -2, true, 7, -2},
        {"P9", 2.5, 1.5, true, 0.75, 0.5},
        {"P9", 2.5, 2.5, false, 0, 0},  // above the box
        {"n", 2, 0, true, 0.7, 0},      // the position of 2 in [-5, 5]
        {"n", 2.4, 0, true, 0.7, 0},
        {"n", 7, 0, false, 0, 0},
        {"x", 0.5, 0, true, 0.25, 0},
        {"x", 3, 0, false, 0, 0},
        {"r", -2.5, 0, true, -2.5, 0},
        {"k", 2.6, 0, true, 3, 0},
    };
    for (const Cas& c : cas) {
        double p1 = 99, p2 = 99;
        EXPECT_EQ(libre(c.nom).place(*f, objet(c.nom), c.x, c.y, p1, p2), c.admis) << c.nom << " at " << c.x;
        if (!c.admis) {
            EXPECT_EQ(p1, 99) << c.nom << " at " << c.x;  // nothing changes on a refusal
            continue;
        }
        EXPECT_NEAR(p1, c.p1, 1e-9) << c.nom << " at " << c.x;
        if (libre(c.nom).nbReels == 2) { EXPECT_NEAR(p2, c.p2, 1e-9) << c.nom << " at " << c.x; }
    }
}

TEST_F(GenresLibres, AnArrowAdvancesByTheStepWithinTheBounds) {
    // The parameter lies in a different real by kind: 1 and 2 for a plane point, 3 and 4 for
    // points on a support or in a box, 4 for a number in an interval. On a bounded segment a step
    // is cut at the end, 0.9 + 0.2 giving 1, and the answer is false only when the point was
    // already there.
    struct Cas {
        const char* nom;
        int reel;  // the real set before and read after
        double avant;
        std::uint8_t fleche;
        double pas;
        bool bouge;
        double apres;
    } cas[] = {
        {"P1", 3, 2, flecheHaut, 1, true, 3},
        {"P2", 3, 1, flecheDroite, 1, true, 2},
        {"P2", 4, 1, flecheBas, 1, true, 0},
        {"P3", 3, 0.9, flecheHaut, 0.2, true, 1},
        {"P3", 3, 1, flecheHaut, 0.2, false, 1},
        {"P3", 3, 0.1, flecheBas, 0.2, true, 0},
        {"P4", 3, 5, flecheHaut, 2, true, 7},  // no end above
        {"P4", 3, 0, flecheBas, 2, false, 0},
        {"P5", 3, -1, flecheBas, 2, true, -3},
        {"P6", 3, 0, flecheHaut, 0.5, true, 0.5},
        {"P7", 3, 1, flecheHaut, 0.1, false, 1},
        {"P8", 1, 1, flecheGauche, 0.5, true, 0.5},
        {"P8", 2, 1, flecheHaut, 0.5, true, 1.5},
        {"P9", 3, 0.5, flecheDroite, 0.5, true, 0.75},  // a box 2 wide
        {"P9", 4, 0.4, flecheHaut, 0.5, true, 0.9},     // and 1 high
        {"P9", 4, 0.6, flecheHaut, 0.5, true, 0.6},     // the step would reach the edge
        {"n", 4, 0.5, flecheHaut, 1, true, 0.6},        // one of ten integers up
        {"n", 4, 1, flecheHaut, 1, false, 1},
        {"x", 4, 0.95, flecheHaut, 0.1, true, 1},
        {"x", 4, 0, flecheBas, 0.1, false, 0},
        {"r", 1, 2, flecheBas, 0.5, true, 1.5},
        {"k", 1, 2, flecheHaut, 1, true, 3},
    };
    for (const Cas& c : cas) {
        const int o = objet(c.nom);
        // The starting value is set for each case, so the result of one line never feeds the next.
        fixeReelObjet(*f, o, c.reel, c.avant);
        EXPECT_EQ(libre(c.nom).avance(*f, o, c.fleche, c.pas), c.bouge) << c.nom << " from " << c.avant;
        EXPECT_NEAR(reel(c.nom, c.reel), c.apres, 1e-9) << c.nom << " from " << c.avant;
    }
}

TEST_F(GenresLibres, TheArrowsAndTheKeyboardStepOfEachKind) {
    using Touches = std::array<std::uint8_t, 4>;
    // The four places stand for the keys up, down, right and left, and each holds the direction
    // that key gives. An object with a single parameter has only two directions, so right repeats
    // up and left repeats down.
    const Touches quatre{flecheHaut, flecheBas, flecheDroite, flecheGauche};
    const Touches deux{flecheHaut, flecheBas, flecheHaut, flecheBas};
    // AB goes right: right and left are up and down along it; up and down give their reverse.
    const Touches surAB{flecheBas, flecheHaut, flecheHaut, flecheBas};
    // The width of the visible window in units: reals 7 and 8 of Roxy are its left and right
    // edges.
    const double w = reelObjet8(*f, objetRoxy) - reelObjet7(*f, objetRoxy);
    // The stored step becomes a step of the parameter. For points on lines and in the plane it is
    // a share of the visible width, so P5 divides 0.01 w by the length 2 of AB. For the circle it
    // is a share of a full turn, 0.01 × 2π. For x it is divided by the interval's width, 0.1 / 2 =
    // 0.05.
    struct Cas {
        const char* nom;
        Touches touches;
        int reelPas;
        double pasStocke;
        double pas;
    } cas[] = {
        {"P1", surAB, 4, 2.4, 2},  // whole, at least 1
        {"P2", quatre, 5, 0.2, 1},
        {"P3", surAB, 4, 0.01, 0.01},
        {"P4", surAB, 4, 0.01, 0.01 * w},
        {"P5", surAB, 4, 0.01, 0.005 * w},  // AB is 2 long
        {"P6", deux, 4, 0.01, 0.02 * pi},
        {"P7", surAB, 4, 0.01, 0.01},  // the arc's own two points, B then C's direction
        {"P8", quatre, 3, 0.01, 0.01 * w},
        {"P9", quatre, 5, 0.01, 0.01 * w},
        {"n", deux, 5, 3, 3},
        {"x", deux, 5, 0.1, 0.05},  // an interval 2 wide
        {"r", deux, 2, 0.25, 0.25},
        {"k", deux, 2, 2.4, 2},
    };
    for (const Cas& c : cas) {
        const int o = objet(c.nom);
        fixeReelObjet(*f, o, c.reelPas, c.pasStocke);
        f->objetPilote = static_cast<std::uint8_t>(o);
        // The table is emptied first, so that arrows left by the previous kind cannot pass for
        // this one's.
        f->touchesPilotage = {};
        prepareTouchesDePilotage(*f);
        // For the arc only the step is checked; the arrows in its line are not compared.
        if (genreLibre(objetNumero(*f, o).codeConstruction) != TgenreLibre::surArc) {
            EXPECT_EQ(f->touchesPilotage, c.touches) << c.nom;
        }
        EXPECT_NEAR(pasDePilotage(*f), c.pas, 1e-9) << c.nom;
    }
}

TEST_F(GenresLibres, ARandomDrawStaysWithinTheBounds) {
    const double gauche = reelObjet7(*f, objetRoxy), droite = reelObjet8(*f, objetRoxy);
    const double bas = reelObjet9(*f, objetRoxy), haut = reelObjet(*f, objetRoxy, 10);
    // The draws are given instead of random, so each result can be worked out. The second draw is
    // 1 - u, which puts one of the two at or near each end of the range.
    for (const double u : {0.0, 0.3, 0.999}) {
        const double u2 = 1 - u;
        auto tire = [&](const char* nom) {
            const TobjetLibre& l = libre(nom);
            // An assertion that stops leaves only this lambda, not the test around it.
            ASSERT_TRUE(l.tire) << nom;
            l.tire(*f, objet(nom), u, u2);
        };
        tire("P1");
        // The whole abscissa is drawn between -3 and 0: u = 0.3 gives round(0.9 - 3) = -2.
        EXPECT_EQ(reel("P1", 3), std::round(3 * u - 3)) << u;
        tire("P2");
        EXPECT_EQ(reel("P2", 3), std::round(reel("P2", 3))) << u;
        EXPECT_EQ(reel("P2", 4), std::round(reel("P2", 4))) << u;
        for (const char* nom : {"P3", "P4", "P5", "P7"}) {
            tire(nom);
            // These kinds keep the draw itself as parameter. P4 thus falls within one unit of A,
            // and P5 between A and B although its line has no ends.
            EXPECT_EQ(reel(nom, 3), u) << nom;
        }
        tire("P6");
        EXPECT_DOUBLE_EQ(reel("P6", 3), 2 * pi * u);
        tire("P8");
        // The comparisons are strict: even with a draw of exactly 0 or 1, the point must fall
        // inside the window and not on its edge.
        EXPECT_GT(reel("P8", 1), gauche);
        EXPECT_LT(reel("P8", 1), droite);
        EXPECT_GT(reel("P8", 2), bas);
        EXPECT_LT(reel("P8", 2), haut);
        tire("P9");
        EXPECT_EQ(reel("P9", 3), u);
        EXPECT_EQ(reel("P9", 4), u2);
        tire("n");
        const double t = reel("n", 4);
        EXPECT_TRUE(t >= 0 && t <= 1) << t;
        // The interval [-5, 5] is ten units long, so a place that stands for an integer is a whole
        // number of tenths.
        EXPECT_NEAR(t * 10, std::round(t * 10), 1e-9);
        tire("x");
        EXPECT_EQ(reel("x", 4), u);
    }
    // A real or an integer without an interval has no bounds to draw between, hence no draw
    // function.
    EXPECT_FALSE(libre("r").tire || libre("k").tire);
    // Bounds too far apart for a draw among their integers.
    EXPECT_TRUE(libre("n").tirable(*f, objet("n")));
    fixeReelObjet(*f, objet("n"), 3, 40000);
    EXPECT_FALSE(libre("n").tirable(*f, objet("n")));
}

TEST_F(GenresLibres, ParametersGivenByTheSettingsTextAreCheckedByKind) {
    // The check may correct as well as judge. A value past a bound by rounding only, such as 1 +
    // 1e-7 on a segment, is accepted and brought back to 1, while 1.1 is refused and left as it
    // was. Kinds with two reals need both to be valid, as 2.5 in P2 shows.
    struct Cas {
        const char* nom;
        double v1, v2;
        bool admis;
        double apres1;
    } cas[] = {
        {"P1", 2, 0, true, 2},         {"P1", 2.5, 0, false, 2.5},
        {"P2", 1, -2, true, 1},        {"P2", 1, 2.5, false, 1},
        {"P3", 1 + 1e-7, 0, true, 1},  {"P3", 1.1, 0, false, 1.1},
        {"P4", 0, 0, true, 0},         {"P4", -0.5, 0, false, -0.5},
        {"P7", -1e-7, 0, true, 0},     {"P9", 0.5, 1.2, false, 0.5},
        {"k", 3, 0, true, 3},          {"k", 2.5, 0, false, 2.5},
    };
    for (const Cas& c : cas) {
        // The function writes into its arguments, so it is given copies of the constant table's
        // values.
        double v1 = c.v1, v2 = c.v2;
        const TobjetLibre& l = libre(c.nom);
        ASSERT_TRUE(l.admet) << c.nom;
        EXPECT_EQ(l.admet(v1, v2), c.admis) << c.nom << " " << c.v1;
        EXPECT_EQ(v1, c.apres1) << c.nom << " " << c.v1;
    }
    // These kinds have neither bounds nor whole values to enforce, so the absence of a check means
    // that no rule applies.
    for (const char* nom : {"P5", "P6", "P8", "r"}) { EXPECT_EQ(libre(nom).admet, nullptr) << nom; }
}

}  // namespace
}  // namespace vr::test
