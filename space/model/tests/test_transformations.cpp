// Vectors, units of length, frames and transformations computed by their construction codes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "valeursessai.h"

using namespace kr;
using essai::proches;
using essai::vecteurFormule;

namespace {

// The identity, as a transformation is made with the entries its kind never changes.
const std::vector<double> identite{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class Transformations : public essai::Valeurs {
protected:
    // The image of p by transformation t, read from its twelve reals.
    Tvecteur3 image(int t, const Tvecteur3& p) const {
        return {r(t, 1) + r(t, 2) * p.x + r(t, 3) * p.y + r(t, 4) * p.z,
                r(t, 5) + r(t, 6) * p.x + r(t, 7) * p.y + r(t, 8) * p.z,
                r(t, 9) + r(t, 10) * p.x + r(t, 11) * p.y + r(t, 12) * p.z};
    }
    std::uint8_t vecteur(std::string_view nom, double x, double y, double z) {
        return objet(codeVecteurCoordonnees, nom, {objetRxyz}, {0, 0, 0, x, y, z}, composantes);
    }
    // The components of a vector in a frame are numbers, not the vector.
    const std::vector<essai::FormuleObjet> composantes{{"0", "", typeReel}, "0", "0"};
    std::uint8_t homothetie(std::uint8_t centre, double k) {
        std::vector<double> reels = identite;
        reels[1] = k;
        return objet(codeHomothetie, "h", {centre}, reels, {"0"});
    }
};

TEST_F(Transformations, VectorsUnitsAndFrames) {
    const int u = vecteur("u", 1, 2, 3);
    EXPECT_TRUE(proches(r3(u, 1), {1, 2, 3}));
    const int v = objet(codeVecteurPredefini, "v", {}, {}, {"2*vec(u)"});
    EXPECT_TRUE(proches(r3(v, 1), {2, 4, 6}));

    // A unit keeps its length even on a null vector, which makes it invalid.
    const int l = objet(codeUniteLongueur, "l", {}, {}, {vecteurFormule("vec(u)")});
    EXPECT_TRUE(valide(l));
    EXPECT_DOUBLE_EQ(r(l, 1), std::sqrt(14.0));
    const int nul = objet(codeUniteLongueur, "n", {}, {}, {vecteurFormule("0.00000000001*vec(u)")});
    EXPECT_EQ(raison(nul), raisonVecteurDonneNul);
    EXPECT_NEAR(r(nul, 1), 1e-11 * std::sqrt(14.0), 1e-24);

    const int o = point("O", 1, 1, 1);
    vecteur("w", 0, 0, 2);
    vecteur("j2", 0, 1, 0);
    const int repere = objet(codeRepere, "R", {static_cast<std::uint8_t>(o)}, {},
                             {vecteurFormule("vec(u)"), vecteurFormule("vec(j2)"), vecteurFormule("vec(w)")});
    EXPECT_TRUE(valide(repere));
    EXPECT_TRUE(proches(r3(repere, 1), {1, 1, 1}));
    EXPECT_TRUE(proches(r3(repere, 10), {0, 0, 2}));
    // Three coplanar vectors make no frame.
    const int plat = objet(codeRepere, "R2", {static_cast<std::uint8_t>(o)}, {},
                           {vecteurFormule("vec(u)"), vecteurFormule("vec(j2)"), vecteurFormule("vec(u)+vec(j2)")});
    EXPECT_EQ(raison(plat), raisonVecteursRepereCoplanaires);

    // Components in a frame of its own are taken along its vectors.
    const int dansR = objet(codeVecteurCoordonnees, "c", {static_cast<std::uint8_t>(repere)}, {0, 0, 0, 1, 1, 1},
                            composantes);
    EXPECT_TRUE(proches(r3(dansR, 1), {1, 3, 5}));
}

TEST_F(Transformations, TranslationsAndTheirComposition) {
    vecteur("u", 1, 2, 3);
    const int t = objet(codeTranslationVecteur, "t", {}, identite, {vecteurFormule("vec(u)")});
    EXPECT_TRUE(proches(image(t, {0, 0, 0}), {1, 2, 3}));
    EXPECT_TRUE(proches(image(t, {1, 1, 1}), {2, 3, 4}));
    // Computed again, it is the same translation.
    recalculeObjet(f, t);
    EXPECT_TRUE(proches(image(t, {0, 0, 0}), {1, 2, 3}));
    const int tt = objet(codeComposeeTransformations, "tt", {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t)},
                         identite);
    EXPECT_TRUE(proches(image(tt, {0, 0, 0}), {2, 4, 6}));

    const int a = point("A", 1, 0, 0), b = point("B", 1, 5, -1);
    const int ab = objet(codeTranslationDeuxPoints, "ab", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)},
                         identite);
    EXPECT_TRUE(proches(image(ab, {0, 0, 0}), {0, 5, -1}));

    std::vector<double> moinsIdentite{0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1};
    const int c = point("C", 1, 2, 3);
    const int s = objet(codeSymetrieCentrale, "s", {static_cast<std::uint8_t>(c)}, moinsIdentite);
    EXPECT_TRUE(proches(image(s, {0, 0, 0}), {2, 4, 6}));
    // The first applies first: the half-turn about C, then the translation by u.
    const int st = objet(codeComposeeTransformations, "st", {static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t)},
                         identite);
    EXPECT_TRUE(proches(image(st, {1, 0, 0}), image(t, image(s, {1, 0, 0}))));
    const int ts = objet(codeComposeeTransformations, "ts", {static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(s)},
                         identite);
    EXPECT_TRUE(proches(image(ts, {1, 0, 0}), image(s, image(t, {1, 0, 0}))));
}

