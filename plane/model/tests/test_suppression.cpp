// Deletion of objects with their dependants, with the table and every reference closing up
// behind them, its refusals, and the protection of a set of objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tablepartagee.h"
#include "dessins.h"
#include "outils.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/renumerotation.h"
#include "plane/model/styles.h"
#include "plane/model/suppression.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "testing/substituts.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

// The list holds unsigned values: a byte-sized object number converts without narrowing, but an
// expression such as c - 1 is an int and has to be written c - 1u.
TensembleObjets ensemble(std::initializer_list<unsigned> e) { return TensembleObjets::de(e); }

// A, B, the segment [AB], M its midpoint and D the display of B's coordinates in Roxy, in the
// figure of slot 1.
class Suppression : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the figure must stay first: the objects
    // below are created in it.
    TfigureVarenda& f = ouvre();
    vr::test::DessinsNotes dessins;
    vktest::BoitesNotees boites;
    // Creation appends, so the numbers are A 9, B 10, the segment 11, M 12 and D 13, after eight
    // predefined objects. The arithmetic in the tests rests on this order.
    std::uint8_t a = point("A", 0, 0), b = point("B", 4, 2);
    std::uint8_t s = creeObjet(f, codeSegmentDeuxPoints, "", {a, b});
    std::uint8_t m = creeObjet(f, codeMilieu, "M", {a, b});
    std::uint8_t d = creeObjet(f, codeAffichageCoordonnees, "D", {objetRoxy, b}, {10, 10, 2}, {"2"});

    static TfigureVarenda& ouvre() {
        initialiseFormules();
        initialiseTablePartagee();
        initialiseFiguresOuvertes();
        return vr::test::ouvreFigure(1);
    }
    void TearDown() override {
        // The figures go before the shared table, because that table points to lists the figures
        // own.
        for (auto& g : tableFiguresOuvertes) libereFigure(g);
        // Hooks and the count of failing allocations are global; left set, they would carry over
        // into the next test.
        crochetsTexte = {};
        crochetsDialogues = {};
        faitEchouerAllocationsAnnulation(0);
        libereTablePartagee();
        plat::pumpUntilIdle();
    }
    std::uint8_t point(const char* nom, double x, double y) {
        return creeObjet(f, codePointLibrePlan, nom, {}, {x, y, 0}, {"0"});
    }
    // Antecedents are numbered from 1 and returned in their stored order, which the comparisons
    // rely on.
    std::vector<std::uint8_t> antecedents(int k) {
        std::vector<std::uint8_t> v;
        for (int i = 1; i <= f.objets[k].nbAntecedentsObj; ++i) v.push_back(antecedentObjet(f, k, i));
        return v;
    }
    // The refusal text expected for an object of that name. If the phrase had no "#1", replace
    // would throw and the test would fail rather than compare a wrong text.
    std::string message557(const char* nom) {
        std::string t = phraseAvecSautsDeLigne(erreurSuppressionProtege);
        t.replace(t.find("#1"), 2, nom);
        return t;
    }
};

// The segment and M are built on A and go with it. Of 13 objects 10 remain: B comes down from 10
// to 9 and D from 13 to 10.
TEST_F(Suppression, DeletingAPointTakesWhatIsBuiltOnItAndClosesUpTheRest) {
    ASSERT_EQ(d, 13);
    ASSERT_TRUE(supprimeEnsemble(f, ensemble({a})));
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(nomObjet(f, 9), "B");
    EXPECT_EQ(nomObjet(f, 10), "D");
    // D's references are renumbered with the table: Roxy lies below the gap and keeps its number,
    // while B is now 9.
    EXPECT_EQ(antecedents(10), (std::vector<std::uint8_t>{objetRoxy, 9}));
    recalculeObjet(f, 10);
    EXPECT_EQ(f.objets[10].nonValide, 0);
    // The slot just past the last object must be blank again, and the antecedent storage holds
    // only D's two bytes.
    EXPECT_EQ(f.objets[11], TdescripteurObjet{});
    EXPECT_EQ(f.nbOctetsAntecedents, 2);
    EXPECT_EQ(nbAnnulations(f), 1);
    EXPECT_EQ(dessins.reconstructions, 1);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(Suppression, AProtectedDependantStopsTheDeletionAndNamesTheObjectItIsBuiltOn) {
    for (const std::uint16_t marque : {marqueProtege, marqueProtegeSaufRedefinition}) {
        // Setting or clearing exactly marqueProtege also drops the protection except from
        // redefinition, so each turn starts with neither and then gets just one.
        fixeMarqueObjet(f.objets[m], marqueProtege, false);
        f.objets[m].marques |= marque;
        boites.demandes.clear();
        TensembleObjets e = ensemble({a});
        EXPECT_FALSE(supprimeEnsemble(f, e));
        EXPECT_EQ(f.nbObjets, 13);
        // The refusal comes before any side effect: no snapshot, no redraw, and the table is
        // untouched.
        EXPECT_EQ(nbAnnulations(f), 0);
        EXPECT_EQ(dessins.reconstructions, 0);
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, message557("A"));
    }
    // Built on the segment only, the protected object names the segment.
    const auto p = creeObjet(f, codeMilieu, "P", {s, 0});
    fixeMarqueObjet(f.objets[m], marqueProtege, false);
    fixeMarqueObjet(f.objets[p], marqueProtege, true);
    boites.demandes.clear();
    TensembleObjets e = ensemble({b});
    EXPECT_FALSE(verifieSuppression(f, e));
    EXPECT_EQ(boites.demandes.at(0).text, message557("AB"));

    // The set's own members are not checked.
    EXPECT_TRUE(supprimeEnsemble(f, ensemble({p})));
    EXPECT_EQ(f.nbObjets, 13);
}

