// A living figure driven one line at a time: renaming and assignments inside a backup, the
// commands of the command dialog, the pseudo-lines of hosts, the start-up text counted down on
// the hidden parent window, whole texts applied, and the template of new figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "base/messagesprives.h"
#include "figurereglages.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/renommage.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/text/application.h"
#include "plane/text/execution.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/window.h"

using namespace vr;
using namespace vr::test;

namespace {

using Appels = std::vector<std::string>;

// The test's figure in slot 3 of the table of open figures, with the model's actions in place of
// the journal's.
class Execution : public FigureReglages {
protected:
    static constexpr std::int16_t n = 3;
    Execution() {
        remplitCrochetsTexte();
        f.numeroFigure = n;
        tableFiguresOuvertes[n - 1] = &f;
    }
    ~Execution() override {
        libereSauvegardeFigure();
        tableFiguresOuvertes[n - 1] = nullptr;
    }

    // A line of the written text, indentation apart.
    bool ligneEcrite(const std::string& attendue) {
        for (std::string l : lignes()) {
            while (!l.empty() && l.front() == ' ') l.erase(0, 1);
            if (l == attendue) return true;
        }
        return false;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> t;
        for (const auto& d : boites.demandes) t.push_back(d.text);
        return t;
    }
    std::string nomDe(int k) const { return nomObjet(f, k); }
    // Message n as afficheErreur shows it now.
    static std::string message(std::uint16_t numero) {
        std::string t = phraseAvecSautsDeLigne(numero);
        const std::size_t p = t.find("#1");
        if (p != std::string::npos) t.replace(p, 2, nomErreur1.str());
        return t;
    }
};

TEST_F(Execution, RenamingALineMadeByTwoPointsGivesItANameOfItsOwn) {
    construit({"A point libre", "B point libre", "Droite (AB)"});
    const std::uint8_t d = objet("(AB)");
    ASSERT_EQ(f.objets[d].codeConstruction, 30);
    VRExecuteLigneFig(n, "Renommer (AB): d");
    EXPECT_TRUE(boites.demandes.empty()) << messages()[0];
    EXPECT_EQ(f.objets[d].codeConstruction, 125);
    EXPECT_EQ(nomDe(d), "d");
    EXPECT_EQ(designationObjet(f, d), "d");
    EXPECT_EQ(objet("d"), d);
    EXPECT_TRUE(ligneEcrite("d droite (AB)"));
    EXPECT_EQ(f.figureModifiee, 1);
    // The renamed figure reads back.
    Figure copie;
    EXPECT_EQ(litTexteFigure(*copie, ecrit().c_str(), origineTexte), 0);
}

TEST_F(Execution, ARenamingThatFailsChangesNoName) {
    construit({"A point libre", "B point libre", "Droite (AB)"});
    const std::string avant = ecrit();
    struct Cas {
        const char* ligne;
        std::uint16_t resultat;
        const char* nomErreur;
    } cas[] = {
        {"Renommer A B: P", 586, nullptr},
        {"Renommer A: P Q", 586, nullptr},
        {"Renommer B: A", 522, nullptr},
        {"Renommer A B: C C", 522, nullptr},  // the first renaming done, then refused
        // The predefined objects share one names entry and are read back by their names.
        {"Renommer o: P", 590, "o"},
        {"Renommer A ox: P Q", 590, "ox"},
        {"Renommer Roxy: R", 590, "Roxy"},
        {"Renommer time: t", 590, "time"},
        {"Renommer k: P", 521, "k"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(execute(c.ligne), c.resultat);
        if (c.nomErreur) EXPECT_EQ(nomErreur1.str(), c.nomErreur);
        EXPECT_EQ(ecrit(), avant);
        EXPECT_EQ(figureSauvegardee(), nullptr);
        EXPECT_EQ(objet("o"), objetOrigine);
        EXPECT_EQ(objet("Roxy"), objetRoxy);
    }
}

TEST_F(Execution, AssignmentsPlaceFreeObjectsAndRefuseTheOthers) {
    construit({"A point libre", "Objet libre A, param\xE8tres: 4, 4", "C point de coordonn\xE9" "es (3,0) dans le rep\xE8re Roxy",
               "D point de coordonn\xE9" "es (5,0) dans le rep\xE8re Roxy", "vec(u) = 2*vec(i)",
               "R rep\xE8re (C,vec(u),vec(j)) (graduations: 1,1)",
               "a r\xE9" "el libre", "x abscisse de A (rep\xE8re Roxy)", "M milieu du segment [AC]"});
    EXPECT_EQ(execute("Affecter le point libre A, coordonn\xE9" "es: (1,2) dans le rep\xE8re R"), 0);
    EXPECT_DOUBLE_EQ(reel("A", 1), 5);
    EXPECT_DOUBLE_EQ(reel("A", 2), 2);
    // Its dependants follow.
    EXPECT_DOUBLE_EQ(reel("M", 1), 4);
    EXPECT_DOUBLE_EQ(reel("x", 1), 5);
    EXPECT_EQ(execute("Affecter le point libre A, valeur: D"), 0);
    EXPECT_DOUBLE_EQ(reel("A", 1), 5);
    EXPECT_DOUBLE_EQ(reel("A", 2), 0);
    EXPECT_EQ(execute("Affecter la variable num\xE9rique a, valeur: 2*x+1"), 0);
    EXPECT_DOUBLE_EQ(reel("a", 1), 11);

    const std::string avant = ecrit();
    EXPECT_EQ(execute("Affecter la variable num\xE9rique x, valeur: 3"), 588);
    EXPECT_EQ(nomErreur1.str(), "x");
    EXPECT_EQ(execute("Affecter le point libre M, valeur: D"), 588);
    EXPECT_GT(execute("Affecter la variable num\xE9rique a, valeur: 2*"), 516);
    EXPECT_EQ(execute("Affecter le point libre A, coordonn\xE9" "es: (1,2) dans le rep\xE8re k"), 521);
    EXPECT_EQ(ecrit(), avant);
}

// The command dialog's model for the command, its fields from slot 1 (group "-").
class Dialogue : public Execution {
protected:
    TmodeleDialogue& modele(std::uint16_t commande, std::vector<std::string> champs, char groupe = '-') {
        delete f.modeleDialogue;
        f.modeleDialogue = new TmodeleDialogue{};
        TmodeleDialogue& m = *f.modeleDialogue;
        f.commandeDialogue = commande;
        m.marqueGroupe = groupe;
        m.nombreChamps = m.dernierChamp = static_cast<std::uint8_t>(champs.size());
        for (std::size_t k = 0; k < champs.size(); ++k) {
            m.champs[k + 1].texteChamp.affecte(champs[k]);
            m.champs[k + 1].champEnvoye = 1;
        }
        return m;
    }
};

TEST_F(Dialogue, TheFieldsJoinIntoOneArgumentText) {
    TmodeleDialogue& m = modele(30, {"A", "x;y"}, '.');
    EXPECT_EQ(argumentsDuDialogue(m), "Roxy;A;x\xFFy");
    m.marqueGroupe = '/';
    EXPECT_EQ(argumentsDuDialogue(m), "Uoxy;A;x\xFFy");
    m.champs[0].texteChamp.affecte("R");
    m.champs[0].champEnvoye = 1;
    EXPECT_EQ(argumentsDuDialogue(m), "R;A;x\xFFy");
    m.marqueGroupe = '1';
    EXPECT_EQ(argumentsDuDialogue(m), "0;A;x\xFFy");
    m.champs[0].texteChamp.affecte("Oui");
    m.champs[2].champEnvoye = 0;
    EXPECT_EQ(argumentsDuDialogue(m), "1;A");
    // The final choice, when both its marks are set.
    m.avecListeFinale = m.listeFinaleActive = 1;
    m.champs[3].texteChamp.affecte("largeur de l'image");
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;largeur de l'image");
    m.champs[3].champEnvoye = 1;
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;1");
    m.champs[3].texteChamp.affecte("autre");
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;0");
    m.marqueGroupe = '-';
    EXPECT_EQ(argumentsDuDialogue(m), "Oui;A;autre");
}

TEST_F(Dialogue, AConstructionPushesTheFigureAsItWasOnlyWhenItSucceeds) {
    construit({"A point libre", "B point libre"});
    const std::string avant = ecrit();
    modele(126, {"Bonjour", "1x"});
    EXPECT_FALSE(executeCommandeDialogue(f));
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    EXPECT_EQ(f.modeleDialogue->champCourant, f.modeleDialogue->champEnErreur);

    modele(126, {"Bonjour", "T"});
    ASSERT_TRUE(executeCommandeDialogue(f));
    EXPECT_NE(objet("T"), 0);
    EXPECT_EQ(nbAnnulations(f), 1);
    EXPECT_EQ(figureSauvegardee(), nullptr);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(), avant);
}

TEST_F(Dialogue, TheTimeRhythmIsAWholeNumberOfMillisecondsThatRestartsTheRunningTimer) {
    plat::useManualClock(true);
    int ticks = 0;
    plat::FunctionWindow fenetre{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_TIMER && w == minuterieTemps) ++ticks;
        return 0;
    }};
    f.fenetreDessin = fenetre.handle();
    f.periodeTemps = 200;
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 200);
    for (const char* faux : {"49", "60001", "1/0", "100.5"}) {
        SCOPED_TRACE(faux);
        boites.demandes.clear();
        modele(commandeRythmeTemps, {faux});
        EXPECT_FALSE(executeCommandeDialogue(f));
        EXPECT_EQ(f.modeleDialogue->champEnErreur, 1);
        EXPECT_EQ(f.modeleDialogue->champCourant, 1);
        EXPECT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(f.periodeTemps, 200);
    }
    EXPECT_EQ(nomErreur1.str(), "100.5");
    plat::advanceClock(100);
    plat::pumpUntilIdle();
    modele(commandeRythmeTemps, {"100"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_EQ(f.periodeTemps, 100);
    plat::advanceClock(100);
    plat::pumpUntilIdle();
    EXPECT_EQ(ticks, 1);
    plat::killTimer(fenetre.handle(), minuterieTemps);
    f.fenetreDessin = 0;
    plat::useManualClock(false);
}

TEST_F(Dialogue, ModifyingRefusesThePredefinedAndUnknownObjects) {
    construit({"A point libre"});
    for (const auto& [nom, erreur] : std::vector<std::pair<std::string, std::uint16_t>>{
             {"o", 590}, {"ox", 590}, {"oy", 590}, {"Roxy", 590}, {"k", 521}, {"A", 0}}) {
        SCOPED_TRACE(nom);
        boites.demandes.clear();
        modele(commandeModifierObjet, {});
        f.modeleDialogue->champs[0].texteChamp.affecte(nom);
        EXPECT_EQ(executeCommandeDialogue(f), erreur == 0);
        EXPECT_EQ(boites.demandes.size(), erreur == 0 ? 0u : 1u);
        if (erreur) EXPECT_NE(boites.demandes[0].text.find(nom), std::string::npos) << boites.demandes[0].text;
    }
    EXPECT_EQ(f.objetDialogue, objet("A"));
    EXPECT_EQ(nbAnnulations(f), 0);
}

TEST_F(Dialogue, AssignmentsRenamingAndLimitsFromTheDialog) {
    construit({"A point libre", "Objet libre A, param\xE8tres: 4, 4", "B point libre", "a r\xE9" "el libre",
               "x abscisse de A (rep\xE8re Roxy)", "K cadre de diagonale [AB]",
               "D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)"});
    std::vector<int> raisons;
    static std::vector<int>* journal = nullptr;
    journal = &raisons;
    crochetsRendu.signaleMouvementPilote = [](TfigureVarenda&, int r) { journal->push_back(r); };

    modele(commandeAffecteCoordonnees, {"A", "1", "2"}, '.');
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_DOUBLE_EQ(reel("A", 1), 1);
    EXPECT_DOUBLE_EQ(reel("A", 2), 2);
    EXPECT_EQ(f.dernierLibreBouge, objet("A"));
    modele(commandeAffecteVariable, {"a", "7"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_DOUBLE_EQ(reel("a", 1), 7);
    EXPECT_EQ(raisons, (std::vector<int>{8, 6}));
    EXPECT_EQ(nbAnnulations(f), 2);

    // Each failure names the field it was on, and leaves the figure as it was.
    fixeMarqueObjet(f.objets[objet("a")], marqueBloque, true);
    const std::string avant = ecrit();
    struct Cas {
        std::uint16_t commande;
        std::vector<std::string> champs;
        std::uint8_t champ;
        std::uint16_t message;
        char groupe = '-';
    } cas[] = {
        {commandeAffecteVariable, {"x", "3"}, 1, 588},
        {commandeAffecteVariable, {"a", "3"}, 1, 605},
        {commandeAffecteVariable, {"B", "3"}, 1, 580},
        {commandeAffectePoint, {"A", "k"}, 2, 521},
        {commandeAffecteCoordonnees, {"A", "1", "2+"}, 3, 0, '.'},
        {commandeAffecteCoordonnees, {"x", "1", "2"}, 1, 580, '.'},
        {commandeLimiteDessins, {"K", "A, D"}, 2, 641},
        {commandeLimiteDessins, {"A", "B"}, 1, 580},
        {commandeRenommer, {"A B", "P"}, 2, 586},
        {commandeRenommer, {"ox", "P"}, 1, 590},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        SCOPED_TRACE(c.champs[0]);
        boites.demandes.clear();
        modele(c.commande, c.champs, c.groupe);
        EXPECT_FALSE(executeCommandeDialogue(f));
        EXPECT_EQ(f.modeleDialogue->champEnErreur, c.champ);
        EXPECT_EQ(f.modeleDialogue->champCourant, c.champ);
        EXPECT_EQ(boites.demandes.size(), 1u);
        if (c.message) EXPECT_EQ(boites.demandes[0].text, message(c.message));
        EXPECT_EQ(ecrit(), avant);
    }
    EXPECT_EQ(nbAnnulations(f), 2);

    modele(commandeLimiteDessins, {"K", "A, B"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_EQ(f.objets[objet("A")].cadreLimitant, objet("K"));
    modele(commandeRenommer, {"A B", "P Q"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_EQ(nomDe(9), "P");
    EXPECT_EQ(nbAnnulations(f), 4);
}

}  // namespace