TEST_F(Transformations, Homotheties) {
    const int c = point("C", 1, 0, 0);
    const int h = homothetie(static_cast<std::uint8_t>(c), 3);
    EXPECT_TRUE(proches(image(h, {0, 0, 0}), {-2, 0, 0}));
    EXPECT_TRUE(proches(image(h, {1, 1, 1}), {1, 3, 3}));
    EXPECT_EQ(raison(homothetie(static_cast<std::uint8_t>(c), 1e-7)), raisonRapportHomothetieNul);
    EXPECT_TRUE(valide(homothetie(static_cast<std::uint8_t>(c), 2e-6)));

    struct Cas {
        Tvecteur3 o, a, b;
        std::uint16_t raison;
        double k;
    };
    const Cas cas[] = {
        {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0, 2},
        {{0, 0, 0}, {1, 1, 0}, {-2, -2, 0}, 0, -2},
        // The ratio is read on the largest component: y wins a tie with x.
        {{0, 0, 0}, {1, 1, 1e-12}, {3, 3, 1}, raisonPointsNonAlignes, 0},
        {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, raisonRapportHomothetieIncalculable, 0},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, raisonRapportHomothetieIncalculable, 0},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, raisonPointsNonAlignes, 0},
        {{0, 0, 0}, {100, 0, 0}, {1e-9, 0, 0}, raisonRapportHomothetieNul, 0},
        {{0, 0, 0}, {1e-9, 0, 0}, {20, 0, 0}, raisonRapportHomothetieHorsLimites, 0},
    };
    for (const Cas& x : cas) {
        const auto o = point("O", x.o.x, x.o.y, x.o.z), a = point("A", x.a.x, x.a.y, x.a.z),
                   b = point("B", x.b.x, x.b.y, x.b.z);
        const int h3 = objet(codeHomothetieTroisPoints, "h3", {o, a, b}, identite);
        EXPECT_EQ(raison(h3), x.raison) << x.a.x << " " << x.b.x;
        if (x.raison != 0) continue;
        EXPECT_DOUBLE_EQ(r(h3, 2), x.k);
        EXPECT_DOUBLE_EQ(r(h3, 7), x.k);
        EXPECT_DOUBLE_EQ(r(h3, 12), x.k);
        EXPECT_TRUE(proches(image(h3, x.a), x.b));
    }
    const auto o = point("O", 1, 0, 0), a = point("A", 2, 0, 0), b = point("B", 3, 0, 0);
    EXPECT_TRUE(proches(image(objet(codeHomothetieTroisPoints, "h3", {o, a, b}, identite), {0, 0, 0}), {-1, 0, 0}));
}

