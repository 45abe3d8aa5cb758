// A living figure driven one line at a time: renaming and assignments inside a backup, the
// commands of the command dialog, the pseudo-lines of hosts, the start-up text counted down on
// the hidden parent window, whole texts applied, and the template of new figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "base/messagesprives.h"
#include "base/textefigure.h"
#include "figurereglages.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/commandes.h"
#include "plane/model/prototypes.h"
#include "plane/model/renommage.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/text/application.h"
#include "plane/text/execution.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "testing/nominterne.h"
#include "testing/ordrefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

using Appels = std::vector<std::string>;

// The test's figure in slot 3 of the table of open figures, with the model's actions in place of
// the journal's.
class Execution : public FigureReglages {
protected:
    // Slot numbers count from 1, so this figure sits at index 2 of the table, and the entry points
    // called with n (VRExecuteLigneFig, VRExecuterTexte) reach it through that entry.
    static constexpr std::int16_t n = 3;
    Execution() {
        // The hooks go in before the figure is put in the table; several tests then read
        // JournalCrochets::appels to see which of them ran and in what order.
        remplitCrochetsTexte();
        f.numeroFigure = n;
        tableFiguresOuvertes[n - 1] = &f;
    }
    // The table holds a bare pointer to f, a member that dies with the fixture. Clearing the slot
    // here keeps a later call with number 3 from reaching a destroyed figure, and freeing the
    // backup keeps one test's saved state from showing up in the next.
    ~Execution() override {
        libereSauvegardeFigure();
        tableFiguresOuvertes[n - 1] = nullptr;
    }

    // A line of the written text, indentation apart.
    bool ligneEcrite(const std::string& attendue) {
        // Each line is taken by copy so that its leading spaces can be erased. Only spaces are
        // stripped, and the rest must match in full: a line that merely begins with the expected
        // text does not count.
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
    // Looks up by object number, the reverse of objet(name). Numbers 1 to 8 belong to the
    // predefined objects, so the first object a test builds is 9.
    std::string nomDe(int k) const { return nomObjet(f, k); }
    // Message n as afficheErreur shows it now.
    static std::string message(std::uint16_t numero) {
        // Only the first "#1" is replaced, and by the value nomErreur1 has at the time of the
        // call. Call this after the failure under test and before anything else can set
        // nomErreur1, or the expected text will carry the wrong name.
        std::string t = phraseAvecSautsDeLigne(numero);
        const std::size_t p = t.find("#1");
        if (p != std::string::npos) t.replace(p, 2, nomErreur1.str());
        return t;
    }
};

// A line written "Droite (AB)" takes its name from its two points. Renaming it must turn it into a
// construction that carries its own name (code 30 becomes 125) while keeping its object number, so
// that whatever refers to it by number still holds.
TEST_F(Execution, RenamingALineMadeByTwoPointsGivesItANameOfItsOwn) {
    construit({"A point libre", "B point libre", "Droite (AB)"});
    const std::uint8_t d = objet("(AB)");
    ASSERT_EQ(f.objets[d].codeConstruction, 30);
    VRExecuteLigneFig(n, "Renommer (AB): d");
    // The streamed messages()[0] is evaluated only when the expectation fails, and then there is
    // at least one box, so indexing the list is sound.
    EXPECT_TRUE(boites.demandes.empty()) << messages()[0];
    EXPECT_EQ(f.objets[d].codeConstruction, 125);
    EXPECT_EQ(nomDe(d), "d");
    EXPECT_EQ(designationObjet(f, d), "d");
    EXPECT_EQ(objet("d"), d);
    // The written sentence keeps "(AB)" as the definition and puts the new name in front. The text
    // therefore still says which points the line goes through, which is what lets the copy below
    // read back.
    EXPECT_TRUE(ligneEcrite("d droite (AB)"));
    EXPECT_EQ(f.figureModifiee, 1);
    // The renamed figure reads back.
    Figure copie;
    EXPECT_EQ(litTexteFigure(*copie, ecrit().c_str(), origineTexte), 0);
}

// The cases run one after another on the same figure with no rebuild between them. That works only
// because each refusal restores the figure completely; if one left a trace, the following cases
// would start from a different state.
TEST_F(Execution, ARenamingThatFailsChangesNoName) {
    construit({"A point libre", "B point libre", "Droite (AB)"});
    const std::string avant = ecrit();
    // resultat is the code execute returns. nomErreur is the name the message would quote, and
    // null means that the case does not check it.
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
    // 586 answers lists of unequal length (two names against one), 522 a name already taken, 590 a
    // predefined object and 521 a name nobody has. In "A B: C C", A has already become C when the
    // second C is refused, so only going back to the backup can restore A.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(execute(c.ligne), c.resultat);
        if (c.nomErreur) { EXPECT_EQ(nomErreur1.str(), c.nomErreur); }
        EXPECT_EQ(ecrit(), avant);
        // The backup taken for the line must be released on the failing path too, not just after a
        // success.
        EXPECT_EQ(figureSauvegardee(), nullptr);
        EXPECT_EQ(objet("o"), objetOrigine);
        EXPECT_EQ(objet("Roxy"), objetRoxy);
    }
}

// The frame R is scaled on one axis only, so a mix-up between frame and plane coordinates, or
// between the two axes, shows in the numbers.
TEST_F(Execution, AssignmentsPlaceFreeObjectsAndRefuseTheOthers) {
    // The literals are split after some \xE9 because a hexadecimal escape takes in every hex digit
    // that follows. Written in one piece, "\xE9es" would swallow the e; before a letter such as t
    // no split is needed.
    construit({"A point libre", "Objet libre A, param\xE8tres: 4, 4", "C point de coordonn\xE9" "es (3,0) dans le rep\xE8re Roxy",
               "D point de coordonn\xE9" "es (5,0) dans le rep\xE8re Roxy", "vec(u) = 2*vec(i)",
               "R rep\xE8re (C,vec(u),vec(j)) (graduations: 1,1)",
               "a r\xE9" "el libre", "x abscisse de A (rep\xE8re Roxy)", "M milieu du segment [AC]"});
    // R has its origin at C (3,0) and its first vector is 2*vec(i), so (1,2) in R lands at 3 + 2*1
    // = 5 and 0 + 1*2 = 2 in Roxy.
    EXPECT_EQ(execute("Affecter le point libre A, coordonn\xE9" "es: (1,2) dans le rep\xE8re R"), 0);
    EXPECT_DOUBLE_EQ(reel("A", 1), 5);
    EXPECT_DOUBLE_EQ(reel("A", 2), 2);
    // Its dependants follow.
    EXPECT_DOUBLE_EQ(reel("M", 1), 4);
    EXPECT_DOUBLE_EQ(reel("x", 1), 5);
    // Giving a point as the value copies D's present position (5,0). Since x stays 5, the
    // assignment to a just below gives 2*5 + 1 = 11.
    EXPECT_EQ(execute("Affecter le point libre A, valeur: D"), 0);
    EXPECT_DOUBLE_EQ(reel("A", 1), 5);
    EXPECT_DOUBLE_EQ(reel("A", 2), 0);
    EXPECT_EQ(execute("Affecter la variable num\xE9rique a, valeur: 2*x+1"), 0);
    EXPECT_DOUBLE_EQ(reel("a", 1), 11);

    const std::string avant = ecrit();
    // x is computed from A and M is built on a segment, so neither can take a value: both answer
    // 588.
    EXPECT_EQ(execute("Affecter la variable num\xE9rique x, valeur: 3"), 588);
    EXPECT_EQ(nomErreur1.str(), "x");
    EXPECT_EQ(execute("Affecter le point libre M, valeur: D"), 588);
    // The unfinished expression is refused by the expression's own reading, so only a lower bound
    // on the code is checked. The other three refusals have fixed codes.
    EXPECT_GT(execute("Affecter la variable num\xE9rique a, valeur: 2*"), 516);
    EXPECT_EQ(execute("Affecter le point libre A, coordonn\xE9" "es: (1,2) dans le rep\xE8re k"), 521);
    EXPECT_EQ(ecrit(), avant);
}

