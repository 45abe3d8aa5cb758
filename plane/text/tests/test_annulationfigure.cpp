// Undo, redo and deletion on figures read from their texts: snapshots written and read back by
// the figure text itself, objects keeping their numbers, references following a deletion.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "plane/foundation/langues.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/prototypes.h"
#include "plane/text/application.h"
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

// The five objects come after the eight predefined ones: A is 9, B 10, [AB] 11, M 12 and D 13. D
// depends on B but not on A, so deleting A takes [AB] and M with it and leaves B and D to be
// renumbered. The literals are split after \xE9 because a hexadecimal escape swallows every
// hexadecimal digit that follows, here the e of "es" and the c of "cimales".
const std::string figureMilieu = joint(
    {"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
     "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]", "M milieu du segment [AB]",
     "D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)", "Fin de la figure"});

class AnnulationFigure : public TexteFigure {
protected:
    // The call takes no figure, so what it sets is not undone when the fixture's figure goes away;
    // each test hands over to the next with 0.
    void TearDown() override { faitEchouerAllocationsAnnulation(0); }

    // Antecedents are numbered from 1, and an object without any gives an empty vector. The
    // numbers are the current ones, so read them after a deletion, not before.
    std::vector<std::uint8_t> antecedents(int k) {
        std::vector<std::uint8_t> v;
        for (int i = 1; i <= f.objets[k].nbAntecedentsObj; ++i) v.push_back(antecedentObjet(f, k, i));
        return v;
    }
    // Writes the whole figure again at each call and compares entire lines, so a line that merely
    // contains the sentence does not count.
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

    // A takes [AB] and M along, hence 13 - 3 = 10 objects. The survivors close the gap: B goes
    // from 10 to 9 and D from 13 to 10.
    ASSERT_TRUE(supprimeEnsemble(f, TensembleObjets::de({objet("A")})));
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(objet("B"), 9);
    EXPECT_EQ(objet("D"), 10);
    // D must refer to B by its new number. A reference left at 10 would make D its own antecedent.
    EXPECT_EQ(antecedents(10), (std::vector<std::uint8_t>{objetRoxy, 9}));
    EXPECT_TRUE(ligneEcrite("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)"));
    EXPECT_EQ(nbAnnulations(f), 1);
    const std::string apres = ecrit();

    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nbObjets, 13);
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(objet("M"), 12);
    // The midpoint is computed again after the undo: (0 + 4) / 2 = 2.
    EXPECT_DOUBLE_EQ(reel("M", 1), 2);
    EXPECT_EQ(ecrit(), avant);

    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nbObjets, 10);
    EXPECT_EQ(ecrit(), apres);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(AnnulationFigure, AProtectedMidpointKeepsThePointItIsBuiltOn) {
    // Cutting at the last line break removes the closing line, so that the extra sentence goes in
    // before a new one. The other tests that extend figureMilieu do the same.
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) + "\r\nObjets prot\xE9g\xE9s: M\r\nFin de la figure"), 0);
    ASSERT_TRUE(objetProtege(f.objets[objet("M")]));
    // M is built on A, so it would go too. The deletion is refused as a whole: no object is lost,
    // no snapshot is left behind and one message names the object asked for.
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
    // The last moved object is set by hand, since reading a text moves nothing. Both fields hold
    // object numbers, so both must go from 10 to 9 when A disappears.
    f.dernierLibreBouge = objet("B");
    ASSERT_TRUE(supprimeEnsemble(f, TensembleObjets::de({objet("A")})));
    EXPECT_EQ(f.objetPilote, 9);
    EXPECT_EQ(f.dernierLibreBouge, 9);

    // In request mode the sentence puts its answer in this memory block, which must be allocated
    // before the sentence runs. The mode is switched off again at once, so that only this sentence
    // is treated as a request.
    f.reponseRequete = plat::globalAlloc(plat::GHND, 256);
    f.modeRequete = 1;
    EXPECT_EQ(executePhrase(f, "Nom du dernier objet libre boug\xE9", false, origineTexte), 0);
    f.modeRequete = 0;
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(f.reponseRequete)), "B");
    plat::globalFree(f.reponseRequete);
    // The fixture's figure outlives this block, so the handle must not keep pointing to freed
    // memory.
    f.reponseRequete = 0;
}

