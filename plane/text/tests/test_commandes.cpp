// Command objects run: repetitions on the figure window's timers, keys, iterative creations,
// drawings step by step, assignments and zooms.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/commandes.h"
#include "plane/model/styles.h"
#include "plane/model/suppression.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "testing/tirageforce.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// What the rendering was asked, in order.
std::vector<std::string>* journal = nullptr;

// Fixture that runs command objects against a real message window and a hand-moved clock. The
// rendering hooks are replaced by small recorders, so a test can check what was redrawn and in
// what order. Repetitions use their object number as timer id: a tick goes from the clock to the
// window function, then to avanceRepetition on the figure f. TexteFigure supplies the figure and
// the helpers that read, write and look up objects by name.
class Commandes : public TexteFigure {
protected:
    // The figure's drawing window, handling its ticks as the figure's message handling does.
    std::unique_ptr<plat::FunctionWindow> fenetre;
    // The hook lambdas capture nothing, so they reach this list through the journal pointer.
    // Reading a figure may add to it: tests that compare it clear it first.
    std::vector<std::string> appels;

    // The clock goes manual before any timer exists, and journal is set before the hooks that
    // write through it.
    void SetUp() override {
        plat::useManualClock(true);
        journal = &appels;
        fenetre = std::make_unique<plat::FunctionWindow>(
            [this](plat::Hwnd h, std::uint32_t message, plat::WParam w, plat::LParam) -> plat::LResult {
                // Ids from minuterieTemps up are not repetitions, so their ticks are ignored here.
                // When avanceRepetition returns true, a tick of the same timer still in the queue
                // is thrown away, so it cannot cause a further step.
                if (message == plat::WM_TIMER && w < minuterieTemps &&
                    avanceRepetition(f, static_cast<std::uint32_t>(w)))
                    retireTick(h, static_cast<std::uint32_t>(w));
                return 0;
            });
        // Repetitions set their timers on this handle; with 0 here they do not start, as
        // NoWindowNoTimer checks.
        f.fenetreDessin = fenetre->handle();
        crochetsRendu.calculeDessinObjet = [](TfigureVarenda&, int o) { journal->push_back("dessin " + std::to_string(o)); };
        crochetsRendu.redessineFigure = [](TfigureVarenda&) { journal->push_back("redessine"); };
        crochetsRendu.changeRepereEcran = [](TfigureVarenda&) { journal->push_back("repere"); };
        crochetsRendu.metAJourEtatMenus = [](TfigureVarenda&) { journal->push_back("menus"); };
    }
    // The order matters. Timers are stopped while f still holds the window's handle, and the hooks
    // are emptied before journal becomes null because they write through it without testing it.
    // The queue is drained once the window is gone, so that no message is left for the next test.
    void TearDown() override {
        arreteMinuteries(f);
        crochetsRendu = {};
        f.fenetreDessin = 0;
        fenetre.reset();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        journal = nullptr;
    }

    // Drops the waiting tick of that timer only.
    static void retireTick(plat::Hwnd h, std::uint32_t id) {
        // The filter is on the message kind and not on the timer id, so the loop takes out the
        // ticks of other timers too. They are kept aside and posted back only after the loop:
        // posted inside it, they would be picked up again and the loop would not end.
        std::vector<plat::Msg> autres;
        while (auto m = plat::peekMessage(h, plat::WM_TIMER, plat::WM_TIMER, true))
            if (m->wParam != id) autres.push_back(*m);
        for (const plat::Msg& m : autres) plat::post(h, m.message, m.wParam, m.lParam);
    }

    // A timer has at most one waiting tick: time moves by steps shorter than any period.
    void avance(std::uint32_t ms) {
        // The last step is cut to what remains: avance(499) makes 49 steps of 10 ms and one of 9,
        // so a timer of 500 ms has not yet ticked. The queue is emptied after each step, before
        // the same timer can be due again.
        for (std::uint32_t t = 0; t < ms; t += 10) {
            plat::advanceClock(std::min<std::uint32_t>(10, ms - t));
            plat::pumpUntilIdle();
        }
    }
    // Sets the hidden style directly, without running a command, so no drawing step is used up and
    // nothing is recorded by the hooks.
    void cache(std::string_view nom) { appliqueStyle(f.objets[objet(nom)].styleObjet, commandeStyleCacher); }
    bool dessine(std::string_view nom) const { return objetDessine(f.objets[objet(nom)].styleObjet); }
    int dessines(std::initializer_list<std::string_view> noms) const {
        int n = 0;
        for (auto nom : noms) n += dessine(nom);
        return n;
    }
    // Searches from the end, so the last iteration command in the written figure wins; the result
    // is empty when the text has none. The accented letter is one byte, E9, as in the figure
    // texts.
    std::string derniereLigne() {
        const std::vector<std::string> lignes = lignesDe(ecrit());
        for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
            if (it->find("it\xE9ration") != std::string::npos) return *it;
        return {};
    }
};