TEST_F(Suppression, WithoutMemoryForTheSnapshotNothingIsDeletedAndSharingGoesOn) {
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0}, {"0"});
    f.importationActive = 1;
    inscritVariablesPartagees(1);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    // One failing allocation is enough: the first deletion is refused, and the second, with no
    // reset in between, succeeds.
    faitEchouerAllocationsAnnulation(1);
    EXPECT_FALSE(supprimeEnsemble(f, ensemble({a})));
    // The variable was created last, so its number is also the object count; an unchanged count
    // means nothing was removed.
    EXPECT_EQ(f.nbObjets, k);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    EXPECT_NE(f.listeVariablesPartagees->numeroInscription, 0);

    // Done, the list registered names the variable by its new number.
    ASSERT_TRUE(supprimeEnsemble(f, ensemble({a})));
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    // A, the segment and M all lay below the variable, so it moves from 14 to 11.
    EXPECT_EQ(f.listeVariablesPartagees->objetsVariables[0], k - 3);
    EXPECT_NE(f.listeVariablesPartagees->numeroInscription, 0);
    // Registration numbers start at 1, with 0 for a list not registered. The table has to point to
    // the list the figure holds now, not to one it has replaced.
    EXPECT_EQ(tablePartagee()->listesInscrites[f.listeVariablesPartagees->numeroInscription - 1],
              f.listeVariablesPartagees.get());
}

TEST_F(Suppression, ObjectsMovedBackIntoOrderRegisterTheSharedVariablesAgain) {
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0}, {"0"});
    f.importationActive = 1;
    inscritVariablesPartagees(1);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    deplaceObjet(f, a, k);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    // A leaves its place below the variable, which slides down by one, and the registered list
    // must follow.
    EXPECT_EQ(f.listeVariablesPartagees->objetsVariables[0], k - 1);
    EXPECT_EQ(tablePartagee()->listesInscrites[f.listeVariablesPartagees->numeroInscription - 1],
              f.listeVariablesPartagees.get());
}

TEST_F(Suppression, EveryReferenceToADeletedObjectBecomesNoneAndThoseAboveComeDown) {
    // The numbers run on from D: P 14, Q 15, the frame 16, C 17, k 18 and h 19.
    const auto p = point("P", 1, 1), q = point("Q", 3, 3);
    const auto cadre = creeObjet(f, codeCadre, "K", {p, q});
    const auto c = point("C", 2, 2);
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0}, {"0"});
    const auto h = creeObjet(f, codeCalculAlgebrique, "h", {}, {0}, {"k*2"});
    // These fields refer to objects without making C a dependant: C must outlive both the frame
    // and B, with the reference set to 0.
    f.objets[c].cadreLimitant = cadre;
    f.objets[c].styleObjet.objetRouge = k;
    f.objets[c].pointColle = b;
    f.objetPilote = c;
    f.dernierLibreBouge = b;
    f.repereParDefaut = cadre;
    f.selectionTrace = ensemble({a, c});
    // Static, so the hook can reach it without a capture; it is cleared next because it would
    // outlive a repeated run of the test.
    static std::vector<TnouveauxNumeros> tables;
    tables.clear();
    crochetsDialogues.renumeroteObjets = [](TfigureVarenda&, const TnouveauxNumeros& n) { tables.push_back(n); };

    // The box frame goes: what it clipped is no longer clipped.
    ASSERT_TRUE(supprimeEnsemble(f, ensemble({cadre})));
    EXPECT_EQ(f.nbObjets, h - 1);
    EXPECT_EQ(f.objets[c - 1].cadreLimitant, 0);
    EXPECT_EQ(f.repereParDefaut, 0);
    EXPECT_EQ(f.objets[c - 1].styleObjet.objetRouge, k - 1);
    EXPECT_EQ(f.objetPilote, c - 1);
    EXPECT_EQ(f.selectionTrace, ensemble({a, c - 1u}));
    ASSERT_EQ(tables.size(), 1u);  // the function-by-values window follows
    // The table is indexed by old number and gives the new one, with 0 for a deleted object.
    EXPECT_EQ(tables[0][cadre], 0);
    EXPECT_EQ(tables[0][c], c - 1);
    recalculeObjet(f, h - 1);
    EXPECT_EQ(reelObjet1(f, h - 1), 6);  // the formula's operand followed

    // B goes, with what is built on it: the point stuck to it is free again.
    ASSERT_TRUE(supprimeEnsemble(f, ensemble({b})));
    EXPECT_EQ(nomObjet(f, 9), "A");
    EXPECT_EQ(nomObjet(f, 10), "P");
    // C has lost five places: one for the frame, then four for B, the segment, M and D.
    EXPECT_EQ(nomObjet(f, c - 5), "C");
    EXPECT_EQ(f.dernierLibreBouge, 0);
    EXPECT_EQ(f.objets[c - 5].pointColle, 0);
    EXPECT_EQ(f.objetPilote, c - 5);
}