// The command dialog's model for the command, its fields from slot 1 (group "-").
class Dialogue : public Execution {
protected:
    // Each call replaces the figure's whole model, which makes a reference returned by an earlier
    // call dangle. Slot 0 is left empty for the tests that fill it themselves. The length of 80
    // matters because a field whose longueurMax is 0 is left out of the arguments.
    TmodeleDialogue& modele(std::uint16_t commande, std::vector<std::string> champs, char groupe = '-') {
        f.modeleDialogue = std::make_unique<TmodeleDialogue>();
        TmodeleDialogue& m = *f.modeleDialogue;
        f.commandeDialogue = commande;
        m.marqueGroupe = groupe;
        m.nombreChamps = static_cast<std::uint8_t>(champs.size());
        for (std::size_t k = 0; k < champs.size(); ++k) {
            m.champs[k + 1].texteChamp.affecte(champs[k]);
            m.champs[k + 1].longueurMax = 80;
        }
        return m;
    }
};

// The text is built from the model alone, so one model is altered step by step and the joined text
// compared after each change. The order of the steps counts: each keeps what the previous ones
// set.
TEST_F(Dialogue, TheFieldsJoinIntoOneArgumentText) {
    // The fields are joined by ';', so a ';' typed inside a field is turned into \xFF; otherwise
    // "x;y" would be taken for two arguments. With group '.' and an empty slot 0, the frame
    // argument in front falls back to "Roxy".
    TmodeleDialogue& m = modele(30, {"A", "x;y"}, '.');
    EXPECT_EQ(argumentsDuDialogue(m), "Roxy;A;x\xFFy");
    m.marqueGroupe = '/';
    EXPECT_EQ(argumentsDuDialogue(m), "Uoxy;A;x\xFFy");
    // Once slot 0 has a text and a length, that text replaces the default that the group mark
    // supplied.
    m.champs[0].texteChamp.affecte("R");
    m.champs[0].longueurMax = 4;
    EXPECT_EQ(argumentsDuDialogue(m), "R;A;x\xFFy");
    // With group '1' the leading argument is a yes or no: "R" gives 0 and, further down, "Oui"
    // gives 1.
    m.marqueGroupe = '1';
    EXPECT_EQ(argumentsDuDialogue(m), "0;A;x\xFFy");
    m.champs[0].texteChamp.affecte("Oui");
    // A zero length drops the second field together with its separator, so the text ends after A.
    m.champs[2].longueurMax = 0;
    EXPECT_EQ(argumentsDuDialogue(m), "1;A");
    // The final choice, when both its marks are set.
    m.avecListeFinale = m.listeFinaleActive = 1;
    // The final choice is read from slot 3, one past the two counted fields. With no length its
    // text is passed as it stands. With a length, under group '1', it becomes 1 for "largeur de
    // l'image" and 0 for "autre".
    m.champs[3].texteChamp.affecte("largeur de l'image");
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;largeur de l'image");
    m.champs[3].longueurMax = 10;
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;1");
    m.champs[3].texteChamp.affecte("autre");
    EXPECT_EQ(argumentsDuDialogue(m), "1;A;0");
    // Under group '-' nothing is translated: slot 0 and the final choice both come through as
    // typed.
    m.marqueGroupe = '-';
    EXPECT_EQ(argumentsDuDialogue(m), "Oui;A;autre");
}

// The undo step must hold the figure from before the construction, yet be counted only after a
// success. Hence the zero after the refused name "1x", the one after "T", and the comparison with
// the earlier text once the step is undone.
TEST_F(Dialogue, AConstructionPushesTheFigureAsItWasOnlyWhenItSucceeds) {
    construit({"A point libre", "B point libre"});
    const std::string avant = ecrit();
    modele(126, {"Bonjour", "1x"});
    EXPECT_FALSE(executeCommandeDialogue(f));
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    // After a failure the dialog is put on the field at fault, so that the user can correct it
    // there.
    EXPECT_EQ(f.modeleDialogue->champCourant, f.modeleDialogue->champEnErreur);

    modele(126, {"Bonjour", "T"});
    ASSERT_TRUE(executeCommandeDialogue(f));
    EXPECT_NE(objet("T"), 0);
    EXPECT_EQ(nbAnnulations(f), 1);
    // On success the backup has become the undo step or been dropped; either way none stays
    // current.
    EXPECT_EQ(figureSauvegardee(), nullptr);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(), avant);
}

// A construction after which the figure's text would no longer fit is refused as a failing one
// is: its message, the figure as before, no undo step.
TEST_F(Dialogue, AConstructionThatWouldNotFitInTheTextIsRefused) {
    construit({"A point libre"});
    const std::string sans = ecrit();
    // The comment fills exactly the room left, so that the written text is as long as the limit
    // allows and one more object must overflow it. This relies on the comment being written
    // character for character, which the assertion on the size of plein confirms.
    f.commentaire = TtexteDetenu(std::string(base::longueurMaxTexteFigure - sans.size(), 'c'));
    const std::string plein = ecrit();
    ASSERT_EQ(plein.size(), base::longueurMaxTexteFigure);
    modele(126, {"Bonjour", "T"});
    EXPECT_FALSE(executeCommandeDialogue(f));
    // The object fits in the figure itself and only its text would not, so it has to be taken out
    // again: its name must no longer be found.
    EXPECT_EQ(objet("T"), 0);
    EXPECT_EQ(ecrit(), plein);
    EXPECT_EQ(nbAnnulations(f), 0);
    EXPECT_EQ(figureSauvegardee(), nullptr);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, message(erreurStructureSaturee));
}

