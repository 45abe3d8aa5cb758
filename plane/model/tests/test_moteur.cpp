// The recomputation of one object: validity from its antecedents, the computation by its
// code's row, the piloting step of free objects, and the objects recomputed after a change of
// the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tablepartagee.h"
#include "outils.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

class Moteur : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    int noms = 0;

    std::string nom() { return "p" + std::to_string(++noms); }
    std::uint8_t point(double x, double y) { return creeObjet(f, codePointLibrePlan, nom(), {}, {x, y, 0}, {"0"}); }
    std::uint8_t pointNonValide() {
        const auto p = point(0, 0);
        f.objets[p].nonValide = 1;
        f.objets[p].raisonNonValide = raisonPointsAlignes;
        return p;
    }
    std::uint8_t reel(const char* n, double v) { return creeObjet(f, codeVariableReelleLibre, n, {}, {v, 0}, {"0"}); }
    bool valide(int o) const { return f.objets[o].nonValide == 0; }
    std::uint16_t raison(int o) const { return f.objets[o].raisonNonValide; }
};

TEST_F(Moteur, AnInvalidAntecedentMakesTheObjectInvalidAndLeavesItsValues) {
    const auto a = point(0, 0), b = point(4, 2);
    const auto m = creeObjet(f, codeMilieu, "M", {a, b}, {7, 7});
    recalculeObjet(f, m);
    ASSERT_TRUE(valide(m));
    EXPECT_EQ(reelObjet1(f, m), 2);
    f.reels[f.objets[b].premierReel - 1] = 8;
    f.objets[b].nonValide = 1;
    recalculeObjet(f, m);
    EXPECT_FALSE(valide(m));
    EXPECT_EQ(raison(m), raisonAntecedentNonValide);
    EXPECT_EQ(reelObjet1(f, m), 2);
    // Valid again, it is computed again.
    f.objets[b].nonValide = 0;
    recalculeObjet(f, m);
    EXPECT_TRUE(valide(m));
    EXPECT_EQ(reelObjet1(f, m), 4);
}

TEST_F(Moteur, EveryKindOfAntecedentCounts) {
    // Through the unit of length, and through an operand of a formula.
    const auto a = point(0, 0), b = point(1, 0);
    const auto k = reel("k", 2);
    const auto h = creeObjet(f, 9, "H", {a, b}, {0, 0, 0}, {"k"});
    const auto u = creeObjet(f, codeUniteLongueur, "u", {}, {1, 1, 0}, {{"vec(i)", "", typeVecteur}});
    f.objets[h].uniteObjet = u;
    recalculeObjet(f, h);
    EXPECT_TRUE(valide(h));
    f.objets[k].nonValide = 1;
    recalculeObjet(f, h);
    EXPECT_EQ(raison(h), raisonAntecedentNonValide);
    f.objets[k].nonValide = 0;
    f.objets[u].nonValide = 1;
    recalculeObjet(f, h);
    EXPECT_EQ(raison(h), raisonAntecedentNonValide);
    // Only antecedents numbered below the object count.
    f.objets[h].uniteObjet = 0;
    f.objets[u].nonValide = 1;
    f.octetsAntecedents[f.objets[h].premierAntecedent] = u;
    recalculeObjet(f, h);
    EXPECT_TRUE(valide(h));
}

TEST_F(Moteur, EveryAntecedentOfABlockDrawingCounts) {
    std::vector<std::uint8_t> dessines;
    for (int k = 0; k < 50; ++k) dessines.push_back(point(k, 0));
    const auto bloc = creeObjet(f, codeDessinEnBloc, "D", dessines);
    ASSERT_EQ(f.objets[bloc].nbAntecedentsObj, 50);
    recalculeObjet(f, bloc);
    EXPECT_TRUE(valide(bloc));
    f.objets[dessines[44]].nonValide = 1;
    recalculeObjet(f, bloc);
    EXPECT_FALSE(valide(bloc));
    EXPECT_EQ(raison(bloc), raisonAntecedentNonValide);
}

