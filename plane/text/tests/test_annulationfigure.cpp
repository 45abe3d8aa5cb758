// Undo, redo and deletion on figures read from their texts: snapshots written and read back by
// the figure text itself, objects keeping their numbers, references following a deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plane/foundation/langues.h"
#include "plane/model/annulation.h"
#include "plane/model/dependants.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/styles.h"
#include "plane/model/suppression.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

const std::string figureMilieu = joint(
    {"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
     "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]", "M milieu du segment [AB]",
     "D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)", "Fin de la figure"});

class AnnulationFigure : public TexteFigure {
protected:
    void TearDown() override { faitEchouerAllocationsAnnulation(0); }

    std::vector<std::uint8_t> antecedents(int k) {
        std::vector<std::uint8_t> v;
        for (int i = 1; i <= f.objets[k].nbAntecedentsObj; ++i) v.push_back(antecedentObjet(f, k, i));
        return v;
    }
    bool ligneEcrite(const std::string& ligne) {
        for (const std::string& l : lignesDe(ecrit()))
            if (l == ligne) return true;
        return false;
    }
};

TEST_F(AnnulationFigure, DeletingAPointThenUndoAndRedo) {
    ASSERT_EQ(lit(figureMilieu), 0);
    ASSERT_EQ(f.nbObjets, 13);
    const std::string avant = ecrit();

    ASSERT_TRUE(supprimeEnsemble(f, TensembleObjets::de({objet("A")})));
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(objet("B"), 9);
    EXPECT_EQ(objet("D"), 10);
    EXPECT_EQ(antecedents(10), (std::vector<std::uint8_t>{objetRoxy, 9}));
    EXPECT_TRUE(ligneEcrite("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)"));
    EXPECT_EQ(nbAnnulations(f), 1);
    const std::string apres = ecrit();

    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nbObjets, 13);
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(objet("M"), 12);
    EXPECT_DOUBLE_EQ(reel("M", 1), 2);
    EXPECT_EQ(ecrit(), avant);

    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(ecrit(), apres);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(AnnulationFigure, AProtectedMidpointKeepsThePointItIsBuiltOn) {
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) + "\r\nObjets prot\xE9g\xE9s: M\r\nFin de la figure"), 0);
    ASSERT_TRUE(objetProtege(f.objets[objet("M")]));
    EXPECT_FALSE(supprimeEnsemble(f, TensembleObjets::de({objet("A")})));
    EXPECT_EQ(f.nbObjets, 13);
    EXPECT_EQ(nbAnnulations(f), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "La suppression de A entra\xEEnerait\rcelle d'un objet prot\xE9g\xE9.");
}

TEST_F(AnnulationFigure, ThePilotedAndTheLastMovedObjectFollowTheirNumbers) {
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) +
                  "\r\nObjet libre actif au clavier: B\r\nFin de la figure"),
              0);
    ASSERT_EQ(f.objetPilote, 10);
    f.dernierLibreBouge = objet("B");
    ASSERT_TRUE(supprimeEnsemble(f, TensembleObjets::de({objet("A")})));
    EXPECT_EQ(f.objetPilote, 9);
    EXPECT_EQ(f.dernierLibreBouge, 9);

    f.reponseRequete = plat::globalAlloc(plat::GHND, 256);
    f.modeRequete = 1;
    EXPECT_EQ(executePhrase(f, "Nom du dernier objet libre boug\xE9", false, origineTexte), 0);
    f.modeRequete = 0;
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(f.reponseRequete)), "B");
    plat::globalFree(f.reponseRequete);
    f.reponseRequete = 0;
}

TEST_F(AnnulationFigure, TheDeletionSentenceActsOnlyLineByLineAndKeepsNoSnapshot) {
    // Read as a file is, the line is skipped.
    executionLigneALigne = false;
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) + "\r\nSupprimer A\r\nFin de la figure"), 0);
    executionLigneALigne = true;
    EXPECT_EQ(f.nbObjets, 13);
    static int reconstructions = 0;
    reconstructions = 0;
    crochetsRendu.reconstruitDessinFigure = [](TfigureVarenda&) { ++reconstructions; };
    EXPECT_EQ(executePhrase(f, "Supprimer A", true, origineTexte), 0);
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(objet("D"), 10);
    EXPECT_EQ(nbAnnulations(f), 0);
    EXPECT_EQ(reconstructions, 1);
}

