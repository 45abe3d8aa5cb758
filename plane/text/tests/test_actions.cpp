// Start sentences, which wait for the figure's window while a whole text is read, and action
// sentences, which act only while lines run one by one.
#include <gtest/gtest.h>

#include "figurereglages.h"
#include "plane/model/styles.h"
#include "platform/timer.h"
#include "platform/window.h"

using namespace vr;
using namespace vr::test;

namespace {

using Appels = std::vector<std::string>;

// A drawing window on the manual clock that counts the ticks of the time object.
class FigureAvecFenetre : public FigureReglages {
protected:
    // Declared before the window whose procedure writes to them, ticks and commandes exist before
    // its first message and outlast it.
    int ticks = 0;
    std::vector<plat::WParam> commandes;
    // Counts only the ticks of minuterieTemps, so another timer on this window would not disturb
    // the totals, and keeps the command number of each WM_COMMAND in order of arrival.
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_TIMER && w == minuterieTemps) ++ticks;
        if (m == plat::WM_COMMAND) commandes.push_back(w);
        return 0;
    }};

    // With the manual clock, time passes only through avance, so the tick counts below are exact.
    void SetUp() override { plat::useManualClock(true); }
    // Kills the timer even when a test stopped halfway, then delivers what is still queued while
    // the window exists, and only then gives the real clock back.
    void TearDown() override {
        plat::killTimer(fenetre.handle(), minuterieTemps);
        plat::pumpUntilIdle();
        plat::useManualClock(false);
    }
    // Moving the clock is not enough: the pump brings the due ticks to the window.
    void avance(std::uint32_t ms) {
        plat::advanceClock(ms);
        plat::pumpUntilIdle();
    }
};

// Takes one start sentence through its whole life: kept while a text is read, run without a
// window, run with one, repeated, then stopped.
TEST_F(FigureAvecFenetre, TimeReadFromAFileWaitsAndStartsOnceLineByLine) {
    ASSERT_EQ(litCommeFichier(joint({"Figure Varenda", "Heure mise \xE0 jour toutes les 300 ms", "D\xE9marrer avec le temps actif",
                         "Fin de la figure"})),
              0);
    EXPECT_EQ(f.tempsActif, 0);
    ASSERT_NE(f.texteDemarrage, nullptr);
    // The waiting sentence is kept as a coded line after a line break, not in its words; the
    // written text below must still give the words back.
    EXPECT_STREQ(f.texteDemarrage, "\r\n;\\;2238");
    EXPECT_EQ(f.demarrageEnAttente, 1);
    EXPECT_TRUE(ecritLesLignes({"Heure mise \xE0 jour toutes les 300 ms", "D\xE9marrer avec le temps actif", "",
                                "Commentaire"}));

    // Without a window there is nothing to time.
    EXPECT_EQ(execute("D\xE9marrer avec le temps actif"), 0);
    EXPECT_EQ(f.tempsActif, 0);

    // The sentence returned 0 without a window too, so only tempsActif tells that nothing had
    // started.
    f.fenetreDessin = fenetre.handle();
    EXPECT_EQ(execute("D\xE9marrer avec le temps actif"), 0);
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_EQ(JournalCrochets::appels, Appels{"metAJourEtatMenus"});
    // Stops 100 ms short of the 300 ms interval, so that the second start falls while a tick is
    // pending.
    avance(200);
    // A second start leaves the running timer as it was: its tick still comes at 300 ms.
    EXPECT_EQ(execute("Temps actif"), 0);
    // The journal was not cleared, so the same single entry shows that the second start refreshed
    // no menu.
    EXPECT_EQ(JournalCrochets::appels, Appels{"metAJourEtatMenus"});
    // 200 + 100 reaches 300 ms. Had the second start set the timer again, its tick would be due at
    // 500 ms and ticks would still be 0.
    avance(100);
    EXPECT_EQ(ticks, 1);

    // Stopping is an action: passed over while a text is read.
    EXPECT_EQ(execute("Temps inactif", false), 0);
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_EQ(execute("Temps inactif"), 0);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_EQ(f.tempsActif, 0);
    // Two full intervals: a timer left running would bring ticks to 3.
    avance(600);
    EXPECT_EQ(ticks, 1);
}