TEST_F(Dialogue, APrototypeMadeFromTheDialogIsOneUndoStep) {
    construit({"A point libre", "B point libre", "M milieu du segment [AB]"});
    const std::string avant = ecrit();
    // Only the result name varies between the two calls. "k" names nothing in the figure, so the
    // first call fails with a single box; "M" is a real midpoint of A and B, so the second
    // succeeds.
    auto prototype = [&](const char* resultat) {
        modele(commandeCreePrototype, {"Milieu", "A B", resultat, "M milieu de AB"});
        return executeCommandeDialogue(f);
    };
    EXPECT_FALSE(prototype("k"));
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    ASSERT_TRUE(prototype("M"));
    ASSERT_NE(prototypeNumero(f.listePrototypes, 1), nullptr);
    // However much the creation changes inside, the user must be able to take it back with one
    // undo.
    EXPECT_EQ(nbAnnulations(f), 1);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(), avant);
}

// The clock is advanced by hand, so the ticks counted depend only on the timer period and not on
// the speed of the machine.
TEST_F(Dialogue, TheTimeRhythmIsAWholeNumberOfMillisecondsThatRestartsTheRunningTimer) {
    plat::useManualClock(true);
    int ticks = 0;
    plat::FunctionWindow fenetre{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        // Only the figure's time timer is counted; another timer on the same window would not
        // disturb the number.
        if (m == plat::WM_TIMER && w == minuterieTemps) ++ticks;
        return 0;
    }};
    f.fenetreDessin = fenetre.handle();
    f.periodeTemps = 200;
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 200);
    // One value too small, one too large, one without a result and one that is not whole. Each
    // must leave the old period in force and put the dialog on its only field.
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
    // 100 ms of the 200 ms period pass, so no tick is due yet. The accepted value then restarts
    // the timer at 100 ms, and the next 100 ms bring exactly one tick; a restart with the old
    // period would bring none.
    plat::advanceClock(100);
    plat::pumpUntilIdle();
    modele(commandeRythmeTemps, {"100"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_EQ(f.periodeTemps, 100);
    plat::advanceClock(100);
    plat::pumpUntilIdle();
    EXPECT_EQ(ticks, 1);
    // The timer, the figure's handle to the window and the manual clock are undone before the
    // local window goes out of scope, so that nothing refers to it afterwards and the next test
    // finds the clock as usual.
    plat::killTimer(fenetre.handle(), minuterieTemps);
    f.fenetreDessin = 0;
    plat::useManualClock(false);
}

TEST_F(Dialogue, ModifyingRefusesThePredefinedAndUnknownObjects) {
    construit({"A point libre"});
    // An error of 0 marks the one case that must be accepted. "A" comes last because objetDialogue
    // is read after the loop and must still hold the object chosen there.
    for (const auto& [nom, erreur] : std::vector<std::pair<std::string, std::uint16_t>>{
             {"o", 590}, {"ox", 590}, {"oy", 590}, {"Roxy", 590}, {"k", 521}, {"A", 0}}) {
        SCOPED_TRACE(nom);
        boites.demandes.clear();
        modele(commandeModifierObjet, {std::string(nom)});
        EXPECT_EQ(executeCommandeDialogue(f), erreur == 0);
        EXPECT_EQ(boites.demandes.size(), erreur == 0 ? 0u : 1u);
        if (erreur) { EXPECT_NE(boites.demandes[0].text.find(nom), std::string::npos) << boites.demandes[0].text; }
    }
    EXPECT_EQ(f.objetDialogue, objet("A"));
    // Choosing the object to modify changes nothing in the figure yet, so no undo step may be
    // pushed.
    EXPECT_EQ(nbAnnulations(f), 0);
}

TEST_F(Dialogue, AssignmentsRenamingAndLimitsFromTheDialog) {
    construit({"A point libre", "Objet libre A, param\xE8tres: 4, 4", "B point libre", "a r\xE9" "el libre",
               "x abscisse de A (rep\xE8re Roxy)", "K cadre de diagonale [AB]",
               "D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)"});
    std::vector<int> raisons;
    // The hook's lambda captures nothing and reaches the local list through this static pointer.
    // The pointer is valid only while raisons lives, and is set again on each run.
    static std::vector<int>* journal = nullptr;
    journal = &raisons;
    crochetsRendu.signaleMouvementPilote = [](TfigureVarenda&, int r) { journal->push_back(r); };

    // With group '.' and slot 0 left empty, the coordinates are taken in Roxy, so A ends up at
    // (1,2) as typed.
    modele(commandeAffecteCoordonnees, {"A", "1", "2"}, '.');
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_DOUBLE_EQ(reel("A", 1), 1);
    EXPECT_DOUBLE_EQ(reel("A", 2), 2);
    EXPECT_EQ(f.dernierLibreBouge, objet("A"));
    modele(commandeAffecteVariable, {"a", "7"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_DOUBLE_EQ(reel("a", 1), 7);
    // The hook hears once about each assignment: reason 8 for the point, then 6 for the variable.
    EXPECT_EQ(raisons, (std::vector<int>{8, 6}));
    EXPECT_EQ(nbAnnulations(f), 2);

    // Each failure names the field it was on, and leaves the figure as it was.
    fixeMarqueObjet(f.objets[objet("a")], marqueBloque, true);
    const std::string avant = ecrit();
    // champ is the number of the field at fault, counted from 1, and a message of 0 means that its
    // text is not checked.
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
    // In "A, D" the limit is refused because of D, since A is accepted further down with the same
    // frame K. The refusal comes after A in the list, so A must not be left limited. In "1", "2+"
    // the second coordinate is at fault, which is field 3 because the point's name is field 1.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        SCOPED_TRACE(c.champs[0]);
        boites.demandes.clear();
        modele(c.commande, c.champs, c.groupe);
        EXPECT_FALSE(executeCommandeDialogue(f));
        EXPECT_EQ(f.modeleDialogue->champEnErreur, c.champ);
        EXPECT_EQ(f.modeleDialogue->champCourant, c.champ);
        EXPECT_EQ(boites.demandes.size(), 1u);
        if (c.message) { EXPECT_EQ(boites.demandes[0].text, message(c.message)); }
        EXPECT_EQ(ecrit(), avant);
    }
    // Ten refusals later the count is still the 2 of the successful assignments. The limit and the
    // renaming below then bring it to 4, one step each.
    EXPECT_EQ(nbAnnulations(f), 2);

    modele(commandeLimiteDessins, {"K", "A, B"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    EXPECT_EQ(f.objets[objet("A")].cadreLimitant, objet("K"));
    modele(commandeRenommer, {"A B", "P Q"});
    EXPECT_TRUE(executeCommandeDialogue(f));
    // A was the first object built after the eight predefined ones, so it is number 9, and
    // renaming must not move it.
    EXPECT_EQ(nomDe(9), "P");
    EXPECT_EQ(nbAnnulations(f), 4);
}

}  // namespace

namespace {

// The reader returns one line per call and false when the text is used up, skipping whatever is
// empty after trimming. A caller can therefore loop on it without testing for blank lines.
TEST(LignesAExecuter, BlankAndRemarkLinesArePassedOverAndRemarksCutOff) {
    struct Cas {
        const char* texte;
        std::vector<std::string> lignes;
    } cas[] = {
        {"", {}},
        {" \t\r\n\r\n", {}},
        {"Mode trace % remarque", {"Mode trace"}},
        {"% seule\r\n  %autre\nA point libre  \r\n\tB point libre\t%", {"A point libre", "B point libre"}},
        {"A\rB\n\nC", {"A", "B", "C"}},
        {"x%", {"x"}},
    };
    // Lines may end in \r\n, in \n or in a lone \r, as "A\rB\n\nC" shows by giving three lines.
    // The remark is cut before the trimming, so in the fourth case "\tB point libre\t%" loses the
    // tab that stood before the '%'.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        CurseurTexte curseur{c.texte};
        std::vector<std::string> lues;
        std::string ligne;
        while (ligneSuivanteAExecuter(curseur, ligne)) lues.push_back(ligne);
        EXPECT_EQ(lues, c.lignes);
        // The last call, which finds nothing, also empties the line, so no caller can run the
        // previous one a second time.
        EXPECT_TRUE(ligne.empty());
    }
    // A line is taken on 255 characters at most.
    const std::string longue(300, 'a');
    CurseurTexte curseur{longue};
    std::string ligne;
    ASSERT_TRUE(ligneSuivanteAExecuter(curseur, ligne));
    EXPECT_EQ(ligne.size(), 255u);
    // The 45 characters beyond the limit are dropped, not handed out as a second line; otherwise
    // the tail of a long sentence would run as a sentence of its own.
    EXPECT_FALSE(ligneSuivanteAExecuter(curseur, ligne));
}

// Three properties of a run are followed here: it stops at the first failing line, it keeps what
// went before, and it redraws only when asked and then once for the whole text, not once per line.
TEST_F(Execution, LinesRunOneByOneUntilOneFails) {
    construit({"A point libre", "B point libre"});
    VRExecuteLigneFig(n, "Mode trace % remarque");
    EXPECT_EQ(JournalCrochets::appels, (Appels{"demarreModeTrace", "metAJourEtatMenus"}));
    EXPECT_TRUE(boites.demandes.empty());

    // The lines before a failing one stay applied.
    JournalCrochets::appels.clear();
    VRExecuteLigneFig(n, "C point libre\r\nLigne sans mod\xE8le\r\nE point libre");
    EXPECT_NE(objet("C"), 0);
    EXPECT_EQ(objet("E"), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    // The box shows the line itself as its text and the general phrase 600 as its caption.
    EXPECT_EQ(boites.demandes[0].text, "Ligne sans mod\xE8le");
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(600));
    // The mark of a run in progress must be back to 0 even when the run broke off, or the figure
    // would go on behaving as if lines were still being executed.
    EXPECT_EQ(f.executionEnLignes, 0);
    EXPECT_TRUE(JournalCrochets::appels.empty());

    // With a redraw, the drawing is rebuilt once at the end.
    VRExecuteLigneFigEtRedessine(n, "F point libre\r\nG point libre");
    EXPECT_NE(objet("G"), 0);
    EXPECT_EQ(JournalCrochets::appels, Appels{"reconstruitDessinFigure"});

    // Bad figure numbers and null texts do nothing.
    for (std::int16_t faux : {0, 65, -1, 4}) {
        VRExecuteLigneFig(faux, "H point libre");
        VRExecuteLigneFigEtRedessine(faux, "H point libre");
        VRExecuterTexte(faux, "Figure Varenda\r\nFin de la figure");
    }
    VRExecuteLigneFig(n, nullptr);
    VRExecuteLigneFigEtRedessine(n, nullptr);
    VRExecuterTexte(n, nullptr);
    EXPECT_EQ(objet("H"), 0);
    // Eight predefined objects plus A, B, C, F and G make 13, which shows that neither E nor H was
    // created in any of the calls.
    EXPECT_EQ(f.nbObjets, 13);
}

// The lines before a faulty one ran: they are recomputed, redrawn and told to the host as in a
// good run, and the faulty line is shown after.
TEST_F(Execution, ARunStoppedByAFaultyLineFinishesForTheLinesThatRan) {
    construit({"g fonction d\xE9" "finie par valeurs (avec interpolation)", "Valeurs pour g: (0,1) (1,2) (2,3)",
               "y = g(1)"});
    ASSERT_DOUBLE_EQ(reel("y", 1), 2);
    std::vector<plat::WParam> touches;
    // The host's key messages are written to the same journal as the hooks' calls and, just below,
    // the message boxes, so that a single list shows the order between the three.
    plat::FunctionWindow hote{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) JournalCrochets::appels.push_back("hote " + std::to_string(w));
        return 0;
    }};
    f.fenetreHote = hote.handle();
    boites.pendant = [](const plat::MessageBoxRequest& r) { JournalCrochets::appels.push_back("boite " + r.text); };
    for (const bool redessine : {true, false}) {
        JournalCrochets::appels.clear();
        // y is g(1), so each new table of values changes it visibly: (1,7) makes it 7 in the first
        // pass and (1,4) makes it 4 in the second.
        const std::string lignes = redessine ? "Valeurs pour g: (0,5) (1,7) (2,9)\r\nLigne sans mod\xE8le\r\nE point libre"
                                             : "Valeurs pour g: (0,1) (1,4)\r\nLigne sans mod\xE8le";
        if (redessine) VRExecuteLigneFigEtRedessine(n, lignes.c_str());
        else VRExecuteLigneFig(n, lignes.c_str());
        EXPECT_DOUBLE_EQ(reel("y", 1), redessine ? 7 : 4);
        EXPECT_EQ(objet("E"), 0);
        // The objects waiting to be recomputed have all been dealt with. If the faulty line ended
        // the run at once, y would keep its old value and this list would stay filled.
        EXPECT_TRUE(f.objetsAMettreAJour.estVide());
        EXPECT_EQ(f.executionEnLignes, 0);
        // The box comes last because it waits for the user: by then the drawing and the host must
        // already show the new values. The redraw precedes the messages to the host, and the pass
        // without a redraw differs only in lacking it.
        Appels attendus{"hote 1025", "hote 1088", "boite Ligne sans mod\xE8le"};
        if (redessine) attendus.insert(attendus.begin(), "reconstruitDessinFigure");
        EXPECT_EQ(JournalCrochets::appels, attendus) << redessine;
    }
    // A faulty first line ran nothing: nothing to redraw or tell.
    JournalCrochets::appels.clear();
    VRExecuteLigneFigEtRedessine(n, "Ligne sans mod\xE8le\r\nE point libre");
    EXPECT_EQ(JournalCrochets::appels, Appels{"boite Ligne sans mod\xE8le"});
    // The host window is local to this test, so the figure lets go of it before it is destroyed.
    f.fenetreHote = 0;
}

// M is the midpoint of [AB], so defining A as the midpoint of [MB] would make each depend on the
// other. The refusal comes when part of the redefinition may already be in place, hence the checks
// on numbers, codes, values and order besides the written text.
TEST_F(Execution, ALineThatFailsHalfWayLeavesTheFigureAsItWas) {
    construit({"A point libre", "Objet libre A, param\xE8tres: 1, 2", "B point libre", "M milieu du segment [AB]"});
    const std::string avant = ecrit();
    VRExecuteLigneFig(n, "A milieu du segment [MB]");
    // Two boxes: the first explains the circular definition and the second shows the line that
    // caused it.
    ASSERT_EQ(boites.demandes.size(), 2u);
    // The two objects of the cycle may be named in either order; only the pair is fixed.
    EXPECT_EQ(nomErreur1.str() + nomErreur2.str() == "AM" || nomErreur1.str() + nomErreur2.str() == "MA", true);
    EXPECT_EQ(boites.demandes[1].text, "A milieu du segment [MB]");
    EXPECT_EQ(f.nbObjets, 11);
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(objet("B"), 10);
    // B was never touched, so having the same construction code as B proves that A is a free point
    // again.
    EXPECT_EQ(f.objets[9].codeConstruction, f.objets[10].codeConstruction);
    EXPECT_DOUBLE_EQ(reel("A", 1), 1);
    EXPECT_DOUBLE_EQ(reel("A", 2), 2);
    EXPECT_TRUE(vktest::ordreSain(f));
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(figureSauvegardee(), nullptr);
    // The lines before it stay; the figure still works.
    VRExecuteLigneFig(n, "C point libre\r\nA milieu du segment [MB]\r\nE point libre");
    EXPECT_EQ(objet("C"), 12);
    EXPECT_EQ(objet("E"), 0);
    VRExecuteLigneFig(n, "Affecter le point libre A, coordonn\xE9" "es: (3,4) dans le rep\xE8re Roxy");
    // Moving A still carries M along: its abscissa is the mean of A's new 3 and B's own. This
    // shows that the dependency survived the two refused redefinitions, not just the text.
    EXPECT_DOUBLE_EQ(reel("M", 1), (3 + reel("B", 1)) / 2);
}

// The fixed description of Roxy's length unit reads like a creation but makes nothing: the line
// does not read, and the figure keeps no backup.
TEST_F(Execution, TheDescriptionOfThePredefinedLengthUnitCreatesNothing) {
    construit({"A point libre"});
    const std::string avant = ecrit();
    VRExecuteLigneFig(n, "u unit\xE9 de longueur li\xE9" "e au rep\xE8re Roxy\r\nE point libre");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(600));
    // The line counts as a failing one, so the run stops there: neither u nor the point E after it
    // may exist.
    EXPECT_EQ(objet("u"), 0);
    EXPECT_EQ(objet("E"), 0);
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(figureSauvegardee(), nullptr);
}

