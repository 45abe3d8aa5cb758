// The store of undo snapshots shared by the open figures: pushing, making room, undo and redo
// with their flags, and every path where memory runs out. The figure's time period is enough to
// see which state came back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dessins.h"
#include "outils.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/crochetstexte.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/window.h"

using namespace vr;

namespace {

class Annulation : public ::testing::Test {
protected:
    vr::test::DessinsNotes dessins;

    void SetUp() override {
        initialiseFiguresOuvertes();
        plat::useManualClock(true);
    }
    void TearDown() override {
        for (auto& f : tableFiguresOuvertes) libereFigure(f);
        // Freed figures leave nothing behind.
        EXPECT_EQ(pileAnnulations.nombre, 0);
        crochetsTexte = {};
        faitEchouerAllocationsAnnulation(0);
        plat::pumpUntilIdle();
        plat::useManualClock(false);
    }

    TfigureVarenda& ouvre(int n) { return vr::test::ouvreFigure(n); }
    // A change of the figure as a command makes it: the state before it pushed first.
    bool change(TfigureVarenda& f, int periode) {
        const bool pousse = empileAnnulation(f, f);
        f.periodeTemps = static_cast<std::uint16_t>(periode);
        return pousse;
    }
    // The periods held by the figure's entries, oldest first.
    std::vector<int> etats(const TfigureVarenda& f) {
        std::vector<int> v;
        for (int i = 1; i <= pileAnnulations.nombre; ++i) {
            const TentreeAnnulation& e = pileAnnulations.entrees[static_cast<std::size_t>(i - 1)];
            if (e.figure == &f) v.push_back(e.instantane->enregistrement->periodeTemps);
        }
        return v;
    }
    void verifieDrapeaux(const TfigureVarenda& f, int annulation, int retablissement) {
        EXPECT_EQ(f.annulationPossible, annulation);
        EXPECT_EQ(f.retablissementPossible, retablissement);
    }
};

TEST_F(Annulation, ThirtyOneChangesKeepThirtyAndUndoGoesBackAsFarAsTheyGo) {
    TfigureVarenda& f = ouvre(1);
    for (int k = 1; k <= 31; ++k) ASSERT_TRUE(change(f, 1000 + k));
    EXPECT_EQ(nbAnnulations(f), 30);
    EXPECT_EQ(etats(f).front(), 1001);  // the state before the first change is gone

    for (int k = 30; k >= 1; --k) {
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(f.periodeTemps, 1000 + k);
        // The snapshots before it and the redo snapshot: from a full store nothing was freed.
        EXPECT_EQ(nbAnnulations(f), k);
    }
    // Only the redo snapshot is left: undo is not offered, redo is.
    verifieDrapeaux(f, 0, 1);
    EXPECT_FALSE(annule(f));
    EXPECT_EQ(nbAnnulations(f), 1);
    EXPECT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.periodeTemps, 1002);
}

TEST_F(Annulation, UndoRedoAndANewChangeAfterAnUndo) {
    TfigureVarenda& f = ouvre(1);
    verifieDrapeaux(f, 0, 0);
    EXPECT_FALSE(annule(f));
    EXPECT_FALSE(annuleAnnulation(f));

    change(f, 300);
    verifieDrapeaux(f, 1, 0);
    f.figureModifiee = 0;
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.periodeTemps, 100);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(dessins.redimensionnements, 1);
    verifieDrapeaux(f, 0, 1);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.periodeTemps, 300);
    verifieDrapeaux(f, 1, 0);
    EXPECT_EQ(etats(f), (std::vector<int>{100}));

    // Undo, then a change: the redo snapshot goes, the undo snapshots stay.
    change(f, 400);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(etats(f), (std::vector<int>{100, 400}));
    change(f, 500);
    EXPECT_EQ(etats(f), (std::vector<int>{100, 300}));
    verifieDrapeaux(f, 1, 0);
    EXPECT_FALSE(annuleAnnulation(f));

    // A second undo after the first drops the redo snapshot and goes one step further.
    ASSERT_TRUE(annule(f));
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.periodeTemps, 100);
    EXPECT_EQ(etats(f), (std::vector<int>{300}));
}

