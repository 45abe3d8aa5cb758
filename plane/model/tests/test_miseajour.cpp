// What follows a change of free objects: the dependants recomputed, stuck points brought onto
// their point, and the drawing records rebuilt, only those that can have changed.
#include <gtest/gtest.h>

#include <vector>

#include "dessins.h"
#include "outils.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using Dessins = std::vector<int>;

namespace {

TensembleObjets ensemble(std::initializer_list<unsigned> e) { return TensembleObjets::de(e); }

// Free points A, B, C, M the midpoint of AB, N that of BC, a display that shows a value and one
// that shows a plain text.
class MiseAJour : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    vr::test::DessinsNotes dessins;
    std::uint8_t a = point("A", 0, 0), b = point("B", 4, 0), c = point("C", 4, 4);
    std::uint8_t m = milieu("M", a, b), n = milieu("N", b, c);
    std::uint8_t valeur = creeObjet(f, codeAffichageTexte, "D", {}, {10, 10}, {}, "AB = val(AB)");
    std::uint8_t texte = creeObjet(f, codeAffichageTexte, "E", {}, {10, 30}, {}, "un texte");

    std::uint8_t point(const char* nom, double x, double y) {
        return creeObjet(f, codePointLibrePlan, nom, {}, {x, y, 0}, {"0"});
    }
    std::uint8_t milieu(const char* nom, std::uint8_t p, std::uint8_t q) {
        const auto k = creeObjet(f, codeMilieu, nom, {p, q});
        recalculeObjet(f, k);
        return k;
    }
    void place(std::uint8_t p, double x, double y) {
        fixeReelObjet(f, p, 1, x);
        fixeReelObjet(f, p, 2, y);
    }
    void cache(std::uint8_t k) { appliqueStyle(f.objets[k].styleObjet, commandeStyleCacher); }
    void verifiePoint(std::uint8_t p, double x, double y) {
        EXPECT_NEAR(reelObjet1(f, p), x, 1e-12) << nomObjet(f, p);
        EXPECT_NEAR(reelObjet2(f, p), y, 1e-12) << nomObjet(f, p);
    }
};

TEST_F(MiseAJour, DraggingAPointRebuildsItsDependantsAndTheDisplaysOfValuesOnly) {
    place(a, 2, 2);
    recalculeEtRedessineDependants(f, ensemble({a}));
    verifiePoint(m, 3, 1);
    EXPECT_EQ(dessins.objets, (Dessins{a, m, valeur}));
    EXPECT_EQ(dessins.zones, 2);
    EXPECT_EQ(dessins.repeints, 1);
    EXPECT_EQ(dessins.changementsRepere, 0);
    EXPECT_EQ(f.figureModifiee, 1);

    // A hidden display of values keeps its record; so does a dependant of another point.
    dessins.oublie();
    cache(valeur);
    place(c, 0, 4);
    recalculeEtRedessineDependants(f, ensemble({c}));
    verifiePoint(n, 2, 2);
    EXPECT_EQ(dessins.objets, (Dessins{c, n}));
}

TEST_F(MiseAJour, NothingChangedNothingDone) {
    recalculeEtRedessineDependants(f, {});
    redessineApresMouvement(f, {});
    EXPECT_EQ(dessins.zones + dessins.repeints + dessins.changementsRepere, 0);
    EXPECT_EQ(f.figureModifiee, 0);
}

TEST_F(MiseAJour, AMovedBoxFrameAsksOneFullRedraw) {
    const auto p = point("P", -1, -1), q = point("Q", 1, 1);
    const auto cadre = creeObjet(f, codeCadre, "K", {p, q});
    recalculeObjet(f, cadre);
    place(p, -2, -2);
    recalculeEtRedessineDependants(f, ensemble({p}));
    EXPECT_EQ(dessins.changementsRepere, 1);
    EXPECT_TRUE(dessins.objets.empty());
    EXPECT_EQ(dessins.repeints, 0);
    EXPECT_EQ(reelObjet1(f, cadre), -2);

    dessins.oublie();
    redessineApresMouvement(f, ensemble({p, cadre}));
    EXPECT_EQ(dessins.changementsRepere, 1);
    EXPECT_TRUE(dessins.objets.empty());
}

TEST_F(MiseAJour, WhenEveryVisibleObjectMovedTheWholeDrawingIsRebuiltUnlessTracing) {
    for (auto k : {texte, valeur, c, n}) cache(k);
    const TensembleObjets tout = ensemble({a, b});
    recalculeEtRedessineDependants(f, tout);
    EXPECT_EQ(dessins.changementsRepere, 1);
    EXPECT_TRUE(dessins.objets.empty());

    // In a trace mode the traces stay: the records are rebuilt one by one.
    for (auto mode : {&TfigureVarenda::modeTrace, &TfigureVarenda::modeTraceALaDemande}) {
        dessins.oublie();
        f.*mode = 1;
        recalculeEtRedessineDependants(f, tout);
        EXPECT_EQ(dessins.changementsRepere, 0);
        EXPECT_EQ(dessins.objets, (Dessins{a, b, m, n}));
        f.*mode = 0;
    }
}