// These texts are recognised before any reading of figure sentences. The figure must hold the same
// nine objects at the end as at the start, which is checked again after the languages and after
// the host's requests.
TEST_F(Execution, PseudoLinesDecideWhatAHostsTextDoes) {
    construit({"A point libre"});
    tablePartagee()->langue = 1;
    // The language's name is found inside a longer text, and the rest of that text is then
    // ignored: "A point libre" in it makes no second object.
    VRExecuteLigneFigEtRedessine(n, "Passer en English, A point libre n'est pas lu");
    EXPECT_EQ(tablePartagee()->langue, 2);
    VRExecuteLigneFigEtRedessine(n, "Deutsch");
    EXPECT_EQ(tablePartagee()->langue, 3);
    VRExecuteLigneFigEtRedessine(n, "Fran\xE7" "ais");
    EXPECT_EQ(tablePartagee()->langue, 1);
    EXPECT_EQ(f.nbObjets, 9);

    // A menu position, blanks removed.
    static std::vector<std::uint16_t> commandes;
    // The list is static so that the hook can reach it without a capture, and it outlives the
    // test; it is emptied here for when the test is repeated in one process.
    commandes.clear();
    // The hook stands in for the menu table: it knows the position "1-12" only in its form without
    // blanks and answers 0 for the others. A 0 means no command, so "9-9" must not reach
    // executeCommandeMenu.
    crochetsRendu.commandeDeCodeMenu = [](std::string_view p) -> std::uint16_t { return p == "1-12" ? 12 : 0; };
    crochetsRendu.executeCommandeMenu = [](TfigureVarenda&, std::uint16_t c) { commandes.push_back(c); };
    VRExecuteLigneFigEtRedessine(n, "Dialog: 1 - 12");
    VRExecuteLigneFigEtRedessine(n, "Dialog:9-9");
    EXPECT_EQ(commandes, std::vector<std::uint16_t>{12});

    // Only an embedded figure is activated or asks its host for its text.
    static int activations = 0;
    crochetsRendu.activeLaFigure = [](std::int32_t) { ++activations; };
    std::vector<plat::WParam> touches;
    plat::FunctionWindow hote{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) touches.push_back(w);
        return 0;
    }};
    // While the figure has no host window these lines are accepted but without effect: no
    // activation, no key message and no new object.
    VRExecuteLigneFigEtRedessine(n, "Activer la figure");
    VRExecuteLigneFigEtRedessine(n, "Affecter la propri\xE9t\xE9 TexteDeLaFigure");
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(touches.empty());
    f.fenetreHote = hote.handle();
    VRExecuteLigneFigEtRedessine(n, "Activer la figure");
    VRExecuteLigneFigEtRedessine(n, "Affecter la propri\xE9t\xE9 TexteDeLaFigure");
    VRExecuteLigneFigEtRedessine(n, "Affecter toutes les propri\xE9t\xE9s TexteDeLaFigure");
    EXPECT_EQ(activations, 1);
    // Both wordings, for one property and for all of them, send the host the same key 1028, hence
    // the value twice.
    EXPECT_EQ(touches, (std::vector<plat::WParam>{1028, 1028}));
    f.fenetreHote = 0;
    EXPECT_EQ(f.nbObjets, 9);
}