TEST_F(AnnulationFigure, TheDeletionSentenceActsOnlyLineByLineAndKeepsNoSnapshot) {
    // Read as a file is, the line is skipped.
    executionLigneALigne = false;
    // The skipped line is no error: the reading still returns 0 and all 13 objects are there. The
    // flag is global and is put back before the same sentence is run by itself.
    ASSERT_EQ(lit(figureMilieu.substr(0, figureMilieu.rfind("\r\n")) + "\r\nSupprimer A\r\nFin de la figure"), 0);
    executionLigneALigne = true;
    EXPECT_EQ(f.nbObjets, 13);
    // A static can be used by the lambda without being captured. It keeps its value when the test
    // is repeated in one process, hence the reset on the next line.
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
    // Moving A to (2, 4) puts M at ((2 + 4) / 2, (4 + 2) / 2) = (3, 3). Setting the reals moves
    // only A; the recalculation below carries the change to M and then to P, which is stuck to it.
    fixeReelObjet(f, objet("A"), 1, 2);
    fixeReelObjet(f, objet("A"), 2, 4);
    recalculeEtRedessineDependants(f, TensembleObjets::de({objet("A")}));
    EXPECT_DOUBLE_EQ(reel("P", 1), 3);
    EXPECT_DOUBLE_EQ(reel("P", 2), 3);
}

TEST_F(AnnulationFigure, DisplaysAndCommandsBetweenObjectsKeepTheirNumbersThroughUndo) {
    // D is deliberately made between two free points. If the snapshot grouped the objects by kind,
    // B would come back before D and their numbers 10 and 11 would be exchanged.
    ASSERT_EQ(lit(joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 1, 1",
                         "D affichage des coordonn\xE9" "es du point A (rep\xE8re Roxy) (2 d\xE9" "cimales)",
                         "B point libre", "Objet libre B, param\xE8tres: 3, 1", "Segment [AB]", "Fin de la figure"})),
              0);
    ASSERT_EQ(objet("D"), 10);
    ASSERT_EQ(objet("B"), 11);
    const std::string texte = ecrit();
    ASSERT_TRUE(empileAnnulation(f, f));
    // This flag and executionLigneALigne, checked at the end, are globals and not fields of the
    // figure. Pushing and undoing must leave them true, or later writing and reading would work in
    // another mode.
    EXPECT_TRUE(ecritureSectionsSeparees);
    // The snapshot was pushed by hand just above, so the deletion without a save is used; one undo
    // is then enough to come back.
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
    // The snapshot was taken with the period at 100 and the time stopped. The figure now differs
    // from it in both, so the undo has to choose: it keeps the time running but takes the period
    // back.
    f.periodeTemps = 300;
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 300);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_EQ(f.periodeTemps, 100);
    // A timer left at 300 would stay silent after 100 ms, so a message here shows that the timer
    // itself was set again and not just the field.
    plat::advanceClock(100);
    EXPECT_TRUE(plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true));
    // The timer and the figure's handle are dropped while the window still exists, and the real
    // clock comes back for the tests that follow.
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
    // The set starts with A and keeps it, so the count below is A itself plus 203 dependants.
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
    // Deleting A removes the 204 objects counted above and leaves 46, so the undo has to rebuild
    // most of the figure.
    ASSERT_EQ(f.nbObjets, 250 - 204);
    ASSERT_TRUE(annule(f));
    ASSERT_EQ(f.nbObjets, 250);
    for (int k = 1; k <= f.nbObjets; ++k) EXPECT_EQ(nomObjet(f, k), noms[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(ecrit(), ecrit1);
    EXPECT_TRUE(boites.demandes.empty());
}

// Commands as the user runs them, each pushing the figure as it was by its own road, on every
// figure of testdata.
class AnnulationCommandes : public AnnulationFigure {
protected:
    // The command dialog's model for the command, its fields from slot 1.
    bool dialogue(std::uint16_t commande, std::vector<std::string> champs, char groupe = '-') {
        // A new model for each command, so that no field or error of the previous one is left in
        // it.
        f.modeleDialogue = std::make_unique<TmodeleDialogue>();
        TmodeleDialogue& m = *f.modeleDialogue;
        f.commandeDialogue = commande;
        m.marqueGroupe = groupe;
        m.nombreChamps = static_cast<std::uint8_t>(champs.size());
        for (std::size_t k = 0; k < champs.size(); ++k) {
            m.champs[k + 1].texteChamp.affecte(champs[k]);
            m.champs[k + 1].longueurMax = 80;
        }
        return executeCommandeDialogue(f);
    }
    // The last user object with a name of its own, 0 when none.
    int dernierNomme() {
        // The name must lead back to the same number. A name that finds another object, or none,
        // would make the renaming act on the wrong one.
        for (int k = f.nbObjets; k > nombreObjetsPredefinis; --k)
            if (f.objets[k].longueurNom > 0 && objet(nomObjet(f, k)) == k) return k;
        return 0;
    }
    int premierDeCode(std::uint16_t code) {
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
            if (f.objets[k].codeConstruction == code) return k;
        return 0;
    }
    // A copy of the reals in use only, without the unused end of the array, so that figures before
    // and after can be compared exactly.
    std::vector<double> reels() { return {f.reels.begin(), f.reels.begin() + f.nbReels}; }
    // The figure's text and reals before and after the command come back with undo and redo.
    void verifieAllerRetour(const std::string& nom, const std::function<bool()>& commande) {
        SCOPED_TRACE(nom);
        const std::string avant = ecrit();
        const std::vector<double> reelsAvant = reels();
        const int nombre = nbAnnulations(f);
        // A command may refuse a figure that does not suit it, for example one without a free
        // point. It must then leave both the text and the number of snapshots unchanged.
        if (!commande()) {
            EXPECT_EQ(ecrit(), avant);
            EXPECT_EQ(nbAnnulations(f), nombre);
            return;
        }
        ASSERT_EQ(nbAnnulations(f), nombre + 1);
        const std::string apres = ecrit();
        const std::vector<double> reelsApres = reels();
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(), avant);
        // The reals are compared exactly as well, which catches a difference that the written text
        // would not show.
        EXPECT_EQ(reels(), reelsAvant);
        ASSERT_TRUE(annuleAnnulation(f));
        EXPECT_EQ(ecrit(), apres);
        EXPECT_EQ(reels(), reelsApres);
        // And back once more, from the snapshot the redo pushed.
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(), avant);
    }
};