// Counts of entries per slot when the store is full, the slot that pushes, and the counts after.
struct CasPlace {
    std::vector<int> avant;
    int pousse;
    std::vector<int> apres;
};

class Place : public Annulation, public ::testing::WithParamInterface<CasPlace> {};

TEST_P(Place, AFullStoreTakesTheOldestEntryOfTheFigureThatCanSpareIt) {
    const CasPlace& c = GetParam();
    std::vector<TfigureVarenda*> figures;
    for (std::size_t k = 0; k < c.avant.size(); ++k) figures.push_back(&ouvre(static_cast<int>(k + 1)));
    for (std::size_t k = 0; k < c.avant.size(); ++k)
        for (int j = 1; j <= c.avant[k]; ++j) change(*figures[k], 1000 * static_cast<int>(k + 1) + j);
    ASSERT_EQ(pileAnnulations.nombre, capacitePileAnnulations);
    change(*figures[static_cast<std::size_t>(c.pousse - 1)], 1);
    for (std::size_t k = 0; k < c.avant.size(); ++k) {
        EXPECT_EQ(nbAnnulations(*figures[k]), c.apres[k]) << "figure " << k + 1;
        // What is left of a figure is its newest entries: the first held the new figure's 100.
        const int perdues = c.avant[k] - c.apres[k];
        if (c.apres[k] && static_cast<int>(k + 1) != c.pousse) {
            EXPECT_EQ(etats(*figures[k]).front(), perdues == 0 ? 100 : 1000 * static_cast<int>(k + 1) + perdues);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Annulation, Place,
                         ::testing::Values(CasPlace{{20, 10}, 2, {19, 11}},     // the other holds 7 or more
                                           CasPlace{{25, 5}, 1, {25, 5}},       // more than 8, others fewer than 7
                                           CasPlace{{27, 3}, 1, {27, 3}},
                                           CasPlace{{8, 6, 6, 6, 4}, 1, {9, 5, 6, 6, 4}},  // at most 8: ties to the lowest slot
                                           CasPlace{{30}, 1, {30}}));

TEST_F(Annulation, WithoutMemoryEntriesAreFreedUntilABlockComesOrNothingIsLeft) {
    TfigureVarenda& f = ouvre(1);
    TfigureVarenda& g = ouvre(2);
    faitEchouerAllocationsAnnulation(1);
    EXPECT_FALSE(change(f, 200));  // an empty store has nothing to give
    verifieDrapeaux(f, 0, 0);

    for (int j = 1; j <= 10; ++j) change(g, 2000 + j);
    change(f, 300);
    faitEchouerAllocationsAnnulation(2);
    EXPECT_TRUE(change(f, 400));
    EXPECT_EQ(etats(g).front(), 2002);
    EXPECT_EQ(nbAnnulations(f), 2);

    faitEchouerAllocationsAnnulation(100);
    EXPECT_FALSE(change(f, 500));
    EXPECT_EQ(pileAnnulations.nombre, 0);
    verifieDrapeaux(f, 0, 0);
    verifieDrapeaux(g, 0, 0);
    EXPECT_FALSE(annule(g));
}

TEST_F(Annulation, UndoAndRedoRestoreEvenWhenTheirOwnSnapshotCannotBePushed) {
    TfigureVarenda& f = ouvre(1);
    TfigureVarenda& g = ouvre(2);
    for (int j = 1; j <= 29; ++j) change(g, 2000 + j);
    change(f, 300);
    // The one snapshot of f survives whatever making room frees.
    faitEchouerAllocationsAnnulation(100);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.periodeTemps, 100);
    EXPECT_EQ(pileAnnulations.nombre, 0);
    verifieDrapeaux(f, 0, 0);  // no redo is promised: its snapshot is not there
    EXPECT_FALSE(annuleAnnulation(f));

    faitEchouerAllocationsAnnulation(0);
    change(f, 400);
    change(f, 500);
    ASSERT_TRUE(annule(f));
    faitEchouerAllocationsAnnulation(100);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.periodeTemps, 500);
    EXPECT_EQ(pileAnnulations.nombre, 0);
    verifieDrapeaux(f, 0, 0);
}