// D shows one more point of A, B, C at each run and hides them all at the fourth. R and S both
// repeat D, with different counts and periods, so that tests can run them alone or side by side.
const std::string figureEtapes = joint({
    "A point libre",
    "Objet libre A, param\xE8tres: 0, 0",
    "B point libre",
    "Objet libre B, param\xE8tres: 1, 0",
    "C point libre",
    "Objet libre C, param\xE8tres: 2, 0",
    "D (touche d) dessin par \xE9tapes de A, B, C",
    "R (touche r) r\xE9p\xE9ter 3 fois: D (d\xE9lai 500 ms)",
    "S (touche s) r\xE9p\xE9ter 5 fois: D (d\xE9lai 300 ms)",
});

// R must make its three steps at 500, 1000 and 1500 ms, none at the launch itself, then clear its
// own timer and running state.
TEST_F(Commandes, ARepetitionShowsOnePointAtEachTickThenStops) {
    ASSERT_EQ(lit(figureEtapes), 0);
    for (auto n : {"A", "B", "C"}) cache(n);
    const int r = objet("R");
    executeObjetCommande(f, r);
    EXPECT_TRUE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
    EXPECT_EQ(f.repetitionEnCours, 1);
    // One millisecond short of the period: nothing may have been shown yet.
    avance(499);
    EXPECT_EQ(dessines({"A", "B", "C"}), 0);
    avance(1);
    EXPECT_EQ(dessines({"A", "B", "C"}), 1);
    EXPECT_TRUE(dessine("A"));
    avance(500);
    EXPECT_EQ(dessines({"A", "B", "C"}), 2);
    avance(500);
    EXPECT_EQ(dessines({"A", "B", "C"}), 3);
    EXPECT_FALSE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
    // While a repetition runs, premierPoint holds its own object number; 0 means it is stopped.
    EXPECT_EQ(f.objets[r].premierPoint, 0);
    EXPECT_EQ(f.repetitionEnCours, 0);
    EXPECT_FALSE(testeRepetitionsActives(f));
    // The fourth step hides all three.
    executeObjetCommande(f, objet("D"));
    // The drawing keeps its own place in the steps: three were made by the repetition, so this
    // direct run is the fourth.
    EXPECT_EQ(dessines({"A", "B", "C"}), 0);
}

// Running a repetition is a switch: the first run starts it, the next one stops it, and a later
// one starts it afresh.
TEST_F(Commandes, RunningARepetitionAgainStopsItAndItsCounterRestarts) {
    ASSERT_EQ(lit(figureEtapes), 0);
    for (auto n : {"A", "B", "C"}) cache(n);
    const int r = objet("R");
    executeObjetCommande(f, r);
    avance(1000);
    // The third real of a repetition counts the ticks done: two periods of 500 ms fit in 1000.
    EXPECT_EQ(reelObjet3(f, r), 2);
    executeObjetCommande(f, r);
    EXPECT_FALSE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
    EXPECT_EQ(f.repetitionEnCours, 0);
    avance(2000);
    EXPECT_EQ(dessines({"A", "B", "C"}), 2);
    executeObjetCommande(f, r);
    // The counter goes back to 0 at the restart, not at the stop. The drawing does not go back:
    // its next step shows the third point although the repetition has only counted 1.
    EXPECT_EQ(reelObjet3(f, r), 0);
    avance(500);
    EXPECT_EQ(dessines({"A", "B", "C"}), 3);
    EXPECT_EQ(reelObjet3(f, r), 1);
}

TEST_F(Commandes, TwoRepetitionsTickOnTheirOwnPeriods) {
    ASSERT_EQ(lit(figureEtapes), 0);
    const int r = objet("R");
    const int s = objet("S");
    executeObjetCommande(f, r);
    executeObjetCommande(f, s);
    avance(600);  // S at 300 and 600, R at 500
    EXPECT_EQ(reelObjet3(f, r), 1);
    EXPECT_EQ(reelObjet3(f, s), 2);
    executeObjetCommande(f, s);
    // This is a flag and not a count: it stays 1 as long as one repetition is left, so stopping S
    // must not clear it while R runs.
    EXPECT_EQ(f.repetitionEnCours, 1);  // R still runs
    EXPECT_TRUE(testeRepetitionsActives(f));
}

// One call to arreteMinuteries has to end the time object's timer and both repetitions, and bring
// the figure's flags and the menu back in line.
TEST_F(Commandes, EscapeStopsTheTimeObjectAndEveryRepetition) {
    ASSERT_EQ(lit(figureEtapes), 0);
    f.menuFigure = plat::createMenu();
    // The item starts ticked, so that finding it unticked at the end proves that stopping the time
    // object updated the menu.
    plat::appendMenu(f.menuFigure, plat::MF_STRING | plat::MF_CHECKED, 99, phraseDeNumero(99));
    ASSERT_TRUE(plat::setTimer(f.fenetreDessin, minuterieTemps, 100));
    f.tempsActif = 1;
    executeObjetCommande(f, objet("R"));
    executeObjetCommande(f, objet("S"));
    arreteMinuteries(f);
    for (std::uint32_t id : {minuterieTemps, std::uint32_t(objet("R")), std::uint32_t(objet("S"))})
        EXPECT_FALSE(plat::timerExists(f.fenetreDessin, id)) << id;
    EXPECT_EQ(f.tempsActif, 0);
    EXPECT_EQ(f.repetitionEnCours, 0);
    EXPECT_FALSE(plat::getMenuState(f.menuFigure, 99, plat::MF_BYCOMMAND) & plat::MF_CHECKED);
}