TEST_F(Suppression, AFigureWithoutDisplaysLeftHasNoZoneOfDisplays) {
    f.hauteurZoneAffichages = 20;
    supprimeEnsembleSansSauvegarde(f, ensemble({a}));
    EXPECT_EQ(f.hauteurZoneAffichages, 20);  // D is left
    // B has become number 9 after the first deletion, and D, which displays it, goes too.
    supprimeEnsembleSansSauvegarde(f, ensemble({9}));
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
    EXPECT_EQ(f.hauteurZoneAffichages, 0);
    // Without snapshot nor redraw.
    EXPECT_EQ(nbAnnulations(f), 0);
    EXPECT_EQ(dessins.reconstructions, 0);
}

TEST_F(Suppression, PredefinedObjectsStayButTheirUserDependantsGo) {
    // Roxy is in the set but stays; only D, built on it, is removed, which leaves 12 objects.
    ASSERT_TRUE(supprimeEnsemble(f, ensemble({objetRoxy})));
    EXPECT_EQ(f.nbObjets, 12);
    EXPECT_EQ(nomObjet(f, objetRoxy), "Roxy");
    EXPECT_FALSE(supprimeEnsemble(f, {}));
    supprimeEnsembleSansSauvegarde(f, {});
    EXPECT_EQ(f.nbObjets, 12);
    EXPECT_THROW(supprimeObjet(f, objetTemps), base::ErreurIntervalle);
    // With 12 objects left, 13 is past the end and is rejected like a predefined number.
    EXPECT_THROW(supprimeObjet(f, 13), base::ErreurIntervalle);
}

TEST_F(Suppression, ARunningRepetitionStopsWhenItIsDeleted) {
    plat::useManualClock(true);
    plat::FunctionWindow fenetre(nullptr);
    f.fenetreDessin = fenetre.handle();
    const auto r = creeObjet(f, codeRepetitionCommandes, "R", {}, {100, 0, 0}, {"1", "0"});
    f.objets[r].premierPoint = r;
    // The timer carries the object's number as its identifier, which is how the deletion can find
    // it.
    plat::setTimer(fenetre.handle(), r, 100);
    supprimeEnsembleSansSauvegarde(f, ensemble({r}));
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), r));
    // The window is destroyed when the test body ends, before TearDown frees the figure, so the
    // figure must no longer refer to it.
    f.fenetreDessin = 0;
    plat::useManualClock(false);
}

TEST_F(Suppression, ProtectingASetAlsoCancelsTheProtectionExceptFromARedefinition) {
    f.objets[m].marques |= marqueProtegeSaufRedefinition;
    EXPECT_FALSE(appliqueAttributEnsemble(f, {}, true));
    ASSERT_TRUE(appliqueAttributEnsemble(f, ensemble({a, m}), true));
    EXPECT_TRUE(objetProtege(f.objets[a]));
    EXPECT_TRUE(objetProtege(f.objets[m]));
    EXPECT_FALSE(protegeSaufRedefinition(f.objets[m]));
    EXPECT_FALSE(objetProtege(f.objets[b]));
    EXPECT_EQ(nbAnnulations(f), 1);
    EXPECT_EQ(f.figureModifiee, 1);

    // A snapshot that cannot be had does not stop it.
    faitEchouerAllocationsAnnulation(100);
    ASSERT_TRUE(appliqueAttributEnsemble(f, ensemble({m}), false));
    EXPECT_FALSE(objetProtege(f.objets[m]));
}

}  // namespace