TEST_F(MiseAJour, ANumberGivingAColourRebuildsWhatItColours) {
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {100, 0}, {"0"});
    const auto s = creeObjet(f, codeSegmentDeuxPoints, "", {b, c});
    f.objets[s].styleObjet.objetVert = k;
    fixeReelObjet(f, k, 1, 200);
    recalculeEtRedessineDependants(f, ensemble({k}));
    // The number's own record too: the rendering knows what it draws.
    EXPECT_EQ(dessins.objets, (Dessins{valeur, k, s}));
}

TEST_F(MiseAJour, AStuckPointFollowsItsPointWithWhatIsBuiltOnIt) {
    const auto p = point("P", 9, 9);
    const auto q = milieu("Q", p, c);
    f.objets[p].pointColle = m;
    place(a, 2, 2);
    recalculeEtRedessineDependants(f, ensemble({a}));
    verifiePoint(p, 3, 1);
    verifiePoint(q, 3.5, 2.5);
    EXPECT_EQ(dessins.objets, (Dessins{a, m, valeur, p, q}));
}

TEST_F(MiseAJour, AStuckPointThatItsPointDependsOnKeepsItsPlace) {
    // X stuck to Y, the midpoint of X and B: following Y would move Y again.
    const auto x = point("X", 0, 2);
    const auto y = milieu("Y", x, b);
    f.objets[x].pointColle = y;
    place(b, 4, 2);
    recalculeEtRedessineDependants(f, ensemble({b}));
    verifiePoint(x, 0, 2);
    verifiePoint(y, 2, 2);

    // An invalid point is not followed.
    const auto w = point("W", 0, 0);
    f.objets[w].nonValide = 1;
    const auto z = milieu("Z", a, w);
    const auto p = point("P", 9, 9);
    f.objets[p].pointColle = z;
    place(a, 1, 1);
    recalculeEtRedessineDependants(f, ensemble({a}));
    EXPECT_EQ(f.objets[z].nonValide, 1);
    verifiePoint(p, 9, 9);
}

TEST_F(MiseAJour, AMoveOfTheViewRecomputesNothingThatDependsOnItAndRedrawsAll) {
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {1, 0}, {"0"});
    recalculeEtRedessineDependants(f, ensemble({objetRoxy, k}));
    EXPECT_EQ(dessins.changementsRepere, 1);
    EXPECT_TRUE(dessins.objets.empty());
}

TEST_F(MiseAJour, AfterAMoveOnlyTheMovedObjectsAndTheDisplaysOfValuesAreRedrawn) {
    place(a, 2, 2);
    recalculeObjet(f, a);
    recalculeObjet(f, m);
    redessineApresMouvement(f, ensemble({a, m}));
    EXPECT_EQ(dessins.objets, (Dessins{a, m, valeur}));
    EXPECT_EQ(dessins.zones, 2);
    EXPECT_EQ(dessins.repeints, 1);
    EXPECT_EQ(f.figureModifiee, 1);

    dessins.oublie();
    for (auto k : {c, n, texte, valeur}) cache(k);
    redessineApresMouvement(f, ensemble({a, b, m}));
    EXPECT_EQ(dessins.changementsRepere, 1);
}

// A display of values among the moved objects is rebuilt once, in its place in the figure's
// order; one outside them too, and only when it is shown.
TEST_F(MiseAJour, ADisplayOfValuesIsRebuiltOnceWhetherItMovedOrNot) {
    place(a, 1, 3);
    recalculeObjet(f, a);
    recalculeObjet(f, m);
    redessineApresMouvement(f, ensemble({valeur, m, a}));
    EXPECT_EQ(dessins.objets, (Dessins{a, m, valeur}));

    dessins.oublie();
    place(c, 1, 1);
    recalculeEtRedessineDependants(f, ensemble({c, valeur}));
    EXPECT_EQ(dessins.objets, (Dessins{c, n, valeur}));

    dessins.oublie();
    cache(valeur);
    redessineApresMouvement(f, ensemble({b}));
    EXPECT_EQ(dessins.objets, (Dessins{b}));
}

TEST_F(MiseAJour, ThickLinesToggleAndTheDrawingIsRebuilt) {
    basculeTraitsEpais(f);
    EXPECT_EQ(f.traitsEpais, 1);
    basculeTraitsEpais(f);
    EXPECT_EQ(f.traitsEpais, 0);
    EXPECT_EQ(dessins.reconstructions, 2);
}

}  // namespace
