// Loci: the chain recomputed between the pilot and the point, the number of points, the joining
// of the samples into strokes, and the figure put back at the pilot's own position.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "outils.h"
#include "traces.h"
#include "plane/model/constructions/lieux.h"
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

class Lieux : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    int noms = 0;

    std::string nom() { return "p" + std::to_string(++noms); }
    std::uint8_t point(double x, double y) { return creeObjet(f, codePointLibrePlan, nom(), {}, {x, y, 0}); }
    // P on the circle of centre O through (r, 0), at the angle.
    std::uint8_t pointSurCercle(std::uint8_t o, double r, double angle) {
        const auto c = creeObjet(f, codeCercleCentrePoint, nom(), {o, point(r, 0)});
        recalculeObjet(f, c);
        const auto p = creeObjet(f, codePointSurCercle, nom(), {c}, {0, 0, angle, 0}, {"0"});
        recalculeObjet(f, p);
        return p;
    }
    // A free number a in [p; q] at t.
    std::uint8_t nombre(std::uint16_t code, const char* nomNombre, double p, double q, double t) {
        const auto a = creeObjet(f, code, nomNombre, {}, {0, p, q, t, 0},
                                 {FormuleObjet(p < 0 ? "0" + std::to_string(p) : std::to_string(p)), std::to_string(q), "0"});
        recalculeObjet(f, a);
        return a;
    }
    // The point of coordinates (x, y) in Roxy given by formulas.
    std::uint8_t pointFormules(const char* x, const char* y) {
        const auto m = creeObjet(f, codePointCoordonnees, nom(), {objetRoxy}, {}, {x, y});
        recalculeObjet(f, m);
        return m;
    }
    // A locus of n samples, its run holding n points, drawn joined unless said.
    std::uint8_t lieu(std::uint8_t m, std::uint8_t pilote, double n, bool joint = true, int reserve = 0) {
        auto d = vr::test::demandeObjet(f, codeLieu, "L", {m, pilote}, {n, 0}, {FormuleObjet(std::to_string(n))});
        d->descripteurDemande.nbPointsObj = static_cast<std::uint16_t>(reserve ? reserve : std::max(2.0, n));
        if (joint) d->descripteurDemande.styleObjet.motStyle |= styleNomCache;
        const auto l = vr::test::installeDemandeObjet(f, *d);
        recalculeObjet(f, l);
        return l;
    }
    std::vector<Point> points(int o) { return vr::test::pointsTraces(f, o); }
    static int traits(const std::vector<Point>& p) { return vr::test::nombreTraits(p); }
    bool valide(int o) const { return f.objets[o].nonValide == 0; }
    std::uint16_t raison(int o) const { return f.objets[o].raisonNonValide; }
};

TEST_F(Lieux, TheMidpointOfASegmentToAPointOnACircleIsOneStroke) {
    const auto o = point(0, 0), a = point(4, 0);
    const auto p = pointSurCercle(o, 2, 1);
    const auto m = creeObjet(f, codeMilieu, "M", {a, p});
    recalculeObjet(f, m);
    const double mx = reelObjet1(f, m), my = reelObjet2(f, m);
    const auto l = lieu(m, p, 100);
    ASSERT_TRUE(valide(l)) << raison(l);
    const std::vector<Point> q = points(l);
    ASSERT_EQ(q.size(), 100u);
    EXPECT_EQ(traits(q), 1);
    // A circle of centre (2, 0) and radius 1, closed on its first point.
    const double pas = 1 / f.pixelsParUnite;
    for (const Point& k : q) EXPECT_NEAR(std::hypot(k.x - 2, k.y), 1, pas);
    EXPECT_NEAR(q.front().x, q.back().x, pas);
    EXPECT_NEAR(q.front().y, q.back().y, pas);
    // The pilot and its chain are back where they were.
    EXPECT_EQ(reelObjet3(f, p), 1);
    EXPECT_EQ(reelObjet1(f, m), mx);
    EXPECT_EQ(reelObjet2(f, m), my);
    EXPECT_EQ(reelObjet(f, l, 1), 100);
}

TEST_F(Lieux, NumbersOfPointsAndPilots) {
    const auto o = point(0, 0), a = point(4, 0);
    const auto p = pointSurCercle(o, 2, 0);
    const auto m = creeObjet(f, codeMilieu, "M", {a, p});
    recalculeObjet(f, m);
    for (const double n : {1.0, 1501.0, 2.5}) EXPECT_EQ(raison(lieu(m, p, n, true, 1501)), raisonNombrePointsLieu) << n;
    // Two samples: the two ends of the pilot's range.
    const auto deux = lieu(m, p, 2);
    ASSERT_TRUE(valide(deux));
    EXPECT_EQ(points(deux).size(), 2u);
    // A point that does not follow the pilot; an invalid pilot, said first.
    const auto seul = lieu(a, p, 10);
    EXPECT_EQ(raison(seul), raisonLieuIndependant);
    // An invalid pilot leaves its point invalid, which lets the locus be sampled.
    f.objets[p].nonValide = 1;
    f.objets[m].nonValide = 1;
    EXPECT_EQ(raison(lieu(m, p, 10)), raisonPiloteNonValide);
    const auto b = point(1, 1);
    f.objets[b].nonValide = 1;
    EXPECT_EQ(raison(lieu(b, p, 10)), raisonPiloteNonValide);
}