TEST_F(FigureAvecFenetre, HistoryIsTheFiguresMenuCommandSentToItsWindow) {
    // With no window there is nowhere to send the command, yet the sentence still returns 0.
    EXPECT_EQ(execute("Historique"), 0);
    f.fenetreDessin = fenetre.handle();
    EXPECT_EQ(execute("Historique", false), 0);
    EXPECT_TRUE(commandes.empty());
    EXPECT_EQ(execute("Historique"), 0);
    // The test pumps nothing itself, so the command must have reached the window by the time the
    // sentence returns.
    EXPECT_EQ(commandes, std::vector<plat::WParam>{commandeHistorique});
}

TEST_F(FigureReglages, HidingAndShowingActOnlyLineByLine) {
    construit({"A point libre", "B point libre", "Segment [AB]"});
    const std::uint8_t A = objet("A"), B = objet("B");
    EXPECT_EQ(execute("Gommer A", false), 0);
    EXPECT_TRUE(objetDessine(f.objets[A].styleObjet));

    // No redraw is asked for here, so the object's style changes but the journal stays empty.
    EXPECT_EQ(execute("Gommer A"), 0);
    EXPECT_FALSE(objetDessine(f.objets[A].styleObjet));
    EXPECT_TRUE(JournalCrochets::appels.empty());
    // Only what changes is drawn again, when the sentence asks for a redraw.
    EXPECT_EQ(execute("Gommer A, B, [AB]", true, true), 0);
    EXPECT_EQ(JournalCrochets::appels, (Appels{"calculeDessinObjet 10", "calculeDessinObjet 11", "redessineFigure"}));
    EXPECT_EQ(execute("Dessiner A", false), 0);
    EXPECT_FALSE(objetDessine(f.objets[A].styleObjet));
    EXPECT_EQ(execute("Dessiner A, B"), 0);
    EXPECT_TRUE(objetDessine(f.objets[A].styleObjet));
    EXPECT_TRUE(objetDessine(f.objets[B].styleObjet));
    // No line read above makes a k, and the unknown name is an error here.
    EXPECT_EQ(execute("Dessiner k"), 521);
}

TEST_F(FigureReglages, TraceModesStartOnceAndStop) {
    // 98 is the result of a start sentence that must wait; its coded line is then in
    // ligneDemarrageDifferee and no hook has run.
    EXPECT_EQ(execute("D\xE9marrer en mode trace", false), 98);
    EXPECT_EQ(ligneDemarrageDifferee, ";\\;2234");
    EXPECT_TRUE(JournalCrochets::appels.empty());
    EXPECT_EQ(execute("D\xE9marrer en mode trace"), 0);
    // Trace mode is already on, set by the substitute, so the on-demand start does nothing and the
    // journal keeps one start and one menu refresh.
    EXPECT_EQ(execute("D\xE9marrer en mode trace \xE0 la demande"), 0);
    EXPECT_EQ(execute("Sortir du mode Trace", false), 0);
    EXPECT_EQ(JournalCrochets::appels, (Appels{"demarreModeTrace", "metAJourEtatMenus"}));
    JournalCrochets::appels.clear();
    EXPECT_EQ(execute("Sortir du mode Trace"), 0);
    // No mode is left to stop, so this second stop adds no note.
    EXPECT_EQ(execute("Sortir du mode Trace"), 0);
    EXPECT_EQ(execute("Mode Trace \xE0 la demande"), 0);
    // Returns 0, not 98: without the starting words this is an action, passed over while a text is
    // read and not kept for later.
    EXPECT_EQ(execute("Mode trace", false), 0);
    EXPECT_EQ(JournalCrochets::appels, (Appels{"arreteModesTrace", "metAJourEtatMenus", "demarreTraceALaDemande",
                                               "metAJourEtatMenus"}));
}