TEST_F(Commandes, PeriodsOutsideTheFilesBoundsStartNothing) {
    ASSERT_EQ(lit(figureEtapes), 0);
    const int r = objet("R");
    // A period below, above and negative. 19.4 is refused while 19.6 is accepted further down,
    // which fits a period rounded to whole milliseconds, 19 and 20, before the lower bound is
    // checked.
    for (double periode : {19.4, 60000.6, -5.0}) {
        // The second real of a repetition is its period in milliseconds. It is written straight
        // into the object, without going through a text.
        fixeReelObjet(f, r, 2, periode);
        executeObjetCommande(f, r);
        EXPECT_EQ(f.objets[r].premierPoint, 0) << periode;
        EXPECT_EQ(f.repetitionEnCours, 0) << periode;
    }
    fixeReelObjet(f, r, 2, 19.6);
    executeObjetCommande(f, r);
    EXPECT_TRUE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
}

// Without a window there is nothing to carry the timer, so the repetition must not be marked as
// running: no tick would ever come to end it.
TEST_F(Commandes, NoWindowNoTimer) {
    ASSERT_EQ(lit(figureEtapes), 0);
    f.fenetreDessin = 0;
    executeObjetCommande(f, objet("R"));
    EXPECT_EQ(f.objets[objet("R")].premierPoint, 0);
    EXPECT_EQ(f.repetitionEnCours, 0);
}

// Timer ids are object numbers, so whatever renumbers objects must move the timers too. Z is put
// first so that deleting it shifts both R and S.
TEST_F(Commandes, RunningRepetitionsFollowTheirObjectsToTheirNewNumbers) {
    ASSERT_EQ(lit(joint({"Z point libre", figureEtapes})), 0);
    const int r = objet("R");
    const int s = objet("S");
    executeObjetCommande(f, r);
    executeObjetCommande(f, s);
    f.tempsActif = 1;
    ASSERT_TRUE(plat::setTimer(f.fenetreDessin, minuterieTemps, 100));
    // At 490 ms S has ticked once, at 300, and R not yet. The check on S's counter makes sure that
    // a counter wrongly reset to 0 by the deletion would be noticed.
    avance(490);
    const double compteurR = reelObjet3(f, r);
    const double compteurS = reelObjet3(f, s);
    ASSERT_GT(compteurS, 0);
    // A deletion below them moves both down by one: each timer takes the new number, no timer
    // is left on an old one, and the counters go on.
    TensembleObjets a{};
    a.ajoute(objet("Z"));
    ASSERT_TRUE(supprimeEnsemble(f, a));
    ASSERT_EQ(objet("R"), r - 1);
    ASSERT_EQ(objet("S"), s - 1);
    std::set<std::uint32_t> minuteries;
    // Object timers can only have ids in this range. Scanning it whole finds a timer left on an
    // old number as well as one that is missing.
    for (std::uint32_t id = nombreObjetsPredefinis + 1; id < minuterieTemps; ++id)
        if (plat::timerExists(f.fenetreDessin, id)) minuteries.insert(id);
    EXPECT_EQ(minuteries, (std::set<std::uint32_t>{std::uint32_t(r - 1), std::uint32_t(s - 1)}));
    // Two repetitions run here and the value is still 1.
    EXPECT_EQ(f.repetitionEnCours, 1);
    EXPECT_EQ(f.objets[objet("R")].premierPoint, r - 1);
    EXPECT_EQ(f.objets[objet("S")].premierPoint, s - 1);
    EXPECT_EQ(reelObjet3(f, objet("R")), compteurR);
    EXPECT_EQ(reelObjet3(f, objet("S")), compteurS);
    EXPECT_TRUE(plat::timerExists(f.fenetreDessin, minuterieTemps));  // the time object goes on
    // A whole period of R, so it ticks within this time whether or not its period started again
    // when it was renumbered. S, which makes 5 steps, has not finished either: both still run when
    // they are deleted below.
    avance(500);
    EXPECT_GT(reelObjet3(f, objet("R")), compteurR);

    // A running repetition deleted stops: its timer goes, and so does the figure's running state.
    a = {};
    a.ajoute(objet("R"));
    a.ajoute(objet("S"));
    ASSERT_TRUE(supprimeEnsemble(f, a));
    for (std::uint32_t id = nombreObjetsPredefinis + 1; id < minuterieTemps; ++id)
        EXPECT_FALSE(plat::timerExists(f.fenetreDessin, id)) << id;
    EXPECT_EQ(f.repetitionEnCours, 0);

    // Undo rebuilds the figure: what ran before stops.
    ASSERT_TRUE(annule(f));
    // R is back with the undo, so the checks that follow are about an existing object that does
    // not run, and not about a missing one.
    ASSERT_NE(objet("R"), 0);
    for (std::uint32_t id = nombreObjetsPredefinis + 1; id < minuterieTemps; ++id)
        EXPECT_FALSE(plat::timerExists(f.fenetreDessin, id)) << id;
    EXPECT_EQ(f.repetitionEnCours, 0);
    EXPECT_EQ(f.objets[objet("R")].premierPoint, 0);
    EXPECT_EQ(f.objets[objet("S")].premierPoint, 0);
}