TEST_F(Transformations, HalfTurnAndReflection) {
    // The half-turn about the line through (1, 0, 0) parallel to z.
    const int d = droite("d", {1, 0, 0}, {0, 0, 2});
    const int s = objet(codeSymetrieAxiale, "s", {static_cast<std::uint8_t>(d), 0}, identite);
    EXPECT_TRUE(valide(s));
    EXPECT_TRUE(proches(image(s, {0, 0, 5}), {2, 0, 5}));
    EXPECT_TRUE(proches(image(s, {1, 3, 0}), {1, -3, 0}));
    const auto a = point("A", 1, 1, 1);
    const int nul = objet(codeSymetrieAxiale, "s0", {a, a}, identite);
    EXPECT_EQ(raison(nul), raisonDroitePointsConfondus);

    // The reflection in the plane x = 2, given by three points, then by the plane Oxy.
    const auto p = point("P", 2, 0, 0), q = point("Q", 2, 1, 0), s3 = point("R", 2, 0, 1);
    const int m = objet(codeSymetriePlan, "m", {p, q, s3}, identite);
    EXPECT_TRUE(proches(image(m, {0, 1, 2}), {4, 1, 2}));
    const int oxy = objet(codeSymetriePlan, "m2", {objetPlanOxy, 0, 0}, identite);
    EXPECT_TRUE(proches(image(oxy, {1, 2, 3}), {1, 2, -3}));
    const auto e = point("E", 2, 5, 0);
    EXPECT_EQ(raison(objet(codeSymetriePlan, "m3", {p, q, e}, identite)), raisonPlanNonValide);
}

TEST_F(Transformations, Rotations) {
    const int axe = droite("z", {0, 0, 0}, {0, 0, 1});
    const auto a = static_cast<std::uint8_t>(axe);
    // A quarter turn about z by its angle, in radians, then in degrees.
    const int r1 = objet(codeRotation, "r1", {a, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::numbers::pi / 2}, {"pi/2"});
    EXPECT_TRUE(proches(image(r1, {1, 0, 0}), {0, 1, 0}));
    EXPECT_DOUBLE_EQ(r(r1, 13), std::numbers::pi / 2);

    struct Cas {
        Tvecteur3 p1, p2;
        double angle;
        std::uint16_t raison;
    };
    const Cas cas[] = {
        {{1, 0, 0}, {0, 1, 0}, std::numbers::pi / 2, 0},
        {{0, 1, 0}, {1, 0, 0}, -std::numbers::pi / 2, 0},
        {{1, 0, 0}, {-1, 0, 0}, std::numbers::pi, 0},
        {{0, 0, 3}, {1, 0, 0}, 0, raisonAngleRotation},
        {{1, 0, 0}, {0, 0, -1}, 0, raisonAngleRotation},
    };
    for (const Cas& c : cas) {
        const auto p1 = point("P", c.p1.x, c.p1.y, c.p1.z), p2 = point("Q", c.p2.x, c.p2.y, c.p2.z);
        const int rot = objet(codeRotationTroisPoints, "r", {a, 0, p1, p2}, identite);
        EXPECT_EQ(raison(rot), c.raison);
        if (c.raison) continue;
        // The rotation takes the first point's half-plane onto the second's.
        EXPECT_TRUE(proches(image(rot, c.p1), c.p2, 1e-12));
        const Tvecteur3 i = image(rot, {1, 0, 0});
        EXPECT_NEAR(std::atan2(i.y, i.x), c.angle, 1e-12);
    }
    // With the degrees flag the angle it finds is still a quarter turn.
    const auto p1 = point("P", 2, 0, 7), p2 = point("Q", 0, 5, -1);
    const auto n = essai::creeObjet(f, codeRotationTroisPoints, "rd", {a, 0, p1, p2}, identite);
    objetNumero(f, n).marques |= marqueAngleDegres;
    recalculeObjet(f, n);
    EXPECT_TRUE(proches(image(n, {1, 0, 0}), {0, 1, 0}, 1e-12));

    const auto b = point("B", 0, 0, 0);
    EXPECT_EQ(raison(objet(codeRotation, "r0", {b, b}, std::vector<double>(13, 0.0), {"1"})),
              raisonDroitePointsConfondus);
}

}  // namespace