TEST_F(FigureReglages, CommandSentencesCheckTheirArgumentsInEitherModeAndRunLineByLine) {
    construit({"A point libre", "b (touche B) dessin en bloc de A", "c (touche C) dessin en bloc de A"});
    // Read from a text: checked, then kept for the start-up text.
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 3 fois la ou les commandes associ\xE9" "es \xE0 la touche AB", false),
              581);
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 0 fois la ou les commandes associ\xE9" "es \xE0 la touche A", false),
              517);
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 32001 fois les commandes b", false), 517);
    // A is a point, not a command, and one such name refuses the whole list.
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 2 fois les commandes b, A", false), 580);
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 3 fois la ou les commandes associ\xE9" "es \xE0 la touche B", false),
              98);
    // Each field follows the same separator: the sentence's code, the count 3, the key B.
    EXPECT_EQ(ligneDemarrageDifferee, ";\\;2236;\\;3;\\;B");
    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 2 fois les commandes c, b", false), 98);
    // An action, so it is passed over before its names are looked at: the unknown zz raises no
    // error.
    EXPECT_EQ(execute("Ex\xE9" "cuter 2 fois les commandes zz", false), 0);
    EXPECT_TRUE(JournalCrochets::appels.empty());

    EXPECT_EQ(execute("D\xE9marrer en ex\xE9" "cutant 2 fois la ou les commandes associ\xE9" "es \xE0 la touche B"), 0);
    EXPECT_EQ(execute("Ex\xE9" "cuter 2 fois les commandes c, b"), 0);
    // Key B arrives as its character code, 66, once per repetition. The list "c, b" is run whole
    // each time in the sentence's order, giving 11, 10, 11, 10 and not 11, 11, 10, 10.
    EXPECT_EQ(JournalCrochets::appels,
              (Appels{"executeCommandesDeTouche 66", "executeCommandesDeTouche 66", "executeObjetCommande 11",
                      "executeObjetCommande 10", "executeObjetCommande 11", "executeObjetCommande 10"}));

    // Nothing carries them out yet: the line cannot run.
    crochetsActions.executeObjetCommande = nullptr;
    EXPECT_EQ(execute("Ex\xE9" "cuter 1 fois les commandes b"), 602);
}

TEST_F(FigureReglages, TheCommentWindowOpensOnceTheFigureRuns) {
    // Any number would do; it shows that the hook is given the number of the figure itself.
    f.numeroFigure = 7;
    EXPECT_EQ(execute("D\xE9marrer en affichant le commentaire", false), 98);
    EXPECT_TRUE(JournalCrochets::appels.empty());
    EXPECT_EQ(execute("D\xE9marrer en affichant le commentaire"), 0);
    EXPECT_EQ(JournalCrochets::appels, Appels{"afficheCommentaire 7"});
}

TEST_F(FigureReglages, RenamingAssignmentsAndDeletionGoToTheirRoutinesWithTheArgumentsAsWritten) {
    construit({"A point libre", "B point libre", "k r\xE9" "el libre"});
    const std::vector<std::string> lignes = {"Renommer A B: P Q", "Affecter la variable num\xE9rique k, valeur: 2*3",
                                             "Affecter le point libre A, valeur: B",
                                             "Affecter le point libre A, coordonn\xE9" "es: (1,2+k) dans le rep\xE8re Roxy",
                                             "Supprimer A, Z, o, B"};
    for (const std::string& l : lignes) EXPECT_EQ(execute(l, false), 0) << l;
    EXPECT_TRUE(JournalCrochets::appels.empty());
    // The substitutes only note, so A keeps its name after the renaming sentence and the lines
    // that follow still find it.
    for (const std::string& l : lignes) EXPECT_EQ(execute(l, true, true), 0) << l;
    // Expressions travel as text: 2*3 is not computed, and "1,2+k" is only split at the comma. For
    // the deletion, Z names nothing and o is predefined, so just 9 and 10 are passed on. It alone
    // is followed by a rebuilding of the drawing, though every line asked for a redraw.
    EXPECT_EQ(JournalCrochets::appels,
              (Appels{"renommeObjetAvecSauvegarde 1 A B;P Q", "affecteVariable k 2*3 1 1", "affectePointSurPoint A B",
                      "affectePointParCoordonnees A 1 2+k Roxy", "supprimeEnsembleSansSauvegarde 9 10",
                      "reconstruitDessinFigure"}));
    // Nothing to delete: nothing is asked.
    JournalCrochets::appels.clear();
    EXPECT_EQ(execute("Supprimer Z, o"), 0);
    EXPECT_TRUE(JournalCrochets::appels.empty());

    // Their result is the sentence's; an assignment's failure is shown by the sentence.
    JournalCrochets::resultatAction = 588;
    EXPECT_EQ(execute("Renommer A: P"), 588);
    // A failed renaming only returns its code; the failed assignment below also opens one message
    // box.
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(execute("Affecter la variable num\xE9rique k, valeur: 1"), 588);
    EXPECT_EQ(boites.demandes.size(), 1u);
    crochetsActions = {};
    EXPECT_EQ(execute("Renommer A: P"), 602);
}