TEST_F(Execution, APictureLineLoadsTheBackgroundPictureOrSaysWhy) {
    construit({"A point libre"});
    const std::string chemin = ::testing::TempDir() + "fond.bmp";
    {
        // A 2 x 1 BMP of 24 bits: blue then red.
        const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0,
                                     0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0};
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the figure loads it.
        std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    // A figure's line is a text of the code page, as its picture's name.
    const std::string nomImage = vktest::nomInterne(chemin);
    VRExecuteLigneFigEtRedessine(n, ("BitMap=" + nomImage + "\r\n").c_str());
    EXPECT_TRUE(boites.demandes.empty());
    ASSERT_NE(f.imageFond, 0u);
    EXPECT_EQ(plat::bitmapSize(f.imageFond)->cx, 2);
    // The second pixel is the red one, so this colour value keeps red in its lowest byte.
    EXPECT_EQ(plat::bitmapPixel(f.imageFond, 1, 0), 0x0000FFu);
    // The line break after the name in the executed text must not become part of the stored name.
    EXPECT_EQ(f.fichierImageFond.str(), nomImage);
    EXPECT_EQ(JournalCrochets::appels, Appels{"reconstruitDessinFigure"});

    // A file that does not load: the figure keeps no picture name.
    VRExecuteLigneFigEtRedessine(n, "Image=absente.png");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11112) + ":\r\nabsente.png");
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11114));
    EXPECT_TRUE(f.fichierImageFond.estVide());
    // An empty name goes on to the lines.
    VRExecuteLigneFigEtRedessine(n, "Image=");
    // With nothing after the '=', the text is run as an ordinary line, which does not read; this
    // accounts for the second box.
    EXPECT_EQ(boites.demandes.size(), 2u);
    f.imageFond = 0;
    std::remove(chemin.c_str());
}

