/*
 * Checks loci drawn by one or two pilots, graphs of functions of two variables, and free points
 * held inside a convex polygon. The tests build a small figure, usually have the engine recompute
 * one object, then read back its reals, its run of curve points or its mesh. Graphes and Polygones
 * extend Lieux, so they start from the same points and the same registered calculations. Objects
 * are recomputed in the order of their dependencies, because a midpoint or a locus starts from
 * what its antecedents hold. The calculation table, the function evaluator and the flag on joined
 * points live outside the figure, so they are reset after use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/system.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/maillages.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/constructions/polygones.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/redefinition.h"
#include "space/model/creation.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/tests/objetessai.h"
#include "testing/tirageforce.h"

namespace kr {
namespace {

using P3 = std::array<double, 3>;

// A figure with the points and loci computed by the engine: A(0,0,0), B(4,0,0), C(0,2,0), P free
// on [AB] at 1/4 and M the midpoint of P and C, which moves with P.
class Lieux : public ::testing::Test {
protected:
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    // Feeds nom(). It only grows, so o1, o2 and so on stay distinct within one figure.
    int noms = 0;
    std::uint8_t a{}, b{}, c{}, p{}, m{};

    void SetUp() override {
        // The table of calculations is not part of the figure. It is emptied before the
        // registrations and again in TearDown, so that no test relies on what an earlier one
        // registered.
        oublieCalculs();
        enregistreCalculsPoints();
        enregistreCalculsLieux();
        a = point({0, 0, 0});
        b = point({4, 0, 0});
        c = point({0, 2, 0});
        // The fourth real is the position along the segment: 0.25 of the way from (0, 0, 0) to (4,
        // 0, 0) puts P at (1, 0, 0).
        p = objet(codePointSurSegment, {a, b}, {0, 0, 0, 0.25, 0}, {"0"});
        m = objet(codeMilieu, {p, c});
        // P goes before M: the midpoint needs the coordinates of P to land on (0.5, 1, 0).
        recalculeObjet(f, p);
        recalculeObjet(f, m);
    }
    void TearDown() override { oublieCalculs(); }

    std::string nom() { return "o" + std::to_string(++noms); }
    std::uint8_t objet(std::uint8_t code, const std::vector<std::uint8_t>& antecedents = {},
                       const std::vector<double>& reels = {}, const std::vector<essai::FormuleObjet>& formules = {}) {
        return essai::creeObjet(f, code, nom(), antecedents, reels, formules);
    }
    std::uint8_t point(P3 q) { return objet(codePointLibreEspace, {}, {q[0], q[1], q[2], 0}, {"0"}); }
    // The locus of `trace` piloted by `pilote`, its run holding 1000 points, its points joined
    // unless asked otherwise, computed.
    std::uint8_t lieu(std::uint8_t trace, std::uint8_t pilote, const char* n, bool separes = false) {
        // The count goes in twice, as the first real and as a formula, so the two agree from the
        // start. It is separate from the 1000 points of the run: a test may ask for more than
        // that.
        const std::uint8_t l = essai::creeObjetAvecPoints(f, 1000, codeLieu, nom(), {trace, pilote},
                                                                 {std::stod(n), 0}, {n});
        // Bit 11 of the style word says that the points are joined. It is set or cleared
        // explicitly, and before the computation, so the result does not hang on the default style
        // of a new object.
        std::uint16_t& style = objetNumero(f, l).style.motStyle;
        style = static_cast<std::uint16_t>(separes ? style & ~(1u << 11) : style | (1u << 11));
        recalculeObjet(f, l);
        return l;
    }
    std::uint8_t lieu2(std::uint8_t p1, const char* n1, std::uint8_t p2, const char* n2, std::uint8_t trace) {
        // The traced point comes last, after the two pilots, whereas the locus with one pilot
        // lists it first.
        const std::uint8_t l = objet(codeLieuDeuxPilotes, {p1, p2, trace}, {std::stod(n1), std::stod(n2)}, {n1, n2});
        recalculeObjet(f, l);
        return l;
    }
    const TdescripteurObjet& d(int n) const { return objetNumero(f, n); }
    P3 xyz(int n) const { return {reelObjet1(f, n), reelObjet2(f, n), reelObjet3(f, n)}; }
    TpointEntier pointLieu(int l, int k) const {
        // k counts from 1, while premierPointCourbe is the index of the first point itself, hence
        // the minus 1.
        const TpointCourbe& q = pointCourbeNumero(f, d(l).premierPointCourbe + k - 1L);
        return {q.x, q.y, q.z};
    }
    TpointEntier entier(P3 q) const {
        // Curve points are stored as integers. Expected positions go through the same conversion,
        // so they can be compared exactly, with no tolerance.
        return {coordonneeEntiere(f, q[0]), coordonneeEntiere(f, q[1]), coordonneeEntiere(f, q[2])};
    }
};

TEST_F(Lieux, deuxPointsAuxBoutsDuParcoursEtLePiloteRemisEnPlace) {
    // Two points put P at the two ends of [AB]: with P at (0, 0, 0) the midpoint M is (0, 1, 0),
    // and with P at (4, 0, 0) it is (2, 1, 0).
    const auto l = lieu(m, p, "2");
    ASSERT_EQ(d(l).objetInvalide, 0) << d(l).raisonInvalidite;
    EXPECT_EQ(reelObjet2(f, l), 2);
    EXPECT_EQ(pointLieu(l, 1), entier({0, 1, 0}));
    EXPECT_EQ(pointLieu(l, 2), entier({2, 1, 0}));
    // The pilot and its dependant are back where they were.
    EXPECT_EQ(reelObjet4(f, p), 0.25);
    EXPECT_EQ(xyz(p), (P3{1, 0, 0}));
    EXPECT_EQ(xyz(m), (P3{0.5, 1, 0}));
    EXPECT_FALSE(balayageEnCours(f));
    // A straight locus is one piece.
    const auto l11 = lieu(m, p, "11");
    EXPECT_EQ(reelObjet2(f, l11), 11);
    // The first point is left out of the loop because it is the one that may open a piece.
    for (int k = 2; k <= 11; ++k) EXPECT_EQ(pointCourbeNumero(f, d(l11).premierPointCourbe + k - 1L).nouveauMorceau, 0);
}

TEST_F(Lieux, piloteSurUnCercleParcourtDeuxPi) {
    // The reals are the centre, the normal (0, 0, 1), the radius 2, the point (2, 0, 0) where
    // angles start, and the radius as given.
    const auto cercle = objet(codeCercleCentreRayon, {}, {0, 0, 0, 0, 0, 1, 2, 2, 0, 0, 2});
    calculeSolideCercle(f, cercle);
    const auto q = objet(codePointSurCercle, {cercle}, {0, 0, 0, 1, 0}, {"0"});
    recalculeObjet(f, q);
    const auto l = lieu(q, q, "3");
    ASSERT_EQ(d(l).objetInvalide, 0) << d(l).raisonInvalidite;
    EXPECT_EQ(reelObjet2(f, l), 3);
    // Three points over a full turn sit at the angles 0, pi and 2 pi, so the last one falls back
    // on the first.
    EXPECT_EQ(pointLieu(l, 1), entier({2, 0, 0}));
    EXPECT_EQ(pointLieu(l, 2), entier({-2, 0, 0}));
    EXPECT_EQ(pointLieu(l, 3), entier({2, 0, 0}));
    EXPECT_EQ(reelObjet4(f, q), 1);
}

// Whatever the pilot, its fourth real runs over [0; 1]: on a sphere that is one degree of
// longitude.
TEST_F(Lieux, piloteSurUneSphereNeParcourtQuUnDegre) {
    const auto sphere = objet(codeSphere, {}, {0, 0, 0, 5, 5});
    calculeSolideSphere(f, sphere);
    const auto q = objet(codePointLibreSphere, {sphere}, {0, 0, 0, 0.5, 0, 0}, {"0"});
    recalculeObjet(f, q);
    const auto l = lieu(q, q, "2");
    ASSERT_EQ(d(l).objetInvalide, 0) << d(l).raisonInvalidite;
    const double degre = std::numbers::pi / 180;
    // With a radius of 5, one degree moves the point by only about 0.087 along y. A full turn
    // would have brought the second point back onto the first.
    EXPECT_EQ(pointLieu(l, 1), entier({5, 0, 0}));
    EXPECT_EQ(pointLieu(l, 2), entier({5 * std::cos(degre), 5 * std::sin(degre), 0}));
}

// A free integer as pilot joins all its positions, however sharply they turn.
TEST_F(Lieux, piloteEntierJointTousSesPoints) {
    enregistreCalculsValeurs();
    // The interval is 0 to 4, so a locus of five points visits each integer once.
    const auto n = essai::creeObjet(f, codeEntierDansIntervalle, "n", {}, {0, 0, 4, 0, 0}, {"0", "0", "4"});
    recalculeObjet(f, n);
    // The ordinate takes the values 12, 3, 0, 3, 12: large steps and a sharp turn at n = 2, none
    // of which may start a new piece.
    const auto q = objet(codePointCoordonnees, {objetRxyz}, {0, 0, 0, 0, 0, 0}, {"n", "(n-2)^2*3", "0"});
    recalculeObjet(f, q);
    const auto l = lieu(q, n, "5");
    ASSERT_EQ(d(l).objetInvalide, 0) << d(l).raisonInvalidite;
    ASSERT_EQ(reelObjet2(f, l), 5);
    EXPECT_EQ(pointLieu(l, 5), entier({4, 12, 0}));
    EXPECT_EQ(pointCourbeNumero(f, d(l).premierPointCourbe).nouveauMorceau, 1);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(pointCourbeNumero(f, d(l).premierPointCourbe + k - 1L).nouveauMorceau, 0) << k;
    EXPECT_EQ(reelObjet1(f, n), 0);

    // Points not joined start no piece; the library's flag may join them all the same.
    const auto separe = lieu(q, n, "5", true);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(pointCourbeNumero(f, d(separe).premierPointCourbe + k - 1L).nouveauMorceau, 0) << k;
    // With this global flag at 0 the request for separate points is overridden and the first point
    // opens a piece again. The flag goes back to 1 before the check, since it outlives the figure.
    pointsNonLiesPermis = 0;
    const auto lie = lieu(q, n, "5", true);
    pointsNonLiesPermis = 1;
    EXPECT_EQ(pointCourbeNumero(f, d(lie).premierPointCourbe).nouveauMorceau, 1);
}

TEST_F(Lieux, refusesEtPilotesNonValides) {
    // One point makes no curve, 1001 is too many and 2.5 is not an integer. The limit bears on the
    // number asked for: a request that merely exceeds the run of the object is cut down instead of
    // refused.
    for (const char* n : {"1", "1001", "2.5"}) {
        const auto l = lieu(m, p, n);
        EXPECT_EQ(d(l).objetInvalide, 1) << n;
        EXPECT_EQ(d(l).raisonInvalidite, raisonNombrePointsDemande) << n;
    }
    // C does not depend on P, so moving the pilot would give the same position ten times.
    const auto independant = lieu(c, p, "10");
    EXPECT_EQ(d(independant).raisonInvalidite, raisonLieuIndependant);

    // P and M are both marked invalid, as a dependant would be along with its antecedent. The
    // reason expected is the one that names the pilot.
    objetNumero(f, p).objetInvalide = 1;
    objetNumero(f, m).objetInvalide = 1;
    const auto sansPilote = lieu(m, p, "10");
    EXPECT_EQ(d(sansPilote).objetInvalide, 1);
    EXPECT_EQ(d(sansPilote).raisonInvalidite, raisonPiloteNonValide);
}

TEST_F(Lieux, toutesLesPositionsHorsDesBornes) {
    // The midpoint of P and a point at 3 borneMax has an abscissa of at least 1.5 borneMax
    // wherever P is on [AB], so none of the 20 positions can be kept.
    const auto loin = point({f.borneMax * 3, 0, 0});
    const auto q = objet(codeMilieu, {p, loin});
    recalculeObjet(f, q);
    const auto l = lieu(q, p, "20");
    EXPECT_EQ(d(l).objetInvalide, 1);
    EXPECT_EQ(d(l).raisonInvalidite, raisonCourbeSansPoint);
    EXPECT_EQ(reelObjet2(f, l), 0);
}

// A locus never stores more points than its run holds, whatever it asks.
TEST_F(Lieux, pasPlusDePointsQueLaPlaceReservee) {
    const std::uint8_t l = essai::creeObjetAvecPoints(f, 5, codeLieu, nom(), {m, p}, {100, 0}, {"100"});
    // This has to be a copy taken before the computation. Offsets 0 to 4 belong to the run of 5,
    // so offset 5 is the first slot that the locus must leave untouched.
    const TpointCourbe apres = pointCourbeNumero(f, d(l).premierPointCourbe + 5L);
    recalculeObjet(f, l);
    EXPECT_EQ(reelObjet2(f, l), 5);
    const TpointCourbe voisin = pointCourbeNumero(f, d(l).premierPointCourbe + 5L);
    EXPECT_EQ(voisin.x, apres.x);
    EXPECT_EQ(voisin.nouveauMorceau, apres.nouveauMorceau);
}

TEST_F(Lieux, objetsMusSeulementEntreLePiloteEtLePoint) {
    const auto autre = objet(codeMilieu, {p, a});  // moved by P, not under M
    std::array<std::uint8_t, 256> liste{};
    int nombre = 0;
    bool independant = true;
    const auto q = objet(codeMilieu, {m, c});
    objetsMusParPilote(f, p, q, liste, nombre, independant);
    EXPECT_FALSE(independant);
    // The list holds what lies between the pilot and the traced point, antecedents first and the
    // traced point included: M, then Q. The pilot is not in it, nor is the other midpoint,
    // although P moves that one too.
    EXPECT_EQ(std::vector<int>(liste.begin(), liste.begin() + nombre), (std::vector<int>{m, q}));
    objetsMusParPilote(f, p, autre, liste, nombre, independant);
    // The same output variables serve for the three calls, so the count has to start afresh each
    // time. Here only the traced point itself is left.
    EXPECT_EQ(nombre, 1);
    objetsMusParPilote(f, p, c, liste, nombre, independant);
    EXPECT_TRUE(independant);
}

// A redefinition must leave a locus's pilot free on a bounded path: a point free in space or on a
// whole line cannot drive it, one on a segment, a circle or an arc, or a number in an interval can.
TEST_F(Lieux, unPiloteRedefiniDoitResterPilotable) {
    // This locus is what makes P a pilot; without it there would be no path for the redefinition
    // to preserve.
    lieu(m, p, "100");
    struct Cas {
        std::uint8_t code;
        bool accepte;
    };
    for (const Cas c : {Cas{codePointSurSegment, true}, Cas{codePointSurCercle, true}, Cas{codePointSurArc, true},
                        Cas{codeReelDansIntervalle, true}, Cas{codeEntierDansIntervalle, true},
                        Cas{codePointLibreEspace, false}, Cas{codePointSurDroite, false}, Cas{codeMilieu, false}}) {
        // The code is written into P as well as passed to the check. Nothing is recomputed in the
        // loop, so the reals of P need not suit the new code.
        objetNumero(f, p).codeConstruction = c.code;
        std::uint16_t erreur = 0;
        verifieRedefinition(f, p, c.code, erreur);
        EXPECT_EQ(erreur, c.accepte ? 0 : erreurDoitResterPilotable) << int(c.code);
    }
    objetNumero(f, p).codeConstruction = codePointSurSegment;
}

TEST_F(Lieux, deuxPilotes) {
    // Q free on [AC]; N = midpoint of P and Q.
    const auto q = objet(codePointSurSegment, {a, c}, {0, 0, 0, 0.5, 0}, {"0"});
    recalculeObjet(f, q);
    const auto n = objet(codeMilieu, {p, q});
    recalculeObjet(f, n);

    const auto cent = lieu2(p, "100", q, "100", n);
    EXPECT_EQ(d(cent).objetInvalide, 0) << d(cent).raisonInvalidite;
    // The limit is on the product: 100 x 100 = 10000 passes above, while 101 x 100 = 10100 is
    // refused. A single point, 1 x 1, is refused too.
    for (auto [n1, n2] : {std::pair{"101", "100"}, std::pair{"1", "1"}}) {
        const auto l = lieu2(p, n1, q, n2, n);
        EXPECT_EQ(d(l).raisonInvalidite, raisonNombrePointsDemande) << n1 << " x " << n2;
    }
    const auto ligne = lieu2(p, "1", q, "50", n);
    const Tmaillage& r = *maillageObjet(f, ligne);
    EXPECT_EQ(d(ligne).objetInvalide, 0);
    EXPECT_EQ(r.uneLigne, 1);
    // The counter stands one above the number of points: 1 x 50 + 1 here, and 3 x 2 + 1 = 7 for
    // the grid below.
    EXPECT_EQ(r.compteurPoints, 51u);

    const auto l = lieu2(p, "3", q, "2", n);
    // The same surface with the pilots given in the other order. The mesh puts P first again and
    // sets permute to 1, so n1 is 3, n2 is 2, and both grids store their points in the same order.
    const auto inverse = lieu2(q, "2", p, "3", n);
    const Tmaillage &m1 = *maillageObjet(f, l), &m2 = *maillageObjet(f, inverse);
    EXPECT_EQ(m1.permute, 0);
    EXPECT_EQ(m2.permute, 1);
    EXPECT_EQ(m2.n1, 3);
    EXPECT_EQ(m2.n2, 2);
    // Point k = i N2 + j + 1: P at i/2 along [AB], Q at j along [AC].
    const float x[] = {0, 0, 1, 1, 2, 2}, y[] = {0, 1, 0, 1, 0, 1};
    // For example k = 3 means i = 1 and j = 1: P is at (2, 0, 0), Q at (0, 2, 0), so N is at (1,
    // 1, 0).
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m1.indefini[k], 0);
        EXPECT_FLOAT_EQ(m1.x[k], x[k]) << k;
        EXPECT_FLOAT_EQ(m1.y[k], y[k]) << k;
        EXPECT_EQ(m2.x[k], m1.x[k]);
        EXPECT_EQ(m2.y[k], m1.y[k]);
    }
    EXPECT_EQ(m1.compteurPoints, 7u);
    EXPECT_EQ(xyz(n), (P3{0.5, 0.5, 0}));
    EXPECT_EQ(reelObjet4(f, p), 0.25);
    EXPECT_EQ(reelObjet4(f, q), 0.5);

    // M moves with P but not with Q, and depending on one pilot out of two is not enough.
    const auto independant = lieu2(p, "3", q, "3", m);
    EXPECT_EQ(d(independant).raisonInvalidite, raisonLieuIndependant);
}

// ---- Graphs of two variables -------------------------------------------------------------------

// z = sqrt(x) + y, undefined for x < 0; the first argument of a call is x.
void racinePlusY(const TfigureKorimble&, int, bool& erreur, double& valeur, double x, double y, double) {
    erreur = x < 0;
    // The value is set to 0 on an error, so it is defined on both paths.
    valeur = erreur ? 0 : std::sqrt(x) + y;
}

// Adds a frame and a function of two variables to the figure, and replaces the evaluator by
// racinePlusY. The text x+y of the function is therefore not what is plotted: at x = 49 and y = 0
// the height is 7, not 49.
class Graphes : public Lieux {
protected:
    TvaleurFonctionObjet avant = nullptr;
    std::uint8_t repere{}, fonction{};
    void SetUp() override {
        Lieux::SetUp();
        // The evaluator is a global pointer. It is saved before it is replaced, so that TearDown
        // can put it back.
        avant = evaluateurFonctions;
        evaluateurFonctions = racinePlusY;
        // The frame of origin (1, 0, 0) and vectors 2i, j, k.
        repere = objet(codeRepere, {0}, {1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1}, {"0", "0", "0"});
        fonction = objet(codeFonctionDeuxVariables, {}, {}, {"x+y"});
    }
    void TearDown() override {
        evaluateurFonctions = avant;
        Lieux::TearDown();
    }
    std::uint8_t graphe(const char* n1, const char* n2, const char* x1, const char* x2, const char* y1,
                        const char* y2) {
        // The six numbers go in twice, as reals and as formulas, in one order: the two counts, the
        // bounds of x, the bounds of y. Both lists must stay in step.
        const auto g = objet(codeGrapheDeuxVariables, {repere, fonction},
                             {std::stod(n1), std::stod(n2), std::stod(x1), std::stod(x2), std::stod(y1), std::stod(y2)},
                             {n1, n2, x1, x2, y1, y2});
        recalculeObjet(f, g);
        return g;
    }
};

TEST_F(Graphes, grilleRangeeEtPointsIndefinis) {
    const auto g = graphe("3", "2", "-1", "1", "0", "1");
    ASSERT_EQ(d(g).objetInvalide, 0) << d(g).raisonInvalidite;
    const Tmaillage& r = *maillageObjet(f, g);
    // x = -1, 0, 1 outside, y = 0, 1 inside: the points at x = -1 have no value.
    const std::uint8_t indefinis[] = {1, 1, 0, 0, 0, 0};
    const float z[] = {0, 0, 0, 1, 1, 2};
    // Point k has x index k / 2, an integer division, and y index k % 2. The frame then turns x
    // into 1 + 2x and leaves y and z alone: k = 4 is x = 1, y = 0, stored at (3, 0, 1).
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(r.indefini[k], indefinis[k]) << k;
        if (!indefinis[k]) {
            EXPECT_FLOAT_EQ(r.z[k], z[k]) << k;
            EXPECT_FLOAT_EQ(r.x[k], 1 + 2 * (k / 2 - 1)) << k;
            EXPECT_FLOAT_EQ(r.y[k], k % 2) << k;
        }
    }
    EXPECT_EQ(r.fonction, fonctionObjet(f, fonction));
    const auto cent = graphe("100", "100", "0", "1", "0", "1");
    EXPECT_EQ(d(cent).objetInvalide, 0);
    // Index 9999 is the last of the 100 x 100 points, at x = 1 and y = 1, hence sqrt(1) + 1 = 2.
    EXPECT_FLOAT_EQ(maillageObjet(f, cent)->z[9999], 2);
}

TEST_F(Graphes, uneLigneEtTaillesRefusees) {
    const auto ligne = graphe("50", "1", "0", "49", "0", "1");
    ASSERT_EQ(d(ligne).objetInvalide, 0);
    const Tmaillage& r = *maillageObjet(f, ligne);
    EXPECT_EQ(r.nombrePoints, 50);
    EXPECT_EQ(r.uneLigne, 1);
    // The last of the 50 abscissas is 49 and the single y is the lower bound 0, hence sqrt(49) =
    // 7.
    EXPECT_FLOAT_EQ(r.z[49], 7);
    // The last case asks for a single y, yet its equal bounds 0 and 0 are still refused, with a
    // reason of their own.
    const struct {
        const char *n1, *n2, *y2;
        std::uint16_t raison;
    } cas[] = {{"101", "100", "1", raisonNombrePointsDemande},
               {"1", "1", "1", raisonNombrePointsDemande},
               {"2.5", "2", "1", raisonNombrePointsDemande},
               {"50", "1", "0", raisonBornes}};
    for (const auto& k : cas) {
        const auto g = graphe(k.n1, k.n2, "0", "1", "0", k.y2);
        EXPECT_EQ(d(g).objetInvalide, 1) << k.n1 << " x " << k.n2;
        EXPECT_EQ(d(g).raisonInvalidite, k.raison) << k.n1 << " x " << k.n2;
    }
}

// ---- The free point in a convex polygon -------------------------------------------------------------

// A polygon of the plane z = 0 filled by hand as the hull fills it: its outline counter-clockwise
// in face 1, the plane of side k (outward) in face slot k + 2, its centre.
class Polygones : public Lieux {
protected:
    std::uint8_t poly{}, q{};
    TsolidePolyedre* s{};

    // Takes the vertices counter-clockwise, with no two neighbours equal, since a side of length
    // zero would cause a division by zero below. A, B and C serve only as antecedents: the polygon
    // is not recomputed here, so its shape comes from the list alone.
    void polygone(const std::vector<P3>& sommets) {
        poly = objet(codePolygoneEnveloppe, {a, b, c});
        // A solid is added only when creation has not already given the object one.
        if (!objetNumero(f, poly).rangementObjet) objetNumero(f, poly).rangementObjet = ajouteSolide(f, categoriePolygone);
        s = static_cast<TsolidePolyedre*>(solideObjet(f, poly));
        const int n = static_cast<int>(sommets.size());
        s->nombreSommets = static_cast<std::uint8_t>(n);
        s->faces[0].nombreCotes = static_cast<std::uint8_t>(n);
        s->faces[0].plan = {0, 0, 1, 0};
        s->centre = {};
        for (int k = 0; k < n; ++k) {
            s->sommets[k] = sommets[k];
            // Vertex numbers in a face count from 1, and the outline is closed after the loop by
            // repeating vertex 1.
            s->faces[0].sommets[k] = static_cast<std::uint8_t>(k + 1);
            for (int i = 0; i < 3; ++i) s->centre[i] += sommets[k][i] / n;
        }
        s->faces[0].sommets[n] = 1;
        for (int k = 0; k < n; ++k) {
            const P3 &u = sommets[k], &v = sommets[(k + 1) % n];
            // Turning the side (dx, dy) into (dy, -dx) gives the outward normal of a
            // counter-clockwise outline. The side from (0, 0) to (1, 0) gives (0, -1), and its
            // plane takes the value -0.5 at (0.5, 0.5): negative inside.
            double nx = v[1] - u[1], ny = -(v[0] - u[0]);
            const double l = std::hypot(nx, ny);
            nx /= l, ny /= l;
            s->faces[k + 2].plan = {nx, ny, 0, -(nx * u[0] + ny * u[1])};
        }
    }
    std::uint8_t pointDans(double st, double tt) {
        // The two parameters are reals 4 and 5. polygone() has to run first, because poly is the
        // antecedent.
        const auto r = objet(codePointLibrePolygone, {poly}, {0, 0, 0, st, tt, 0}, {"0"});
        recalculeObjet(f, r);
        return r;
    }
};

TEST_F(Polygones, coordonneesPlanesEtRetourAuBord) {
    polygone({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // On this square the two parameters are simply x and y. A pair that falls outside is brought
    // back to the edge and the stored reals are corrected with it: (2, 0.5) becomes (1, 0.5).
    const struct {
        double s, t;
        P3 attendu;
        double s2, t2;
    } cas[] = {
        {0, 0, {0, 0, 0}, 0, 0},
        {1, 0, {1, 0, 0}, 1, 0},
        {0, 1, {0, 1, 0}, 0, 1},
        {0.25, 0.5, {0.25, 0.5, 0}, 0.25, 0.5},
        {2, 0.5, {1, 0.5, 0}, 1, 0.5},
    };
    for (const auto& k : cas) {
        const auto r = pointDans(k.s, k.t);
        ASSERT_EQ(d(r).objetInvalide, 0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(xyz(r)[i], k.attendu[i], 1e-12) << k.s << " " << k.t;
        EXPECT_NEAR(reelObjet4(f, r), k.s2, 1e-12);
        EXPECT_NEAR(reelObjet5(f, r), k.t2, 1e-12);
    }
    double st = 0, tt = 0;
    // The same return to the edge, starting from a target in space: (0.5, 3, 0) lies beyond the
    // side y = 1 and gives 0.5 and 1.
    ASSERT_TRUE(parametresPointDansPolygone(f, pointDans(0, 0), st, tt, 0.5, 3, 0));
    EXPECT_NEAR(st, 0.5, 1e-12);
    EXPECT_NEAR(tt, 1, 1e-12);
}

TEST_F(Polygones, placementAleatoireUniformeParAire) {
    // The trapezium: the fan triangle (0,0,0), (2,0,0), (1,1,0) holds two thirds of its area.
    polygone({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const auto r = pointDans(0.1, 0.1);
    // The switch of the figure and its list of randomly placed objects are both set. From here on,
    // recomputing the point draws a new position.
    f.placementAleatoire = 1;
    f.objetsPlacesAleatoirement.ajoute(r);
    plat::setRandomSeed(12345);
    int dansLePremier = 0;
    constexpr int tirages = 30000;
    const auto dansLeTrapeze = [&] {
        recalculeObjet(f, r);
        const P3 x = xyz(r);
        EXPECT_GE(x[1], -1e-12);
        EXPECT_LE(x[1], 1 + 1e-12);
        EXPECT_GE(x[0], -1e-12);
        // The line x + y = 2 carries the slanted side from (2, 0) to (1, 1).
        EXPECT_LE(x[0] + x[1], 2 + 1e-12);
        return x;
    };
    // The loop stops at the first failure instead of repeating it up to 30000 times.
    for (int i = 0; i < tirages && !HasFailure(); ++i) {
        const P3 x = dansLeTrapeze();
        // In the triangle (0,0), (2,0), (1,1): below the line from (0,0) to (1,1).
        if (x[1] <= x[0] + 1e-12) ++dansLePremier;
    }
    // The areas are 1 and 1.5. Picking either fan triangle with equal chance would give 1/2
    // instead; the standard deviation over 30000 draws is about 0.003, so a margin of 0.02 tells
    // the two apart.
    EXPECT_NEAR(dansLePremier / static_cast<double>(tirages), 2.0 / 3, 0.02);
    vktest::auxDeuxBouts([&] { dansLeTrapeze(); });
}

// During a sweep the prepared placement data stay as they are.
TEST_F(Polygones, balayageGardeLesDonneesPreparees) {
    polygone({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const auto r = pointDans(0.5, 0.5);
    Textension& e = *extensionObjet(f, r);
    prepareExtensionPolygone(e, *s);
    ASSERT_EQ(e.pret, 1);
    // While this mark is up, recomputing the point leaves pret at 1. Once it is down, the same
    // call clears pret, so data prepared earlier no longer count as ready.
    balayageLieu(f) = 1;
    recalculeObjet(f, r);
    EXPECT_EQ(e.pret, 1);
    balayageLieu(f) = 0;
    recalculeObjet(f, r);
    EXPECT_EQ(e.pret, 0);
}

}  // namespace
}  // namespace kr