// The hard case of renumbering: the repetition's own tick makes an object, which shifts the
// repetition itself while it is being handled.
TEST_F(Commandes, ARepetitionOverAnIterationFollowsItsCommandAndMakesOneStepATick) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                  "B1 point libre", "Objet libre B1, param\xE8tres: 8, 0",
                  "B2 milieu du segment [AB1]",
                  "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2",
                  "R (touche r) r\xE9p\xE9ter 5 fois: it (d\xE9lai 50 ms)",
              })),
              0);
    executeObjetCommande(f, objet("R"));
    // Step 1 makes B3 and step 5 makes B7, hence the name built from pas + 2.
    for (int pas = 1; pas <= 5; ++pas) {
        avance(50);
        const std::string cree = "B" + std::to_string(pas + 2);
        ASSERT_NE(objet(cree), 0) << cree;
        // The command moved after its copy, and the repetition with it: one timer, on its new number.
        const int r = objet("R");
        // The copy is inserted before the commands, so R's number grows at each step and has to be
        // looked up again.
        EXPECT_GT(r, objet(cree));
        // Before the fifth step exactly one object timer may exist, on R's current number; after
        // it, none.
        for (std::uint32_t id = nombreObjetsPredefinis + 1; id < minuterieTemps; ++id)
            EXPECT_EQ(plat::timerExists(f.fenetreDessin, id), pas < 5 && id == std::uint32_t(r)) << pas << " " << id;
        EXPECT_EQ(f.objets[r].premierPoint, pas < 5 ? r : 0) << pas;
    }
    EXPECT_EQ(f.repetitionEnCours, 0);
    // Ten more periods: a sixth step would have made B8.
    avance(500);
    EXPECT_EQ(objet("B8"), 0);
}

// T's action is to run R, and running R switches it on or off: T stops it at 250 ms and starts it
// at 500.
TEST_F(Commandes, ARepetitionStopsAndRestartsAnotherWhoseCounterStartsAgain) {
    ASSERT_EQ(lit(joint({"A point libre", "D (touche d) dessin en bloc de A",
                         "R (touche r) r\xE9p\xE9ter 5 fois: D (d\xE9lai 100 ms)",
                         "T (touche t) r\xE9p\xE9ter 5 fois: R (d\xE9lai 250 ms)"})),
              0);
    const int r = objet("R");
    executeObjetCommande(f, r);
    executeObjetCommande(f, objet("T"));
    avance(250);  // R ticked twice, then T stopped it
    EXPECT_FALSE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
    EXPECT_EQ(reelObjet3(f, r), 2);
    EXPECT_EQ(reelObjet3(f, objet("T")), 1);
    EXPECT_EQ(f.repetitionEnCours, 1);
    avance(250);  // T starts it again: its counter from 0
    EXPECT_TRUE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(r)));
    // R started again at 500 ms and its next tick is due at 600, so its counter still reads 0.
    EXPECT_EQ(reelObjet3(f, r), 0);
}

TEST_F(Commandes, ActionAndStartSentencesRunCommandObjects) {
    ASSERT_EQ(lit(figureEtapes), 0);
    for (auto n : {"A", "B", "C"}) cache(n);
    // Line by line, as a host or the start-up text runs them.
    EXPECT_EQ(executePhrase(f, "Ex\xE9" "cuter 2 fois les commandes D", false, origineTexte), 0);
    EXPECT_EQ(dessines({"A", "B", "C"}), 2);
    EXPECT_EQ(executePhrase(f, "Ex\xE9" "cuter 1 fois la ou les commandes associ\xE9" "es \xE0 la touche d", false,
                            origineTexte),
              0);
    EXPECT_EQ(dessines({"A", "B", "C"}), 3);
    EXPECT_EQ(executePhrase(f, "D\xE9marrer en ex\xE9" "cutant 1 fois les commandes D", false, origineTexte), 0);
    EXPECT_EQ(dessines({"A", "B", "C"}), 0);
    // The key r is bound to the repetition, so this sentence leaves a timer running instead of a
    // finished action.
    EXPECT_EQ(executePhrase(f, "D\xE9marrer en ex\xE9" "cutant 1 fois la ou les commandes associ\xE9" "es \xE0 la touche r",
                            false, origineTexte),
              0);
    EXPECT_TRUE(plat::timerExists(f.fenetreDessin, static_cast<std::uint32_t>(objet("R"))));
    // A key bound to nothing runs nothing and is no error.
    EXPECT_EQ(executePhrase(f, "Ex\xE9" "cuter 1 fois la ou les commandes associ\xE9" "es \xE0 la touche q", false,
                            origineTexte),
              0);
}