TEST_F(Annulation, UndoKeepsTheRunningTimeWithTheRestoredPeriodAndTheThickLines) {
    plat::FunctionWindow fenetre(nullptr);
    TfigureVarenda& f = ouvre(1);
    f.fenetreDessin = fenetre.handle();
    change(f, 300);
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 300);
    f.traitsEpais = 1;
    f.commentaire.affecte("un commentaire");
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_EQ(f.traitsEpais, 1);
    EXPECT_EQ(f.commentaire, nullptr);
    EXPECT_EQ(f.periodeTemps, 100);
    plat::advanceClock(99);
    EXPECT_FALSE(plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true));
    plat::advanceClock(1);
    EXPECT_TRUE(plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true));
    plat::killTimer(fenetre.handle(), minuterieTemps);
}

TEST_F(Annulation, AnEmbeddedFigureTellsItsHostOfUndoAndRedo) {
    std::vector<plat::WParam> touches;
    plat::FunctionWindow hote([&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) touches.push_back(w);
        return 0;
    });
    TfigureVarenda& f = ouvre(1);
    f.fenetreHote = hote.handle();
    change(f, 300);
    annule(f);
    annuleAnnulation(f);
    EXPECT_EQ(touches, (std::vector<plat::WParam>{toucheTexteModifie, toucheFigureModifiee, toucheTexteModifie,
                                                  toucheFigureModifiee}));
}

TEST_F(Annulation, EntriesAreFreedOneByOneOrAllForAFigure) {
    TfigureVarenda& f = ouvre(1);
    TfigureVarenda& g = ouvre(2);
    change(f, 201);
    change(g, 301);
    change(f, 202);
    libereAnnulation(0);
    libereAnnulation(4);
    EXPECT_EQ(pileAnnulations.nombre, 3);
    EXPECT_EQ(derniereAnnulation(f), 3);
    libereAnnulation(2);
    EXPECT_EQ(pileAnnulations.nombre, 2);
    EXPECT_EQ(derniereAnnulation(f), 2);
    EXPECT_EQ(derniereAnnulation(g), 0);
    oublieAnnulationAncienne(f);
    EXPECT_EQ(etats(f), (std::vector<int>{201}));
    verifieDrapeaux(f, 1, 0);
    oublieAnnulationAncienne(f);
    verifieDrapeaux(f, 0, 0);

    change(f, 203);
    change(g, 302);
    TfigureVarenda* h = &f;
    tableFiguresOuvertes[0] = nullptr;
    libereFigure(h);
    EXPECT_EQ(pileAnnulations.nombre, 1);
    EXPECT_EQ(nbAnnulations(g), 1);
}