TEST_F(AnnulationFigure, APointStuckToTheMidpointFollowsIt) {
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) +
                  "\r\nP point libre\r\nObjet libre P, param\xE8tres: 5, 5\r\nLe point P doit coller au point M"
                  "\r\nFin de la figure"),
              0);
    fixeReelObjet(f, objet("A"), 1, 2);
    fixeReelObjet(f, objet("A"), 2, 4);
    recalculeEtRedessineDependants(f, TensembleObjets::de({objet("A")}));
    EXPECT_DOUBLE_EQ(reel("P", 1), 3);
    EXPECT_DOUBLE_EQ(reel("P", 2), 3);
}

TEST_F(AnnulationFigure, DisplaysAndCommandsBetweenObjectsKeepTheirNumbersThroughUndo) {
    ASSERT_EQ(lit(joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 1, 1",
                         "D affichage des coordonn\xE9" "es du point A (rep\xE8re Roxy) (2 d\xE9" "cimales)",
                         "B point libre", "Objet libre B, param\xE8tres: 3, 1", "Segment [AB]", "Fin de la figure"})),
              0);
    ASSERT_EQ(objet("D"), 10);
    ASSERT_EQ(objet("B"), 11);
    const std::string texte = ecrit();
    ASSERT_TRUE(empileAnnulation(f, f));
    EXPECT_TRUE(ecritureSectionsSeparees);
    supprimeEnsembleSansSauvegarde(f, TensembleObjets::de({objet("B")}));
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(objet("D"), 10);
    EXPECT_EQ(objet("B"), 11);
    EXPECT_EQ(f.nbObjets, 12);
    EXPECT_EQ(ecrit(), texte);
    EXPECT_TRUE(executionLigneALigne);
}

TEST_F(AnnulationFigure, UndoWhileTheTimeRunsKeepsItRunningWithThePeriodOfTheSnapshot) {
    plat::useManualClock(true);
    plat::FunctionWindow fenetre(nullptr);
    f.fenetreDessin = fenetre.handle();
    ASSERT_EQ(lit(figureMilieu), 0);
    ASSERT_TRUE(empileAnnulation(f, f));
    f.periodeTemps = 300;
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 300);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_EQ(f.periodeTemps, 100);
    plat::advanceClock(100);
    EXPECT_TRUE(plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true));
    plat::killTimer(fenetre.handle(), minuterieTemps);
    f.fenetreDessin = 0;
    plat::useManualClock(false);
}

// 250 objects: free points, chains of midpoints with their segments and circles, displays and
// command objects among them.
TEST_F(AnnulationFigure, ALargeFigureComesBackWholeFromItsSnapshot) {
    const std::string texte = fichierFigure("grande-figure.v2w");
    ASSERT_EQ(lit(texte), 0);
    ASSERT_EQ(f.nbObjets, 250);
    EXPECT_TRUE(boites.demandes.empty());
    TensembleObjets dependants = TensembleObjets::de({objet("A")});
    ajouteDependants(f, dependants);
    int n = 0;
    for (int k = 1; k <= f.nbObjets; ++k) {
        EXPECT_EQ(f.objets[k].nonValide, 0) << nomObjet(f, k);
        n += dependants.contient(static_cast<unsigned>(k));
    }
    EXPECT_EQ(n, 1 + 203);
    std::vector<std::string> noms;
    for (int k = 1; k <= f.nbObjets; ++k) noms.push_back(nomObjet(f, k));
    const std::string ecrit1 = ecrit();

    ASSERT_TRUE(empileAnnulation(f, f));
    supprimeEnsembleSansSauvegarde(f, TensembleObjets::de({objet("A")}));
    ASSERT_EQ(f.nbObjets, 250 - 204);
    ASSERT_TRUE(annule(f));
    ASSERT_EQ(f.nbObjets, 250);
    for (int k = 1; k <= f.nbObjets; ++k) EXPECT_EQ(nomObjet(f, k), noms[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(ecrit(), ecrit1);
    EXPECT_TRUE(boites.demandes.empty());
}

}  // namespace