TEST_F(AnnulationCommandes, EveryCommandOnEveryTestFigureIsUndoneAndRedoneToTheSameText) {
    const char* dossier = std::getenv("VK_TESTDATA");
    const std::filesystem::path figures = std::filesystem::path(dossier ? dossier : "testdata") / "figures";
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(figures))
        if (e.path().extension() == ".v2w") noms.push_back(e.path().filename().string());
    // Without this guard an empty directory would let the test pass without trying anything.
    ASSERT_GE(noms.size(), 10u);
    // Questions asked by the commands are answered yes, so that they go on to the end.
    boites.reponse = plat::IDYES;
    int commandesFaites = 0;
    for (const std::string& nom : noms) {
        SCOPED_TRACE(nom);
        const std::string texte = fichierFigure(nom);
        using Commande = std::pair<const char*, std::function<bool()>>;
        // The lambdas hold references and choose their objects only when they run, after the
        // figure has been read. The numbers and names are therefore those of the current figure.
        const std::vector<Commande> commandes = {
            {"deletion of the last object",
             [&] { return f.nbObjets > nombreObjetsPredefinis && supprimeEnsemble(f, TensembleObjets::de({f.nbObjets})); }},
            {"deletion of the first object and its dependants",
             [&] {
                 return f.nbObjets > nombreObjetsPredefinis &&
                        supprimeEnsemble(f, TensembleObjets::de({nombreObjetsPredefinis + 1u}));
             }},
            {"protection",
             [&] {
                 TensembleObjets tous{};
                 for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) tous.ajoute(static_cast<unsigned>(k));
                 return appliqueAttributEnsemble(f, tous, true);
             }},
            {"creation", [&] { return dialogue(codeAffichageTexte, {"Bonjour", "Zq"}); }},
            {"renaming",
             [&] { return dernierNomme() != 0 && dialogue(commandeRenommer, {nomObjet(f, dernierNomme()), "Zr"}); }},
            {"assignment",
             [&] {
                 const int a = premierDeCode(codePointLibrePlan);
                 return a != 0 && dialogue(commandeAffecteCoordonnees, {nomObjet(f, a), "1.5", "-2"}, '.');
             }},
            {"time rhythm", [&] { return dialogue(commandeRythmeTemps, {"250"}); }},
            {"text replaced",
             [&] {
                 std::int32_t ligne = 0;
                 return appliqueTexteFigure(f, figureMilieu.c_str(), false, ligne);
             }},
        };
        for (const auto& [intitule, commande] : commandes) {
            // Each command starts from a stack without snapshots and a figure read afresh, so
            // nothing done by the previous command can help or disturb it.
            oublieAnnulations(f);
            reinitialiseFigure(f);
            ASSERT_EQ(lit(texte), 0);
            verifieAllerRetour(intitule, commande);
            ++commandesFaites;
        }
    }
    // Ten figures at least, with eight commands each. A command refused by a figure counts too,
    // since its refusal is checked.
    EXPECT_GE(commandesFaites, 80);
}