// X, Z and W share the key k; Y, on j, lies between them and must be left out.
TEST_F(Commandes, AKeyRunsItsCommandsInObjectOrder) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                  "B point libre", "Objet libre B, param\xE8tres: 1, 0",
                  "C point libre", "Objet libre C, param\xE8tres: 2, 0",
                  "X (touche k) dessin en bloc de A",
                  "Y (touche j) dessin en bloc de B",
                  "Z (touche k) dessin en bloc de B",
                  "W (touche k) dessin en bloc de C",
              })),
              0);
    // Reading the figure may have set the flag and recorded calls, so both are cleared: what is
    // seen next comes from the keys alone.
    f.figureModifiee = 0;
    appels.clear();
    EXPECT_FALSE(executeCommandesDeTouche(f, 'q'));
    EXPECT_EQ(f.figureModifiee, 0);
    EXPECT_EQ(f.nbCommandesTouche, 0);
    EXPECT_TRUE(appels.empty());

    EXPECT_TRUE(executeCommandesDeTouche(f, 'K'));
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(f.nbCommandesTouche, 3);
    // The figure is redrawn after each command and not once at the end, and the commands go by
    // object number: A, then B, then C.
    const std::vector<std::string> attendus = {
        "dessin " + std::to_string(objet("A")), "redessine", "dessin " + std::to_string(objet("B")), "redessine",
        "dessin " + std::to_string(objet("C")), "redessine"};
    EXPECT_EQ(appels, attendus);
    EXPECT_FALSE(dessine("A"));
    EXPECT_FALSE(dessine("C"));

    // A command can also be run by name, whatever its key; an unknown name gives false.
    EXPECT_TRUE(executeCommandeNommee(f, "Y"));
    EXPECT_FALSE(executeCommandeNommee(f, "none"));
}

// Both commands are on the key i, and the first one inserts B3 before the second. A list of
// numbers made when the key is pressed is therefore out of date by the time D's turn comes.
TEST_F(Commandes, AKeysCommandsStillNameTheirObjectsAfterOneMovesThem) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "B1 point libre", "B2 milieu du segment [AB1]",
                  "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2",
                  "P point libre", "D (touche i) dessin en bloc de P",
              })),
              0);
    // The copy goes before P and D: the drawing runs under its new number.
    EXPECT_TRUE(executeCommandesDeTouche(f, 'I'));
    ASSERT_NE(objet("B3"), 0);
    // After the insertion D's old number belongs to P and P's to the iteration. P hidden and B3
    // visible show that D was found under its new number and acted on the right object.
    EXPECT_FALSE(dessine("P"));
    EXPECT_TRUE(dessine("B3"));
}

// The same shift, met through the list of names in a sentence instead of a key.
TEST_F(Commandes, ASentencesListOfCommandsStillNamesItsObjectsAfterOneMovesThem) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "B1 point libre", "B2 milieu du segment [AB1]",
                  "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2",
                  "P point libre", "D (touche j) dessin en bloc de P",
              })),
              0);
    const int d = objet("D");
    EXPECT_EQ(executePhrase(f, "Ex\xE9" "cuter 1 fois les commandes it, D", false, origineTexte), 0);
    ASSERT_NE(objet("B3"), 0);
    // Exactly one copy was made, so D has moved by exactly one.
    EXPECT_EQ(objet("D"), d + 1);
    EXPECT_FALSE(dessine("P"));
    EXPECT_TRUE(dessine("B3"));
}

// 45 points and 45 commands on one key: neither the list of commands nor the count may stop at a
// smaller fixed size. With one point per command, the index printed on failure tells which one did
// not run.
TEST_F(Commandes, EveryCommandBoundToAKeyRunsHoweverMany) {
    std::vector<std::string> lignes;
    for (int i = 0; i < 45; ++i) {
        lignes.push_back("P" + std::to_string(i) + " point libre");
        lignes.push_back("c" + std::to_string(i) + " (touche k) dessin en bloc de P" + std::to_string(i));
    }
    ASSERT_EQ(lit(joint(lignes)), 0);
    EXPECT_TRUE(executeCommandesDeTouche(f, 'K'));  // keys are kept in capitals
    EXPECT_EQ(f.nbCommandesTouche, 45);
    for (int i = 0; i < 45; ++i) EXPECT_FALSE(dessine("P" + std::to_string(i))) << i;
}

// Each run builds the midpoint of A and the last point of the chain: from 8 and 4 come 2, then 1.
TEST_F(Commandes, AnIterativeCreationExtendsItsChain) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                  "B1 point libre", "Objet libre B1, param\xE8tres: 8, 0",
                  "B2 milieu du segment [AB1]",
                  "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2",
              })),
              0);
    // The command moves after the copies it makes.
    executeObjetCommande(f, objet("it"));
    // The copy takes a place before the command, so the command must be looked up by name again
    // before the second run.
    EXPECT_GT(objet("it"), objet("B3"));
    executeObjetCommande(f, objet("it"));
    ASSERT_NE(objet("B3"), 0);
    ASSERT_NE(objet("B4"), 0);
    EXPECT_DOUBLE_EQ(reel("B3", 1), 2);
    EXPECT_DOUBLE_EQ(reel("B3", 2), 0);
    EXPECT_DOUBLE_EQ(reel("B4", 1), 1);
    // The command rewrites itself as it goes: having begun with B1 replaced by B2, it now starts
    // from B3 and B4, and the next run would continue from there.
    EXPECT_TRUE(derniereLigne().ends_with("it\xE9ration: B4 en rempla\xE7""ant B3 respectivement par B4"))
        << derniereLigne();
    // The figure reads back as it was written.
    const std::string texte = ecrit();
    // The saved text must carry the moved command and the copies so exactly that reading and
    // writing it again changes nothing.
    ASSERT_EQ(lit(texte), 0);
    EXPECT_EQ(ecrit(), texte);
}