TEST_F(Moteur, ObjectsThatDoNotFollowTheirAntecedents) {
    const auto mauvais = pointNonValide();
    const auto bon = point(1, 1);
    const auto k = reel("k", 5);
    // Traces stay valid.
    for (const auto code : {codeTrace, codeTraceALaDemande}) {
        const auto t = creeObjet(f, code, nom(), {mauvais, bon});
        f.objets[t].nonValide = 1;
        recalculeObjet(f, t);
        EXPECT_TRUE(valide(t)) << code;
    }
    // A table of values does not depend on its columns, but on its start, step and lines.
    const auto table = creeObjet(f, codeTableauValeurs, "T", {mauvais}, {0, 1, 10, 2}, {"0", "1", "10", "2"});
    recalculeObjet(f, table);
    EXPECT_TRUE(valide(table));
    const auto table2 = creeObjet(f, codeTableauValeurs, "T2", {bon}, {0, 1, 10, 2}, {"k", "1", "10", "2"});
    recalculeObjet(f, table2);
    EXPECT_TRUE(valide(table2));
    f.objets[k].nonValide = 1;
    recalculeObjet(f, table2);
    EXPECT_EQ(raison(table2), raisonAntecedentNonValide);
    // A locus whose point is invalid is left to its sampler; an invalid pilot is not.
    // (This point does not depend on its pilot: the sampler says so.)
    const auto lieu = creeObjet(f, codeLieu, "L", {mauvais, bon}, {}, {"100"});
    recalculeObjet(f, lieu);
    EXPECT_EQ(raison(lieu), raisonLieuIndependant);
    const auto lieu2 = creeObjet(f, codeLieu, "L2", {bon, mauvais}, {}, {"100"});
    recalculeObjet(f, lieu2);
    EXPECT_EQ(raison(lieu2), raisonAntecedentNonValide);
    // The given objects of a prototype's sub-figure are never computed; their reason stays.
    for (const std::uint16_t code : {230, 237, 242, 247, 248}) {
        const auto donne = creeObjet(f, code, nom());
        f.objets[donne].raisonNonValide = raisonPointsAlignes;
        recalculeObjet(f, donne);
        EXPECT_FALSE(valide(donne)) << code;
        EXPECT_EQ(raison(donne), raisonPointsAlignes) << code;
    }
    // A segment by two points keeps no values of its own.
    const auto a = point(0, 0), b = point(2, 0);
    const auto s = creeObjet(f, codeSegmentDeuxPoints, "", {a, b}, {5, 6, 7, 8});
    recalculeObjet(f, s);
    EXPECT_TRUE(valide(s));
    EXPECT_EQ(reelObjet1(f, s), 5);
    EXPECT_EQ(reelObjet(f, s, 4), 8);
}

TEST_F(Moteur, ASharedVariableJustReceivedKeepsItsValidity) {
    const auto v = reel("v", 3);
    TlisteVariablesPartagees* liste = new TlisteVariablesPartagees{};
    f.listeVariablesPartagees.reset(liste);
    f.objets[v].nonValide = 1;
    liste->objetsModifies.ajoute(v);
    recalculeObjet(f, v);
    EXPECT_FALSE(valide(v));
    // Once taken in, it is an ordinary free number again.
    liste->objetsModifies.retire(v);
    recalculeObjet(f, v);
    EXPECT_TRUE(valide(v));
    f.listeVariablesPartagees = nullptr;
}

TEST_F(Moteur, ThePilotingStepFollowsTheObjectsItIsWrittenWith) {
    const auto k = reel("k", 0.5);
    const auto p = creeObjet(f, codePointLibrePlan, "P", {}, {1, 2, 0}, {"2k"});
    const auto n = creeObjet(f, codeVariableReelleLibre, "n", {}, {3, 0}, {"k+1"});
    recalculeObjet(f, p);
    recalculeObjet(f, n);
    EXPECT_EQ(reelObjet3(f, p), 1);
    EXPECT_EQ(reelObjet2(f, n), 1.5);
    f.reels[f.objets[k].premierReel - 1] = 4;
    recalculeObjet(f, p);
    recalculeObjet(f, n);
    EXPECT_EQ(reelObjet3(f, p), 8);
    EXPECT_EQ(reelObjet2(f, n), 5);
    // The point's coordinates and the number's value are its own.
    EXPECT_EQ(reelObjet1(f, p), 1);
    EXPECT_EQ(reelObjet2(f, p), 2);
    EXPECT_EQ(reelObjet1(f, n), 3);
    // A step that cannot be computed makes the object invalid.
    f.reels[f.objets[k].premierReel - 1] = -1;
    const auto q = creeObjet(f, codePointLibrePlan, "Q", {}, {1, 2, 0}, {"sqrt(k)"});
    recalculeObjet(f, q);
    EXPECT_EQ(raison(q), raisonCalculImpossible);
}

TEST_F(Moteur, AfterAChangeOfViewOnlyTheObjectsDrawnInItAreRecomputed) {
    // A figure of its eight objects only: Roxy, drawn in the view, is not touched.
    f.objets[objetRoxy].nonValide = 1;
    recalculeCourbes(f);
    EXPECT_EQ(f.objets[objetRoxy].nonValide, 1);
    f.objets[objetRoxy].nonValide = 0;

    // Every object built on an invalid point: those recomputed become invalid.
    const auto mauvais = pointNonValide();
    const std::uint16_t dependants[] = {23, 37, 55, 131, 154, 155, 156, 175, 177};
    const std::uint16_t autres[] = {codeMilieu, 20, 30, 35, 46, 59, 62, 152, 157, 170};
    std::vector<std::uint8_t> objetsDependants, autresObjets;
    // The invalid point second: a locus whose point is invalid is left to its sampler.
    const auto bon = point(1, 1);
    for (const auto code : dependants) objetsDependants.push_back(creeObjet(f, code, nom(), {bon, mauvais}));
    for (const auto code : autres) autresObjets.push_back(creeObjet(f, code, nom(), {bon, mauvais}));
    recalculeCourbes(f);
    for (std::size_t k = 0; k < std::size(dependants); ++k) {
        EXPECT_TRUE(dependDeLaVue(dependants[k]));
        EXPECT_EQ(raison(objetsDependants[k]), raisonAntecedentNonValide) << dependants[k];
    }
    for (std::size_t k = 0; k < std::size(autres); ++k) {
        EXPECT_FALSE(dependDeLaVue(autres[k]));
        EXPECT_TRUE(valide(autresObjets[k])) << autres[k];
    }
}

}  // namespace