TEST_F(Execution, AWholeTextReplacesTheFigureWithAnUndoStepOrIsRefused) {
    construit({"A point libre", "B point libre"});
    const std::string avant = ecrit();
    nouvelleListePrototypes(f);
    // The address of the list is kept, so that the refused text can be shown to leave the same
    // list in place and not an equal copy of it.
    TlistePrototypes* prototypes = f.listePrototypes.get();

    VRExecuteLigneFigEtRedessine(n, "Figure Varenda\r\nC point libre\r\nLigne sans mod\xE8le\r\nFin de la figure");
    EXPECT_EQ(ecrit(), avant);
    EXPECT_EQ(f.listePrototypes.get(), prototypes);
    EXPECT_EQ(nbAnnulations(f), 0);
    // Outside the editor there are two boxes: the reader's own about the faulty line, then the
    // phrase saying that the whole text was not applied.
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].text, phraseDeNumero(11158));

    std::int32_t ligne = -1;
    EXPECT_FALSE(appliqueTexteFigure(f, "Figure Varenda\r\n\r\nC point libre\r\nLigne sans mod\xE8le", true, ligne));
    EXPECT_EQ(ligne, 4);
    EXPECT_EQ(boites.demandes.size(), 3u);  // from the editor, only the reader's box

    VRExecuteLigneFigEtRedessine(n, "Figure Varenda\r\nC point libre\r\nFin de la figure");
    EXPECT_EQ(objet("A"), 0);
    EXPECT_EQ(objet("C"), 9);
    // The new text defines no prototypes, so the old list goes with the old figure instead of
    // being carried over.
    EXPECT_EQ(f.listePrototypes, nullptr);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(nbAnnulations(f), 1);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(), avant);
}

// Nothing is held that could not be saved: a whole text, or a line, after which the figure's text
// would not fit is refused with its message, and the figure stays as it was.
TEST_F(Execution, WhatCouldNotBeSavedIsRefusedWhenItIsGiven) {
    construit({"A point libre", "Objet libre A, param\xE8tres: 0, 0"});
    const std::string sans = ecrit();
    const std::size_t fin = sans.rfind("\r\nFin de la figure");
    ASSERT_NE(fin, std::string::npos) << sans;
    std::string commentaire;
    // The filler is cut into lines of 60 letters, each followed by a lone '\n'. Every step adds
    // exactly one character, so the loop stops precisely at the number that is missing.
    for (std::size_t k = 0; commentaire.size() < base::longueurMaxTexteFigure - sans.size(); ++k)
        commentaire += k % 61 == 60 ? '\n' : static_cast<char>('a' + k % 26);
    const std::string plein = std::string(sans).insert(fin, commentaire);
    ASSERT_EQ(plein.size(), base::longueurMaxTexteFigure);
    std::string tropLong = plein;
    // One character over the limit is the smallest excess possible, so a comparison off by one
    // would be caught.
    tropLong.insert(fin, "z");
    // Without the line of A's parameters the text is shorter, but the figure writes it back.
    const std::size_t a = plein.find("\r\nA point libre");
    // The +2 steps over the line break just found. parametres is then the break that ends "A point
    // libre", and apres the one that ends the line of parameters. Erasing from one to the other
    // removes that line with a single break and leaves the rest joined properly.
    const std::size_t parametres = plein.find("\r\n", a + 2);
    const std::size_t apres = plein.find("\r\n", parametres + 2);
    std::string sansParametres = tropLong;
    sansParametres.erase(parametres, apres - parametres);
    // This text passes a check on its own length, so the refusal must come from measuring what the
    // figure would write after reading it.
    ASSERT_LT(sansParametres.size(), base::longueurMaxTexteFigure);

    const std::string tropGrand = phraseDeNumero(11112) + "\r\n" + phraseDeNumero(11111);
    struct Cas {
        const char* quoi;
        void (*donne)(const std::string& texte);
        std::string texte;
        std::string boite;
    };
    // The routes are plain function pointers, which the lambdas can become because they capture
    // nothing; n is usable in them as a static constant.
    const Cas cas[] = {
        {"a whole text one character too long", [](const std::string& t) { VRExecuterTexte(n, t.c_str()); }, tropLong,
         tropGrand},
        {"a shorter text whose figure writes longer", [](const std::string& t) { VRExecuterTexte(n, t.c_str()); },
         sansParametres, tropGrand},
        {"an object added to a full text", [](const std::string& t) { VRExecuteLigneFig(n, t.c_str()); },
         "B point libre", message(erreurStructureSaturee)},
    };
    for (const Cas& c : cas) {
        // Every case starts again from the figure that is exactly full, and the assertion after it
        // makes sure that this text is itself accepted and written back unchanged.
        VRExecuterTexte(n, plein.c_str());
        ASSERT_EQ(ecrit(), plein) << c.quoi;
        boites.demandes.clear();
        c.donne(c.texte);
        EXPECT_EQ(ecrit(), plein) << c.quoi;
        ASSERT_FALSE(boites.demandes.empty()) << c.quoi;
        EXPECT_EQ(boites.demandes.front().text, c.boite) << c.quoi;
        EXPECT_EQ(objet("B"), 0) << c.quoi;
    }
    // The loop applied the full text once per case; the undo steps left by that are dropped with
    // the test.
    oublieAnnulations(f);
}

// Replacing the figure from the editor loses what is on screen, so the user is asked when there is
// a window. A refusal must count as "not applied" without pointing at a line: ligne goes from -1
// to 0.
TEST_F(Execution, FromTheEditorAFigureWithAWindowAsksFirst) {
    construit({"A point libre"});
    const std::string avant = ecrit();
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    f.fenetreDessin = fenetre.handle();
    std::int32_t ligne = -1;
    boites.reponse = plat::IDNO;
    EXPECT_FALSE(appliqueTexteFigure(f, "Figure Varenda\r\nC point libre", true, ligne));
    EXPECT_EQ(ligne, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11308));
    // The second button is the default, so pressing Enter without reading does not replace the
    // figure.
    EXPECT_EQ(boites.demandes[0].style & plat::MB_DEFMASK, plat::MB_DEFBUTTON2);
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_EQ(ecrit(), avant);
    boites.reponse = plat::IDYES;
    EXPECT_TRUE(appliqueTexteFigure(f, "Figure Varenda\r\nC point libre", true, ligne));
    EXPECT_EQ(objet("C"), 9);
    f.fenetreDessin = 0;
}