TEST_F(Commandes, CopiesGoBesideTheirBlockAndObjectsAfterTheCommandKeepTheirOrder) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "B1 point libre", "B2 milieu du segment [AB1]",
                  "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2",
                  "P point libre", "Q point libre", "M milieu du segment [PQ]",
              })),
              0);
    executeObjetCommande(f, objet("it"));
    executeObjetCommande(f, objet("it"));
    std::vector<std::string> noms;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) noms.push_back(nomObjet(f, k));
    // B3 and B4 go right after B2 in the order they were made, and the command follows them. P, Q
    // and M are pushed down without changing order, so M still comes after the points it depends
    // on.
    EXPECT_EQ(noms, (std::vector<std::string>{"A", "B1", "B2", "B3", "B4", "it", "P", "Q", "M"}));
    // M's reference to P has to follow P to its new number.
    EXPECT_EQ(antecedent1(f, objet("M")), objet("P"));
}

// Three figures: a name already taken, a name that cannot be found, and too little room. Only the
// first may create something.
TEST_F(Commandes, AnIterativeCreationIsAllOrNothing) {
    const std::string debut = joint({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B1 point libre",
                                     "Objet libre B1, param\xE8tres: 8, 0"});
    // Names: the copy skips taken names, and makes nothing when no valid name fits.
    ASSERT_EQ(lit(joint({debut, "B2 milieu du segment [AB1]", "B3 point libre",
                         "it (touche i) it\xE9ration: B2 en rempla\xE7""ant B1 respectivement par B2"})),
              0);
    executeObjetCommande(f, objet("it"));
    // B3 is taken by a free point, so the copy is called B4: the midpoint of A at 0 and B2 at 4,
    // hence 2.
    ASSERT_NE(objet("B4"), 0);
    EXPECT_DOUBLE_EQ(reel("B4", 1), 2);

    reinitialiseFigure(f);
    // The second object of the block has no name to take: the first is not copied either.
    ASSERT_EQ(lit(joint({debut, "B2 milieu du segment [AB1]", "A999 milieu du segment [AB2]",
                         "it (touche i) it\xE9ration: B2, A999 en rempla\xE7""ant B1 respectivement par B2"})),
              0);
    int avant = f.nbObjets;
    // B2 alone could be copied as B3, but A999 has no following name. The names of the whole block
    // must be settled before anything is created, or B3 would be left behind.
    executeObjetCommande(f, objet("it"));
    EXPECT_EQ(f.nbObjets, avant);
    EXPECT_EQ(objet("B3"), 0);

    // Room: a block of 3 in a figure of 250 objects.
    std::string grande = joint({debut, "B2 milieu du segment [AB1]", "C2 milieu du segment [AB2]",
                                "D2 milieu du segment [B1B2]",
                                "it (touche i) it\xE9ration: B2, C2, D2 en rempla\xE7""ant B1 respectivement par B2"});
    // The 14 stands for the six objects of the text above and the figure's predefined ones; the
    // check on 250 below fails if that number changes.
    for (int n = 0; n < 250 - 14; ++n) grande += "\r\nP" + std::to_string(n) + " point libre";
    reinitialiseFigure(f);
    ASSERT_EQ(lit(grande), 0);
    ASSERT_EQ(f.nbObjets, 250);
    avant = f.nbObjets;
    executeObjetCommande(f, objet("it"));
    // An unchanged count also rules out a part of the block, one or two copies, being left in the
    // figure.
    EXPECT_EQ(f.nbObjets, avant);
}

// The number at the end of a name is raised until the name is free, and a name without one gets 1.
// The optional list holds names to avoid though no object has them yet, as for a block being
// copied. A999 cannot go on to 1000, and ten letters leave no place for a digit.
TEST_F(Commandes, NextFreeNamesFollowTheNameRules) {
    ASSERT_EQ(lit(joint({"A3 point libre", "A4 point libre", "M point libre"})), 0);
    EXPECT_EQ(nomLibreSuivant(f, "A3", categoriePoint), "A5");
    EXPECT_EQ(nomLibreSuivant(f, "M", categoriePoint), "M1");
    EXPECT_EQ(nomLibreSuivant(f, "M", categoriePoint, {"M1"}), "M2");
    EXPECT_EQ(nomLibreSuivant(f, "A999", categoriePoint), "");
    EXPECT_EQ(nomLibreSuivant(f, "abcdefghij", categoriePoint), "");
    EXPECT_EQ(nomLibreSuivant(f, "u", categorieSuite), "");  // a sequence's name is one letter
}