TEST_F(Lieux, GapsAndJumpsStartNewStrokes) {
    // (a, sqrt(a^2 - 1)) for a from -3 to 3: nothing between -1 and 1.
    const auto a = nombre(codeReelDansIntervalle, "a", -3, 3, 0.5);
    const auto m = pointFormules("a", "sqrt(a^2-1)");
    const auto l = lieu(m, a, 60);
    ASSERT_TRUE(valide(l));
    const std::vector<Point> q = points(l);
    EXPECT_EQ(traits(q), 2);
    for (const Point& k : q) EXPECT_GE(std::fabs(k.x), 1 - 1e-9);
    EXPECT_EQ(reelObjet1(f, a), 0);
    EXPECT_FALSE(valide(m));

    // (b, int(b)) jumps at each integer: never joined across a jump.
    const auto b = nombre(codeReelDansIntervalle, "b", -2.99, 2.99, 0);
    const auto n = pointFormules("b", "int(b)");
    const std::vector<Point> marches = points(lieu(n, b, 120));
    EXPECT_EQ(traits(marches), 6);
    for (std::size_t k = 1; k < marches.size(); ++k)
        if (!marches[k].debut) { EXPECT_NEAR(marches[k].y, marches[k - 1].y, 1e-3) << k; }
}

TEST_F(Lieux, AFreeIntegerPilotJoinsEverySample) {
    // A sharp zigzag, joined all the same.
    const auto n = nombre(codeEntierDansIntervalle, "n", 0, 6, 0);
    const auto m = pointFormules("n", "3*(n-2*int(n/2))");
    const auto l = lieu(m, n, 13);
    ASSERT_TRUE(valide(l));
    const std::vector<Point> q = points(l);
    EXPECT_EQ(q.size(), 13u);
    EXPECT_EQ(traits(q), 1);
    EXPECT_EQ(reelObjet1(f, n), 0);
    EXPECT_EQ(reelObjet(f, n, 4), 0);
}

TEST_F(Lieux, SeparatePointsAndHiddenLoci) {
    const auto o = point(0, 0), a = point(4, 0);
    const auto p = pointSurCercle(o, 2, 0);
    const auto m = creeObjet(f, codeMilieu, "M", {a, p});
    recalculeObjet(f, m);
    // Points not joined: every valid sample, only the first starting a stroke.
    const auto separe = lieu(m, p, 20, false);
    const std::vector<Point> q = points(separe);
    ASSERT_EQ(q.size(), 20u);
    EXPECT_EQ(traits(q), 1);
    // Unless a prototype's sub-figure is being computed.
    lieuxEnPointsSepares = 0;
    recalculeObjet(f, separe);
    lieuxEnPointsSepares = 1;
    EXPECT_EQ(traits(points(separe)), 1);

    // Hidden, a locus keeps its points while its figure moves; shown, it follows again.
    const auto l = lieu(m, p, 20);
    const double x = points(l).front().x;
    appliqueStyle(f.objets[l].styleObjet, commandeStyleCacher);
    fixeReelObjet(f, a, 1, 10);
    recalculeObjet(f, l);
    EXPECT_EQ(points(l).front().x, x);
    appliqueStyle(f.objets[l].styleObjet, commandeStyleMontrer);
    recalculeObjet(f, l);
    EXPECT_NEAR(points(l).front().x, x + 3, 1 / f.pixelsParUnite);
}

TEST(ChaineLieu, OnlyWhatLiesBetweenThePilotAndThePoint) {
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    const auto a = creeObjet(f, codePointLibrePlan, "A", {}, {0, 0, 0});
    const auto p = creeObjet(f, codePointLibrePlan, "P", {}, {1, 0, 0});
    const auto b = creeObjet(f, codePointLibrePlan, "B", {}, {0, 1, 0});
    const auto m1 = creeObjet(f, codeMilieu, "M1", {a, p});   // follows P
    const auto m2 = creeObjet(f, codeMilieu, "M2", {a, b});   // does not
    const auto m3 = creeObjet(f, codeMilieu, "M3", {p, b});   // follows P, M does not use it
    const auto m = creeObjet(f, codeMilieu, "M", {m1, m2});
    TchaineLieu chaine;
    chaineDuLieu(f, p, m, chaine);
    EXPECT_FALSE(chaine.independant);
    ASSERT_EQ(chaine.nombre, 2);
    EXPECT_EQ(chaine.objets[0], m1);
    EXPECT_EQ(chaine.objets[1], m);
    chaineDuLieu(f, p, m2, chaine);
    EXPECT_TRUE(chaine.independant);
    EXPECT_EQ(chaine.nombre, 0);
    // A point made before its pilot does not follow it.
    chaineDuLieu(f, m3, m1, chaine);
    EXPECT_TRUE(chaine.independant);
}

}  // namespace