// A whole text put in place after an undo is a change like any other: it drops the redo
// snapshot, so that undo goes back past it and never to the state the user undid. A refused
// text changes nothing, and the redo stays.
TEST_F(Execution, AWholeTextAfterAnUndoDropsTheStateUndone) {
    using Route = void (*)(TfigureVarenda&, const std::string&);
    struct Cas {
        const char* route;
        Route applique;
    };
    // Only the editor's route takes the figure as an argument; the other two find the same figure
    // through its slot number.
    const Cas cas[] = {
        {"editor",
         [](TfigureVarenda& g, const std::string& t) {
             // The line number has to be received but is not looked at here: this test is about
             // the undo history alone.
             std::int32_t ligne = -1;
             appliqueTexteFigure(g, t.c_str(), true, ligne);
         }},
        {"VRExecuterTexte", [](TfigureVarenda&, const std::string& t) { VRExecuterTexte(n, t.c_str()); }},
        {"VRExecuteLigneFigEtRedessine",
         [](TfigureVarenda&, const std::string& t) { VRExecuteLigneFigEtRedessine(n, t.c_str()); }},
    };
    // Every text contains "a = 1", like the figure at the start, so the states compared differ
    // only in the one extra line.
    const auto texte = [](std::string_view ligne) {
        return "Figure Varenda\r\na = 1\r\n" + std::string(ligne) + "\r\nFin de la figure";
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.route);
        // The history and the figure are both emptied for each route; otherwise steps left by the
        // previous one would falsify the counts below.
        oublieAnnulations(f);
        reinitialiseFigure(f);
        construit({"a = 1"});
        const std::string seul = ecrit();
        c.applique(f, texte("b = 2"));
        ASSERT_NE(objet("b"), 0);
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(), seul);
        // The faulty text comes while a redo is available, and it must cost the user neither the
        // figure nor that redo.
        c.applique(f, texte("Ligne sans mod\xE8le"));
        EXPECT_EQ(ecrit(), seul);
        EXPECT_EQ(f.retablissementPossible, 1);

        c.applique(f, texte("c = 3"));
        ASSERT_NE(objet("c"), 0);
        const std::string avecC = ecrit();
        EXPECT_EQ(f.retablissementPossible, 0);
        // There is one step and not two: the state with b was undone, so the only thing left to go
        // back to is the figure with a alone.
        EXPECT_EQ(nbAnnulations(f), 1);
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(), seul);
        // A second undo finds nothing and changes nothing. It must not spoil the redo either,
        // since c is brought back right after it.
        EXPECT_FALSE(annule(f));
        EXPECT_EQ(ecrit(), seul);
        EXPECT_EQ(objet("b"), 0);
        ASSERT_TRUE(annuleAnnulation(f));
        EXPECT_EQ(ecrit(), avecC);
    }
    oublieAnnulations(f);
}

// The hidden parent window counts down the start-up text of a figure read whole.
class Demarrage : public Execution {
protected:
    int ticks = 0;
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_TIMER && w == minuterieTemps) ++ticks;
        return 0;
    }};
    Demarrage() {
        // The manual clock comes first, so that the hidden window and its timers count simulated
        // time from their creation.
        plat::useManualClock(true);
        creeFenetreMereVR();
        installeDemarrageDiffere();
        f.fenetreDessin = fenetre.handle();
    }
    // This body runs before the members and the base class are destroyed, so fenetre is still
    // valid while its timer is stopped. The queue is emptied after the hidden window is gone, so
    // that no posted message is left for the next test.
    ~Demarrage() override {
        plat::killTimer(fenetre.handle(), minuterieTemps);
        desinstalleDemarrageDiffere();
        detruitFenetreMereVR();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        f.fenetreDessin = 0;
    }
    // Time passes tick by tick, the queue drained after each, as the message loop does.
    void avance(std::uint32_t ms) {
        // Time advances by 100 ms per turn, so avance(900) makes nine turns. One single jump could
        // let several periods pass before any message is handled, and the ticks could not be
        // counted.
        for (std::uint32_t t = 0; t < ms; t += 100) {
            plat::advanceClock(100);
            plat::pumpUntilIdle();
        }
    }
};

TEST_F(Demarrage, TheStartUpTextRunsTenTicksAfterTheTextIsApplied) {
    VRExecuterTexte(n, joint({"Figure Varenda", "A point libre", "D\xE9marrer avec le temps actif", "Fin de la figure"})
                           .c_str());
    EXPECT_EQ(f.tempsActif, 0);
    // The message is looked at without being removed, so the pump below still delivers it and
    // starts the countdown.
    const auto message = plat::peekMessage(fenetreMereVR(), base::WM_EXECUTE_DEMARRAGE, base::WM_EXECUTE_DEMARRAGE, false);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->wParam, 0u);
    // The figure's number is in the high half and the 1 below it is the kind of message: for
    // figure 3 that makes 3 * 65536 + 1 = 196609.
    EXPECT_EQ(message->lParam, n * 65536 + 1);
    plat::pumpUntilIdle();
    // After nine ticks of 100 ms the start-up text still waits; the tenth, in the next call, runs
    // it and ends the timer.
    avance(900);
    EXPECT_EQ(f.tempsActif, 0);
    EXPECT_EQ(f.demarrageEnAttente, 1);
    avance(100);
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_EQ(f.demarrageEnAttente, 0);
    EXPECT_FALSE(minuterieMereEnCours(identifiantDemarrage(static_cast<std::uint32_t>(n))));
    ASSERT_NE(f.texteDemarrage, nullptr);
    EXPECT_STREQ(f.texteDemarrage, "\r\n;\\;2238");
    avance(1000);
    // Once running, the figure's time ticks every 100 ms here, which makes ten ticks in this last
    // second.
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(boites.demandes.empty());
}

// The repetition uses its object number as its timer number. That number means something only in
// the present figure, so the timers must stop before a new text is tried, even though a refused
// text then gives the old objects back.
TEST_F(Demarrage, ATextAppliedStopsTheRunningRepetitionsEvenWhenRefused) {
    construit({"A point libre", "D (touche d) dessin par \xE9tapes de A", "R (touche r) r\xE9p\xE9ter 3 fois: D (d\xE9lai 500 ms)"});
    const int r = objet("R");
    executeObjetCommande(f, r);
    ASSERT_TRUE(plat::timerExists(fenetre.handle(), static_cast<std::uint32_t>(r)));
    const std::string avant = ecrit();
    VRExecuterTexte(n, "Figure Varenda\r\nLigne sans mod\xE8le\r\nFin de la figure");
    EXPECT_EQ(ecrit(), avant);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), static_cast<std::uint32_t>(r)));
    // Stopping means more than removing the timer: the object's own state and the figure's mark
    // are reset too, which is what lets the command start afresh below.
    EXPECT_EQ(f.objets[r].premierPoint, 0);
    EXPECT_EQ(f.repetitionEnCours, 0);
    // It runs again as before.
    executeObjetCommande(f, r);
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), static_cast<std::uint32_t>(r)));
    VRExecuterTexte(n, "Figure Varenda\r\nA point libre\r\nFin de la figure");
    // R no longer exists in the new figure; a timer left behind would go on firing for an object
    // number that is gone.
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), static_cast<std::uint32_t>(r)));
    EXPECT_EQ(f.nbObjets, 9);
}