// A free number whose interval cannot be computed is undefined; the text written for it reads
// back, and so does every line after it.
TEST_F(Commandes, AFreeNumberOfAnUndefinedIntervalReadsBackWithWhatFollows) {
    // The integer and the real case are both tried; their texts are read into separate figures, so
    // the second owes nothing to the first but the written text.
    for (const char* libre : {"n entier libre de [0,10!]", "n r\xE9" "el libre de [0,10!]"}) {
        SCOPED_TRACE(libre);
        Figure lue;
        ASSERT_EQ(litTexteFigure(*lue, joint({"Figure Varenda", libre, "A point libre", "Fin de la figure"}).c_str(),
                                 origineTexte),
                  0);
        std::string texte;
        ASSERT_EQ(ecritTexteFigure(*lue, texte), 0);
        Figure relue;
        ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
        // A comes after the free number in the text, so finding it proves that reading did not
        // stop at the number's line.
        EXPECT_NE(numeroObjetDesigne(*relue, "A"), 0) << texte;
        std::string encore;
        ASSERT_EQ(ecritTexteFigure(*relue, encore), 0);
        EXPECT_EQ(encore, texte);
    }
}

TEST_F(Commandes, RandomIntegersTakeEveryValueOfTheirInterval) {
    ASSERT_EQ(lit(joint({"n entier libre de [-5,5]", "H (touche h) affectation al\xE9""atoire de n"})), 0);
    // A fixed seed makes the draws the same at each run. With 11 possible values, 1000 draws leave
    // practically no chance of missing one, and comparing whole sets also catches a value outside
    // the interval.
    plat::setRandomSeed(12345);
    std::set<double> vus;
    for (int i = 0; i < 1000; ++i) {
        executeObjetCommande(f, objet("H"));
        vus.insert(reel("n", 1));
    }
    EXPECT_EQ(vus, (std::set<double>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.dernierLibreBouge, objet("n"));
    std::vector<double> bouts;
    // Ordinary draws would hardly ever reach the very ends of the generator's range, where a
    // rounding mistake would give -6 or 6; here the draw is forced to both ends.
    vktest::auxDeuxBouts([&] {
        executeObjetCommande(f, objet("H"));
        bouts.push_back(reel("n", 1));
    });
    EXPECT_EQ(bouts, (std::vector<double>{-5, 5})) << "each end of the interval, and no further";
}

// k, with its small interval, is named before n, whose bound 40000 is too large. Both intervals
// therefore have to be checked before either number is touched.
TEST_F(Commandes, RandomBoundsBeyondTheLimitChangeNothing) {
    ASSERT_EQ(lit(joint({"k r\xE9""el libre de [0,1]", "n entier libre de [0,40000]",
                         "H (touche h) affectation al\xE9""atoire de k, n"})),
              0);
    const double k = reel("k", 4);
    const double n = reel("n", 4);
    executeObjetCommande(f, objet("H"));
    EXPECT_EQ(reel("k", 4), k);
    EXPECT_EQ(reel("n", 4), n);
}

TEST_F(Commandes, ADirectAssignmentIsAllOrNothing) {
    ASSERT_EQ(lit(joint({
                  "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                  "B point libre", "Objet libre B, param\xE8tres: 4, 0",
                  "P point libre sur le segment [AB]",
                  "Objet libre P, param\xE8tre: 0.5",
                  "Q point libre", "Objet libre Q, param\xE8tres: 1, 0",
                  "L point libre", "Objet libre L, param\xE8tres: 9, 9",
                  "n entier libre de [0,4]",
                  "V (touche v) valeur(s) de L, 3 affect\xE9""e(s) \xE0 P, n",
                  "W (touche w) valeur(s) de Q, 3 affect\xE9""e(s) \xE0 P, n",
              })),
              0);
    const double n = reel("n", 1);
    // L at (9, 9) is not on the segment [AB], so P cannot take its place. The 3 meant for n would
    // be valid, but n must stay as it was too.
    executeObjetCommande(f, objet("V"));
    EXPECT_DOUBLE_EQ(reel("P", 3), 0.5);
    EXPECT_EQ(reel("n", 1), n);
    executeObjetCommande(f, objet("W"));
    // Q at (1, 0) lies a quarter of the way from A at 0 to B at 4, so P's parameter becomes 0.25
    // and its abscissa 1.
    EXPECT_DOUBLE_EQ(reel("P", 3), 0.25);
    EXPECT_DOUBLE_EQ(reel("P", 1), 1);
    EXPECT_DOUBLE_EQ(reel("n", 1), 3);
}

// S is given 21 times as a source, once for each target, and each target takes two values from it.
// All 42 must arrive, up to the last point.
TEST_F(Commandes, ADirectAssignmentTakesEveryValueItsTargetsNeed) {
    // 21 points in the plane: 42 parameters.
    std::vector<std::string> lignes = {"S point libre", "Objet libre S, param\xE8tres: 3, -2"};
    std::string cibles, sources;
    for (int i = 0; i < 21; ++i) {
        lignes.push_back("P" + std::to_string(i) + " point libre");
        // The index doubles as the test for the first item, which takes no comma before it.
        cibles += (i ? ", P" : "P") + std::to_string(i);
        sources += i ? ", S" : "S";
    }
    lignes.push_back("V (touche v) valeur(s) de " + sources + " affect\xE9""e(s) \xE0 " + cibles);
    ASSERT_EQ(lit(joint(lignes)), 0);
    executeObjetCommande(f, objet("V"));
    for (int i = 0; i < 21; ++i) {
        EXPECT_DOUBLE_EQ(reel("P" + std::to_string(i), 1), 3) << i;
        EXPECT_DOUBLE_EQ(reel("P" + std::to_string(i), 2), -2) << i;
    }
    // Targets are moved in the order of the list, so the last one is remembered.
    EXPECT_EQ(f.dernierLibreBouge, objet("P20"));
}

TEST_F(Commandes, AZoomStopsAtItsBound) {
    ASSERT_EQ(lit(joint({"A point libre", "Objet libre A, param\xE8tres: 1, 2",
                         "Z (touche z) zoom sur le point A, rapport 2"})),
              0);
    executeObjetCommande(f, objet("Z"));
    // The view is centred on A at (1, 2). The two offsets have opposite signs for coordinates that
    // are both positive, and both scale with the zoom.
    EXPECT_DOUBLE_EQ(f.decalageX, -1 * f.zoom);
    EXPECT_DOUBLE_EQ(f.decalageY, 2 * f.zoom);
    // The view stops where its frame, 200 base units across, is still written 1e-5 wide.
    for (int i = 0; i < 200; ++i) executeObjetCommande(f, objet("Z"));
    // 200 units divided by 2e7 is 1e-5. The zoom must be within the bound yet so close to it that
    // one more doubling would pass it.
    EXPECT_LE(f.zoom, 2e7);
    EXPECT_GT(f.zoom * 2, 2e7);
    const double zoom = f.zoom;
    appels.clear();
    executeObjetCommande(f, objet("Z"));
    EXPECT_EQ(f.zoom, zoom);
    // At the bound the command does nothing at all: no redraw is asked either.
    EXPECT_TRUE(appels.empty());
}

// A memorised view read from a text beyond what the saved figure would read back comes within
// it, its centre kept; one with no frame (zoom 0) is left. The other memorised positions are
// taken all the same.
TEST_F(Commandes, AMemorisedViewBeyondTheBoundsIsBroughtWithinThem) {
    ASSERT_EQ(lit(joint({"A point libre", "Objet libre A, param\xE8tres: 1, 2",
                         "M (touche m) position m\xE9moris\xE9""e de Roxy, A", "Param\xE8tres pour M: 0 0 0 3 4",
                         "N (touche n) position m\xE9moris\xE9""e de Roxy, A", "Param\xE8tres pour N: 40 20 -40 5 6",
                         "O (touche o) position m\xE9moris\xE9""e de Roxy, A",
                         "Param\xE8tres pour O: 100000000 -300000000 100000000 7 8"})),
              0);
    const double zoom = f.zoom, decalageX = f.decalageX;
    executeObjetCommande(f, objet("M"));
    // M's view has zoom 0, so the current view stays, while A still goes to the (3, 4) memorised
    // with it.
    EXPECT_EQ(f.zoom, zoom);
    EXPECT_EQ(f.decalageX, decalageX);
    EXPECT_DOUBLE_EQ(reel("A", 1), 3);
    EXPECT_DOUBLE_EQ(reel("A", 2), 4);
    executeObjetCommande(f, objet("N"));
    // N's view is within the bounds and is taken exactly as written: zoom first, then the two
    // offsets.
    EXPECT_EQ(f.zoom, 40);
    EXPECT_EQ(f.decalageX, 20);
    EXPECT_DOUBLE_EQ(reel("A", 1), 5);
    // A frame 2e-6 wide around (3, 1): 1.001e-5 wide around the same centre.
    executeObjetCommande(f, objet("O"));
    // O asks for a zoom of 1e8, a frame of 200 / 1e8 = 2e-6, which is too narrow. The width is
    // compared here rather than the zoom, which ends a little under 2e7.
    EXPECT_NEAR(200 / f.zoom, 1.001e-5, 1e-15);
    // The centre is the offset divided by the zoom, 3e8 / 1e8 = 3 across and 1 up. When the zoom
    // is reduced the offsets must shrink in the same proportion, or the view would slide away.
    EXPECT_NEAR(-f.decalageX / f.zoom, 3, 1e-12);
    EXPECT_NEAR(f.decalageY / f.zoom, 1, 1e-12);
    EXPECT_TRUE(vueRelisible(f.zoom, f.decalageX, f.decalageY));
    EXPECT_DOUBLE_EQ(reel("A", 1), 7);
}

TEST_F(Commandes, CommandsThatDrawWaitWhileATraceModeRuns) {
    ASSERT_EQ(lit(figureEtapes), 0);
    f.modeTrace = 1;
    cache("A");
    // Outside a trace mode this first step would show A, so A still hidden means that the command
    // did not run.
    executeObjetCommande(f, objet("D"));
    EXPECT_FALSE(dessine("A"));
}

}  // namespace