// A snapshot is a copy of the record with its curve points, comment and start-up text: what
// comes back is the state before the change, bit for bit; what belongs to the window and the
// session stays the figure's.
TEST_F(Annulation, TheStateComesBackWholeAndTheSessionStaysTheFigures) {
    plat::useManualClock(true);
    plat::FunctionWindow fenetre(nullptr);
    TfigureVarenda& f = ouvre(1);
    f.fenetreDessin = fenetre.handle();
    f.titre.affecte("Figure 1");
    const std::uint8_t a = vr::test::ajouteObjet(f, codePointLibrePlan, "A", {1.0 / 3, -2, 0});
    const std::uint8_t r = vr::test::ajouteObjet(f, codeRepetitionCommandes, "R", {});
    f.objets[r].premierPoint = r;  // running, on its timer
    plat::setTimer(fenetre.handle(), r, 500);
    f.repetitionEnCours = 1;
    f.nbPointsCourbe = 2;
    (*f.pointsCourbe)[1] = {1, 70, -3};
    f.commentaire.affecte("avant");
    f.texteDemarrage.affecte("\r\nAfficher A");
    f.zoom = 2.5;
    calculeRepereEcran(f);
    f.objetPilote = a;
    f.selection.ajoute(a);
    ASSERT_TRUE(empileAnnulation(f, f));
    EXPECT_TRUE(instantaneAnnulation(1)->enregistrement->caches.empreinte.empty());

    const TenregistrementFigure avant = f;
    f.reels[f.objets[a].premierReel - 1] = 7;
    vr::test::ajouteObjet(f, codePointLibrePlan, "B", {4, 4, 0});
    (*f.pointsCourbe)[1] = {};
    f.commentaire.affecte("apr\xE8s");
    f.texteDemarrage.libere();
    f.titre.affecte("Figure 1 bis");
    ASSERT_TRUE(annule(f));

    EXPECT_EQ(f.nbObjets, avant.nbObjets);
    EXPECT_EQ(f.texteNoms, avant.texteNoms);
    EXPECT_EQ(f.reels, avant.reels);
    EXPECT_EQ(f.nbReels, avant.nbReels);
    for (int k = 0; k <= f.nbObjets; ++k)
        if (k != r) { EXPECT_EQ(f.objets[k], avant.objets[k]) << k; }
    EXPECT_EQ((*f.pointsCourbe)[1].x, 70);
    EXPECT_EQ((*f.pointsCourbe)[1].y, -3);
    EXPECT_STREQ(f.commentaire, "avant");
    EXPECT_STREQ(f.texteDemarrage, "\r\nAfficher A");
    EXPECT_EQ(f.demarrageEnAttente, 1);
    EXPECT_EQ(f.objetPilote, a);
    EXPECT_DOUBLE_EQ(f.zoom, 2.5);
    EXPECT_DOUBLE_EQ(f.zoomInitial, 2.5);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 2.5 * f.echelleBase);
    // The reset stopped the repetition: the object claims no timer.
    EXPECT_EQ(f.objets[r].premierPoint, 0);
    EXPECT_EQ(f.repetitionEnCours, 0);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), r));
    // The window's and the session's own.
    EXPECT_EQ(f.titre.str(), "Figure 1 bis");
    EXPECT_EQ(f.numeroFigure, 1);
    EXPECT_EQ(f.fenetreDessin, fenetre.handle());
    EXPECT_EQ(f.figureProprietaire, &f);
    EXPECT_TRUE(f.selection.estVide());

    // Redo: the state the undo left, the new object with it.
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nbObjets, avant.nbObjets + 1);
    EXPECT_STREQ(f.commentaire, "apr\xE8s");
    EXPECT_EQ(f.texteDemarrage, nullptr);
    EXPECT_EQ(f.demarrageEnAttente, 0);
    f.fenetreDessin = 0;
    plat::useManualClock(false);
}

// The view of the snapshot in the window as it is now: objects drawn across the window follow
// its new size.
TEST_F(Annulation, UndoAfterTheWindowChangedSizeShowsTheSnapshotInTheWindowAsItIs) {
    TfigureVarenda& f = ouvre(1);
    ASSERT_TRUE(empileAnnulation(f, f));
    f.largeurFenetre = 800;
    f.hauteurFenetre = 600;
    calculeRepereEcran(f);
    const double xmax = reelObjet(f, objetRoxy, 8);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.largeurFenetre, 800);
    EXPECT_DOUBLE_EQ(f.echelleBase, 3);
    EXPECT_DOUBLE_EQ(reelObjet(f, objetRoxy, 8), xmax);
}

}  // namespace