TEST_F(FigureReglages, AccessAndProtectionAreLiftedFromUserObjectsOnly) {
    construit({"A point libre", "B point libre"});
    ASSERT_EQ(execute("Objets d'acc\xE8s interdit: A, B, o"), 0);
    ASSERT_EQ(execute("Prot\xE9ger A, B, o sauf d'une red\xE9" "finition"), 0);
    EXPECT_TRUE(protegeSaufRedefinition(f.objets[objet("A")]));
    // The sentence succeeds although o is in its list: the predefined origin is skipped without an
    // error and does not take the mark.
    EXPECT_FALSE(protegeSaufRedefinition(f.objets[objetOrigine]));
    // Lifting a restriction is an action, so A stays forbidden while a text is read. The unknown
    // zz is ignored in both modes.
    EXPECT_EQ(execute("Autoriser acc\xE8s \xE0 A, o, zz", false), 0);
    EXPECT_TRUE(accesInterdit(f.objets[objet("A")]));
    EXPECT_EQ(execute("Autoriser acc\xE8s \xE0 A, o, zz"), 0);
    EXPECT_FALSE(accesInterdit(f.objets[objet("A")]));
    EXPECT_TRUE(accesInterdit(f.objets[objet("B")]));
    EXPECT_TRUE(accesInterdit(f.objets[objetOrigine]));
    // The names may be separated by a space alone. Both marks go from B, while A, not named, and
    // o, predefined, stay protected.
    EXPECT_EQ(execute("D\xE9prot\xE9ger B o"), 0);
    EXPECT_FALSE(objetProtege(f.objets[objet("B")]));
    EXPECT_FALSE(protegeSaufRedefinition(f.objets[objet("B")]));
    EXPECT_TRUE(objetProtege(f.objets[objet("A")]));
    EXPECT_TRUE(objetProtege(f.objets[objetOrigine]));
}

TEST_F(FigureReglages, ModeSwitchesRefreshTheMenusOnlyWhenTheyChangeSomething) {
    struct Cas {
        const char* phrase;
        bool ligneALigne;
        Appels appels;
    };
    // The rows run in order, each from the state the one before left, so they cannot be
    // rearranged. Hiding the names and allowing importation take effect even while a text is read;
    // the opposite sentences act only line by line. A row that changes nothing expects no menu
    // refresh.
    const Cas cas[] = {
        {"Noms des points non affich\xE9s", false, {"metAJourEtatMenus"}},
        {"Noms des points non affich\xE9s", false, {}},
        {"Noms des points affich\xE9s", false, {}},
        {"Noms des points affich\xE9s", true, {"metAJourEtatMenus"}},
        {"Importation active", false, {"metAJourEtatMenus"}},
        {"Importation active", false, {}},
        {"Importation inactive", false, {}},
        {"Importation inactive", true, {"metAJourEtatMenus"}},
        {"Importation inactive", true, {}},
    };
    for (const Cas& c : cas) {
        JournalCrochets::appels.clear();
        EXPECT_EQ(execute(c.phrase, c.ligneALigne), 0) << c.phrase;
        EXPECT_EQ(JournalCrochets::appels, c.appels) << c.phrase << " " << c.ligneALigne;
    }
    EXPECT_EQ(f.importationActive, 0);
    EXPECT_EQ(f.nomsPointsAffiches, 1);

    for (const char* l : {"Exportation interdite", "Changement de cadrage interdit"}) EXPECT_EQ(execute(l), 0);
    // Lifting either ban is passed over while a text is read, so both bans must still hold.
    EXPECT_EQ(execute("Exportation autoris\xE9" "e", false), 0);
    EXPECT_EQ(execute("Changement de cadrage autoris\xE9", false), 0);
    // The two fields have opposite senses: exportationPermise is 0 when forbidden, cadrageInterdit
    // is 1.
    EXPECT_EQ(f.exportationPermise, 0);
    EXPECT_EQ(f.cadrageInterdit, 1);
    EXPECT_EQ(execute("Exportation autoris\xE9" "e"), 0);
    EXPECT_EQ(execute("Changement de cadrage autoris\xE9"), 0);
    EXPECT_EQ(f.exportationPermise, 1);
    EXPECT_EQ(f.cadrageInterdit, 0);
}

}  // namespace