TEST_F(Demarrage, AnEmbeddedFigureWaitsUntilItsHostPaintedIt) {
    static bool attend = true;
    // The initial value above is set only once per process, so a repeated run needs this
    // assignment.
    attend = true;
    crochetsRendu.attendPeintureHote = [](const TfigureVarenda&) { return attend; };
    ASSERT_EQ(litCommeFichier(joint({"Figure Varenda", "D\xE9marrer avec le temps actif", "Fin de la figure"})), 0);
    annonceDemarrage(f);
    // Another figure's message and a message of another kind are ignored.
    plat::post(fenetreMereVR(), base::WM_EXECUTE_DEMARRAGE, 0, 5 * 65536 + 1);
    plat::post(fenetreMereVR(), base::WM_EXECUTE_DEMARRAGE, 0, n * 65536 + 2);
    avance(3000);
    EXPECT_EQ(f.tempsActif, 0);
    // One more tick is enough once the host has painted. The countdown was not started over, which
    // would have taken another 1000 ms.
    attend = false;
    avance(100);
    EXPECT_EQ(f.tempsActif, 1);
}

// The text is run directly, without message or countdown. The remark is passed over, "Mode trace"
// runs, and the faulty line keeps the last one from starting the time.
TEST_F(Demarrage, AFailingStartUpLineIsShownAndStopsTheRun) {
    f.texteDemarrage.affecte("\r\n% une remarque\r\nMode trace\r\nLigne sans mod\xE8le\r\nD\xE9marrer avec le temps actif");
    f.demarrageEnAttente = 1;
    executeTexteDemarrage(n);
    EXPECT_EQ(JournalCrochets::appels, (Appels{"demarreModeTrace", "metAJourEtatMenus"}));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Ligne sans mod\xE8le");
    EXPECT_EQ(f.tempsActif, 0);
    // The wait is over even though the run failed, so the same faulty text is not tried again at
    // the next tick. The text itself stays with the figure.
    EXPECT_EQ(f.demarrageEnAttente, 0);
    EXPECT_NE(f.texteDemarrage, nullptr);
}

TEST_F(Execution, TheDirectExecutionBoxAnswersEnglishWhenCancelled) {
    construit({"A point libre"});
    const std::string avant = ecrit();
    std::vector<plat::InputBoxRequest> demandes;
    // An empty optional is the answer of a cancelled box. It is filled later for the second call,
    // which the responder sees because it captures by reference.
    std::optional<std::string> reponse;
    const auto ancien = plat::setInputBoxResponder([&](const plat::InputBoxRequest& r) {
        demandes.push_back(r);
        return reponse;
    });
    tablePartagee()->langue = 1;
    demandeEtExecuteLigne(n);
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].caption, "Execution directe");
    EXPECT_EQ(demandes[0].prompt, "Ligne \xE0 ex\xE9" "cuter");
    EXPECT_EQ(demandes[0].value, "Anglais");
    EXPECT_EQ(tablePartagee()->langue, 2);
    // The cancelled box has switched the language to English, so French is put back before the
    // figure's text is compared.
    langue(1);
    EXPECT_EQ(ecrit(), avant);
    reponse = "B point libre";
    demandeEtExecuteLigne(n);
    EXPECT_NE(objet("B"), 0);
    // The responder refers to local variables of this test, so the former one is put back before
    // they go.
    plat::setInputBoxResponder(ancien);
}

class Modele : public Execution {
protected:
    std::vector<std::string> fichiers;
    // The files are removed in the destructor, so they disappear even when an assertion ends the
    // test early.
    ~Modele() override {
        for (const std::string& c : fichiers) std::remove(c.c_str());
    }
    // Writes the text byte for byte, without line-end conversion, so its length on disk is exactly
    // that of the string. The path goes back in the internal form the installing function is
    // given, while the list keeps the real path for the removal.
    base::ChaineCourte fichier(const std::string& nom, const std::string& texte) {
        const std::string chemin = ::testing::TempDir() + nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        fichiers.push_back(chemin);
        base::ChaineCourte c{};
        c.affecte(vktest::nomInterne(chemin));
        return c;
    }
};

TEST_F(Modele, OnlyATextThatReadsWholeBecomesTheTemplate) {
    const std::string bon = joint({"Figure Varenda", "A point libre", "Fin de la figure"});
    base::ChaineCourte c = fichier("modele.v2w", bon);
    ASSERT_TRUE(VRInstalleTexteFigureNouvelle(&c));
    ASSERT_NE(tablePartagee()->texteFigureNouvelleVR, nullptr);
    EXPECT_EQ(std::string(tablePartagee()->texteFigureNouvelleVR), bon);
    EXPECT_TRUE(boites.demandes.empty());

    const std::string faux = joint({"Figure Varenda", "A point libre", "Ligne sans mod\xE8le", "Fin de la figure"});
    EXPECT_EQ(testeTexteFigureNouvelle(faux.c_str()), 3);
    EXPECT_TRUE(boites.demandes.empty());  // silent
    base::ChaineCourte d = fichier("faux.v2w", faux);
    EXPECT_FALSE(VRInstalleTexteFigureNouvelle(&d));
    base::ChaineCourte absent{};
    absent.affecte("absent.v2w");
    EXPECT_FALSE(VRInstalleTexteFigureNouvelle(&absent));
    EXPECT_FALSE(VRInstalleTexteFigureNouvelle(nullptr));
    // A figure text holds at most 65,535 characters.
    std::string long1 = bon + "\r\n";
    // The padding brings the text to 65,536 characters, one too many. Taking off a single blank
    // further down gives 65,535, which must be accepted, so both sides of the limit are covered.
    long1 += std::string(65536 - long1.size(), ' ');
    base::ChaineCourte e = fichier("long.v2w", long1);
    EXPECT_FALSE(VRInstalleTexteFigureNouvelle(&e));
    // After four refusals and the overlong file, the template is still the first one installed: a
    // failed attempt must not clear or replace it.
    EXPECT_EQ(std::string(tablePartagee()->texteFigureNouvelleVR), bon);
    long1.pop_back();
    base::ChaineCourte g = fichier("juste.v2w", long1);
    EXPECT_TRUE(VRInstalleTexteFigureNouvelle(&g));
    EXPECT_EQ(std::string(tablePartagee()->texteFigureNouvelleVR), long1);
    // The open figure is not touched by the tries.
    EXPECT_EQ(f.nbObjets, 8);

    VRInstalleTexteFigureNouvelleEspace("espace");
    // The second call replaces the first text; nothing is appended.
    VRInstalleTexteFigureNouvelleEspace("espace 2");
    EXPECT_STREQ(tablePartagee()->texteFigureNouvelleKR, "espace 2");
}

}  // namespace