const std::string figureRedefinition = joint(
    {"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
     "Objet libre B, param\xE8tres: 4, 2", "C point libre", "Objet libre C, param\xE8tres: 1, 5",
     "M milieu du segment [AB]", "N milieu du segment [CM]", "Fin de la figure"});

TEST_F(AnnulationCommandes, UndoAcrossARedefinitionARenamingAndADeletion) {
    boites.reponse = plat::IDYES;
    ASSERT_EQ(lit(figureRedefinition), 0);
    const std::string debut = ecrit();
    // M redefined as the midpoint of [BC]: N, made after it, follows.
    verifieAllerRetour("redefinition", [&] { return dialogue(codeMilieu, {"[BC]", "M"}); });
    ASSERT_TRUE(annuleAnnulation(f));
    // M is now the middle of B and C: (4 + 1) / 2 = 2.5. N, the middle of C and M, follows: (1 +
    // 2.5) / 2 = 1.75. The helper ends on an undo, so each step is redone before the next one
    // starts.
    EXPECT_DOUBLE_EQ(reel("M", 1), 2.5);
    EXPECT_DOUBLE_EQ(reel("N", 1), 1.75);
    verifieAllerRetour("renaming", [&] { return dialogue(commandeRenommer, {"M", "P"}); });
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_NE(objet("P"), 0);
    // C carries the redefined midpoint, now called P, and N. Both go with it.
    verifieAllerRetour("deletion", [&] { return supprimeEnsemble(f, TensembleObjets::de({objet("C")})); });
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(objet("N"), 0);
    // Three undos go back to the figure as it was read, the redefined M with it.
    ASSERT_TRUE(annule(f));
    ASSERT_TRUE(annule(f));
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(), debut);
    // Back on [AB]: (0 + 4) / 2 = 2.
    EXPECT_DOUBLE_EQ(reel("M", 1), 2);
}

// A figure holding prototypes already: the one made by the command goes with its undo, the
// others stay in their slots, and objects made by them are still theirs.
TEST_F(AnnulationCommandes, APrototypeMadeWhenOthersExistGoesWithItsUndo) {
    ASSERT_EQ(lit(fichierFigure("prototypes.v2w")), 0);
    ASSERT_NE(prototypeNumero(f.listePrototypes, 2), nullptr);
    ASSERT_EQ(prototypeNumero(f.listePrototypes, 3), nullptr);
    const std::string avant = ecrit();
    ASSERT_TRUE(dialogue(commandeCreePrototype, {"Centre", "C D", "I", "I centre de CD"}));
    ASSERT_NE(prototypeNumero(f.listePrototypes, 3), nullptr);
    const std::string apres = ecrit();
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 3), nullptr);
    EXPECT_EQ(ecrit(), avant);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_NE(prototypeNumero(f.listePrototypes, 3), nullptr);
    EXPECT_EQ(ecrit(), apres);
    // The objects made by the prototypes of the file read again through their slots.
    EXPECT_EQ(executePhrase(f, "h carre de t", false, origineTexte), 0);
    // Equal numbers show that h, made after the undo and redo, uses the same slot as g, made when
    // the file was read.
    EXPECT_EQ(f.objets[objet("h")].numeroPrototype, f.objets[objet("g")].numeroPrototype);
    EXPECT_TRUE(boites.demandes.empty());
}

}  // namespace
