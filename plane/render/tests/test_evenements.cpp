// The dispatcher: key codes, the modifier rules, Enter and Escape, timers, menu commands and the
// selection commands.
#include <gtest/gtest.h>

#include <cmath>

#include "base/fenetres.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/commandes.h"
#include "plane/model/styles.h"
#include "plane/render/tests/evenements.h"
#include "platform/dialogs.h"
#include "platform/timer.h"

namespace vr::test {
namespace {

// Letters fold to their capital's code, so 'a' (97) and 'A' both give 65. Control characters are
// moved up by 128: 1 gives 129, 26 gives 154 and 13 gives 141. The code has only eight bits, so
// 300 gives 255, while 0xE9 fits and keeps its value.
TEST(CodesTouches, CharactersAndVirtualKeysGiveTheirKeyCodes) {
    const struct {
        std::uint16_t caractere;
        std::uint8_t code;
    } caracteres[] = {{'a', 65}, {'z', 90}, {'A', 65}, {1, 129}, {26, 154}, {13, 141}, {'+', 43}, {300, 255},
                      {0xE9, 0xE9}};
    for (const auto& c : caracteres) EXPECT_EQ(codeCaractere(c.caractere), c.code) << c.caractere;
    // Virtual keys have a numbering of their own: Shift changes an arrow's code (Left 5 becomes
    // 213), and F1 to F12 run from 215 to 226. A key with no code of its own gives 0. That covers
    // 'A', whose code comes from its character, and the number just past F12.
    const struct {
        std::uint16_t vk;
        bool maj;
        std::uint8_t code;
    } touches[] = {{plat::VK_LEFT, false, 5}, {plat::VK_LEFT, true, 213}, {plat::VK_UP, false, 2},
                   {plat::VK_UP, true, 211}, {plat::VK_RIGHT, false, 4}, {plat::VK_DOWN, true, 212},
                   {plat::VK_F1, false, 215}, {plat::VK_F12, false, 226}, {plat::VK_ESCAPE, false, 27},
                   {'A', false, 0}, {plat::VK_F1 + 12, false, 0}};
    for (const auto& t : touches) EXPECT_EQ(codeToucheVirtuelle(t.vk, t.maj), t.code) << t.vk << " " << t.maj;
}

TEST_F(Evenements, InvalidFigureOrUnknownMessageAnswersTrue) {
    // No figure has been opened yet in this test, so number 5 designates nothing and the arrow
    // must be answered without reaching a figure.
    EXPECT_TRUE(touche(5, plat::VK_UP));
    EXPECT_TRUE(traiteMessageVRParNumero(1, nullptr));
    const std::int32_t n = ouvreFigure({});
    // An unknown message number answers true, unlike an unbound character, which answers false in
    // the next test.
    EXPECT_TRUE(message(n, 999, 0));
}

TEST_F(Evenements, CharacterRunsTheCommandsBoundToItsKey) {
    // The literals are cut after \xE9 because a hex escape takes in all the hex digits that follow
    // it: without the cut, the "e" of "réel" would become part of the escape.
    const std::int32_t n =
        ouvreFigure({"n r\xE9""el libre", "V (touche a) valeur(s) de 3 affect\xE9""e(s) \xE0 n"});
    // V is bound to the key by "(touche a)" in its own line. Its effect is read back from n, which
    // shows that the command ran and not merely that the key was recognised.
    EXPECT_TRUE(caractere(n, 'a'));
    EXPECT_EQ(valeur(n, "n"), 3);
    // No object of this figure names the key q, so the dispatcher reports the character as not
    // taken.
    EXPECT_FALSE(caractere(n, 'q'));
}

TEST_F(Evenements, EnterCharacterIsEnterOnlyAfterItsKey) {
    const std::int32_t n = ouvreFigure({});
    // Ctrl+M: its character 13 comes with no Enter key-down.
    EXPECT_TRUE(caractere(n, 13));
    // With no key-down before it, character 13 counts as a command key and opens dialog 91. The
    // permission checked further down carries the same number.
    EXPECT_EQ(journal(), (std::vector<std::string>{"dialogue " + std::to_string(n) + " 91"}));

    journal().clear();
    // With tracing on demand, the Enter key-down itself marks the traced objects. The character 13
    // that follows belongs to the same press and must add nothing, so the journal holds a single
    // entry and no dialogue.
    figure(n).modeTraceALaDemande = 1;
    EXPECT_TRUE(touche(n, plat::VK_RETURN));
    EXPECT_FALSE(caractere(n, 13));
    EXPECT_EQ(journal(), (std::vector<std::string>{"marqueObjetsTraces"}));

    // Not allowed, or busy: refused.
    journal().clear();
    figure(n).modeTraceALaDemande = 0;
    figure(n).commandesDisponibles.retire(91);
    EXPECT_FALSE(caractere(n, 13));
    // The permission is given back first, so that the second refusal can come only from the
    // repetition under way.
    figure(n).commandesDisponibles.ajoute(91);
    figure(n).repetitionEnCours = 1;
    EXPECT_FALSE(caractere(n, 13));
    EXPECT_TRUE(journal().empty());
}

// Handling an arrow also takes the waiting key-downs of the same arrow out of the queue, so that
// held keys do not pile up. Here the queue holds Up, Enter, Up: both Ups go, including the one
// behind Enter, and one key-down must remain.
TEST_F(Evenements, EnterKeyDownIsNotLostWhenOtherKeysAreCoalesced) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0", "Objet libre actif au clavier: x"});
    const plat::Hwnd h = fenetre.handle();
    plat::post(h, plat::WM_KEYDOWN, plat::VK_UP, 0);
    plat::post(h, plat::WM_KEYDOWN, plat::VK_RETURN, 0);
    plat::post(h, plat::WM_KEYDOWN, plat::VK_UP, 0);
    EXPECT_TRUE(touche(n, plat::VK_UP));
    // The first peek removes the message that is left. The second only looks, and must find
    // nothing more.
    ASSERT_TRUE(plat::peekMessage(h, plat::WM_KEYDOWN, plat::WM_KEYDOWN, true));
    EXPECT_FALSE(plat::peekMessage(h, plat::WM_KEYDOWN, plat::WM_KEYDOWN, false));
    // Real 2 of a free real is its step. As x started at 0, equality means that three presses of
    // Up moved it by exactly one step.
    EXPECT_EQ(valeur(n, "x"), valeur(n, "x", 2));
}

TEST_F(Evenements, TwoModifiersOpenTheEditorOnceAndHoldOtherEventsBack) {
    const std::int32_t n = ouvreFigure({});
    // The dispatcher reads the modifiers from the key state, not from the message, so the test has
    // to hold the keys down before it sends anything.
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    plat::setAsyncKeyState('E', true);
    EXPECT_TRUE(touche(n, 'E'));
    // Character 5 is what Ctrl+E produces (E is the fifth letter). It follows the key-down of the
    // same press and must not open a second editor.
    EXPECT_TRUE(caractere(n, 5));
    EXPECT_TRUE(message(n, messageSouris, 0));
    // The release of the left button still gets through while the modifiers are held, whereas the
    // mouse move before it is swallowed. The journal therefore shows the editor and the release
    // only.
    EXPECT_TRUE(message(n, messageGaucheHaut, 0));
    EXPECT_EQ(journal(), (std::vector<std::string>{"editeur " + std::to_string(n), "relachementSourisGauche"}));

    journal().clear();
    // Once the keys are up, the same mouse move reaches its handler, so the hold depends on the
    // current key state and leaves nothing behind.
    plat::releaseAllKeys();
    EXPECT_TRUE(message(n, messageSouris, 0));
    EXPECT_EQ(journal(), (std::vector<std::string>{"mouvementSouris"}));
}

TEST_F(Evenements, EscapeActsOnce) {
    const std::int32_t n = ouvreFigure({});
    TfigureVarenda& f = figure(n);
    // Two states that Escape can leave are set together, to show their order: the first press
    // deals with the review of the steps and must leave the trace mode alone.
    f.revueEtapes = 1;
    f.modeTrace = 1;
    EXPECT_FALSE(touche(n, plat::VK_ESCAPE));
    // Character 27 comes with the same press. If it acted as well, one press would leave both
    // states.
    EXPECT_FALSE(caractere(n, 27));
    EXPECT_EQ(journal(), (std::vector<std::string>{"basculeHistorique"}));
    EXPECT_EQ(f.modeTrace, 1);
    // The next press leaves the trace mode.
    EXPECT_TRUE(touche(n, plat::VK_ESCAPE));
    EXPECT_FALSE(caractere(n, 27));
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"basculeHistorique", "arreteModesTrace", "metAJourEtatMenus"}));
}

TEST_F(Evenements, ShiftTIsTheTimeCommandAndObeysItsPermission) {
    const std::int32_t n = ouvreFigure({});
    TfigureVarenda& f = figure(n);
    // The time command starts a timer, which needs a period.
    f.periodeTemps = 100;
    // A letter has the same code in either case, so the capital alone does not tell Shift+T from
    // T; the Shift key has to be held too.
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    f.commandesDisponibles.retire(99);
    // Without permission 99 the key is refused before anything changes: the time stays off.
    EXPECT_FALSE(caractere(n, 'T'));
    EXPECT_EQ(f.tempsActif, 0);
    f.commandesDisponibles.ajoute(99);
    EXPECT_TRUE(caractere(n, 'T'));
    EXPECT_EQ(f.tempsActif, 1);
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_EQ(journal(), (std::vector<std::string>{"metAJourEtatMenus"}));
    // The same key works as a switch: the second press stops the time and removes its timer.
    EXPECT_TRUE(caractere(n, 'T'));
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), minuterieTemps));
}

TEST_F(Evenements, KeysDoNothingWhileADragIsUnderWay) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0", "Objet libre actif au clavier: x"});
    // The figure is the one where Up moved x in the coalescing test. Only the drag flag differs,
    // so it alone explains why x stays at 0.
    figure(n).saisieBoutonGauche = 1;
    EXPECT_FALSE(touche(n, plat::VK_UP));
    EXPECT_EQ(valeur(n, "x"), 0);
    figure(n).saisieBoutonGauche = 0;
}

TEST_F(Evenements, TimerTicksTheTimeObjectOrItsRepetitions) {
    const std::int32_t n = ouvreFigure({});
    TfigureVarenda& f = figure(n);
    FenetreNotee hote;
    // The time object receives the seconds of the day, which are never negative, so -1 marks a
    // value that no tick has written.
    fixeReelObjet(f, objetTemps, 1, -1);
    // Timer 300 belongs neither to the time nor to a repetition: the message is answered, but the
    // marker stays.
    EXPECT_TRUE(message(n, messageMinuterie, 300));
    EXPECT_EQ(reelObjet1(f, objetTemps), -1);

    f.fenetreHote = hote.h();
    const double avant = base::secondesDuJour();
    EXPECT_TRUE(message(n, messageMinuterie, 12));
    const double temps = reelObjet1(f, objetTemps);
    // The tick reads the clock itself, so its value is held between a reading taken before and one
    // taken after, with a millisecond of tolerance.
    EXPECT_GE(temps, avant - 1e-3);
    EXPECT_LE(temps, base::secondesDuJour() + 1e-3);
    EXPECT_EQ(f.dernierLibreBouge, objetTemps);
    // The host window is told once per tick, by a WM_KEYUP with the parameter 1037.
    EXPECT_EQ(hote.compte(plat::WM_KEYUP, 1037), 1u);
    // The host window is local to this test, so the figure must not keep its handle for the
    // teardown.
    f.fenetreHote = 0;

    // A tick while the figure's own tool window is open is ignored.
    TtableDesVariablesPartagees* t = tablePartagee();
    // The shared table outlives the figure. It is copied whole and put back before the last check,
    // so that no other test finds a tool window open.
    const TtableDesVariablesPartagees garde = *t;
    t->fenetreAnnexe = hote.h();
    t->typeFenetreAnnexe = 1;
    t->fenetreProprietaireAnnexe = fenetre.handle();
    fixeReelObjet(f, objetTemps, 1, -1);
    EXPECT_TRUE(message(n, messageMinuterie, minuterieTemps));
    *t = garde;
    EXPECT_EQ(reelObjet1(f, objetTemps), -1);
}

TEST_F(Evenements, TwoRepetitionsOfOnePeriodBothAdvanceOnEachTick) {
    // With the clock moved by hand, both periods fall due at the same moment, whatever the speed
    // of the machine.
    plat::useManualClock(true);
    const std::int32_t n = ouvreFigure({"A point libre", "B point libre", "D (touche d) dessin en bloc de A",
                                        "E (touche e) dessin en bloc de B",
                                        "R (touche r) r\xE9p\xE9ter 5 fois: D (d\xE9lai 100 ms)",
                                        "S (touche s) r\xE9p\xE9ter 5 fois: E (d\xE9lai 100 ms)"});
    TfigureVarenda& f = figure(n);
    // Each repetition uses its own object number as its timer number, so two repetitions of the
    // same period keep separate timers.
    const int r = numero(n, "R"), s = numero(n, "S");
    EXPECT_TRUE(caractere(n, 'r'));
    EXPECT_TRUE(caractere(n, 's'));
    ASSERT_TRUE(plat::timerExists(fenetre.handle(), r));
    ASSERT_TRUE(plat::timerExists(fenetre.handle(), s));
    // One tick of both: the figure window hands each to the dispatcher in turn.
    plat::advanceClock(100);
    const auto premier = plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true);
    ASSERT_TRUE(premier);
    // Handling the first tick must leave the other repetition's message in the queue; if it were
    // dropped with the first, S would never advance.
    message(n, messageMinuterie, static_cast<std::int32_t>(premier->wParam));
    const auto second = plat::peekMessage(fenetre.handle(), plat::WM_TIMER, plat::WM_TIMER, true);
    ASSERT_TRUE(second);
    EXPECT_NE(second->wParam, premier->wParam);
    message(n, messageMinuterie, static_cast<std::int32_t>(second->wParam));
    // Each repetition asks for five passes, so after one tick both are still running.
    EXPECT_TRUE(f.repetitionEnCours);
    // Escape stops every repetition.
    EXPECT_TRUE(touche(n, plat::VK_ESCAPE));
    EXPECT_FALSE(f.repetitionEnCours);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), r));
    // The manual clock belongs to the platform layer, not to the figure, and would otherwise stay
    // on for the tests that follow.
    plat::useManualClock(false);
}

TEST_F(Evenements, MenuCommands) {
    // The recorded message boxes are counted below, so earlier ones have to go first.
    boites.demandes.clear();
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0", "Objet libre actif au clavier: x"});
    TfigureVarenda& f = figure(n);
    const double zoom = f.zoom;
    EXPECT_TRUE(commande(n, 86));
    EXPECT_DOUBLE_EQ(f.zoom, zoom * 1.05);

    // In trace mode command 179 is refused and the zoom stays as it was. Outside it, 179 undoes
    // the enlargement by 1.05 made by command 86.
    f.modeTrace = 1;
    EXPECT_FALSE(commande(n, 179));
    EXPECT_DOUBLE_EQ(f.zoom, zoom * 1.05);
    f.modeTrace = 0;
    EXPECT_TRUE(commande(n, 179));
    EXPECT_DOUBLE_EQ(f.zoom, zoom);

    journal().clear();
    // With nothing selected for tracing, the command counts as handled: it explains itself in a
    // message box and refreshes the menus, but the mode stays off.
    EXPECT_TRUE(commande(n, 82));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find("Aucun objet"), std::string::npos);
    EXPECT_EQ(boites.demandes[0].caption, "Mode TRACE impossible !");
    // Only the low byte of the style is compared, so flags in the higher bits do not matter.
    EXPECT_EQ(boites.demandes[0].style & 0xFFu, 48u);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"metAJourEtatMenus"}));

    journal().clear();
    f.selectionTrace.ajoute(numero(n, "x"));
    EXPECT_TRUE(commande(n, 82));
    EXPECT_EQ(f.modeTrace, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"demarreModeTrace", "metAJourEtatMenus"}));

    // Thick lines: for the figure, and for the next figure the main program opens.
    EXPECT_TRUE(commande(n, 117));
    EXPECT_EQ(f.traitsEpais, 1);
    EXPECT_TRUE(tablePartagee()->traitsEpaisProchaineFigure);
    EXPECT_TRUE(commande(n, 117));
    EXPECT_FALSE(tablePartagee()->traitsEpaisProchaineFigure);

    // Importing shared values, on and off.
    EXPECT_TRUE(commande(n, 112));
    EXPECT_EQ(f.importationActive, 1);
    EXPECT_NE(f.listeVariablesPartagees, nullptr);
    EXPECT_TRUE(commande(n, 112));
    // The list of shared values exists only while importing is on: the first call creates it and
    // the second takes it away.
    EXPECT_EQ(f.listeVariablesPartagees, nullptr);

    journal().clear();
    // These commands do not act directly. Each opens the command dialog under its own number.
    EXPECT_TRUE(commande(n, 5));
    EXPECT_TRUE(commande(n, 1007));
    EXPECT_EQ(journal(), (std::vector<std::string>{"dialogue " + std::to_string(n) + " 5",
                                                   "dialogue " + std::to_string(n) + " 1007"}));
}

TEST_F(Evenements, SelectionCommandsApplyToTheChosenObjects) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "y r\xE9""el libre", "Objet libre actif au clavier: x"});
    TfigureVarenda& f = figure(n);
    const int x = numero(n, "x"), y = numero(n, "y");

    // A selection command works in two stages: its number waits here while the user picks objects,
    // then the call applies it to them. x holds the keyboard at first, so barring it from piloting
    // with 107 must also take the keyboard away.
    f.commandeSelectionEnAttente = 107;
    f.selection = TensembleObjets::de({static_cast<unsigned>(x)});
    appliqueCommandeASelection(f);
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_TRUE(interditDePilotage(f.objets[x]));
    // Applying the command uses up the choice: the selection is emptied and the pending number
    // goes back to 0, while the number stays known as the current command.
    EXPECT_TRUE(f.selection.estVide());
    EXPECT_EQ(f.commandeCourante, 107);
    EXPECT_EQ(f.commandeSelectionEnAttente, 0);

    f.commandeSelectionEnAttente = 77;
    // Two objects are offered but only one can be piloted. x wins although y is written first, and
    // although 107 has just barred it.
    f.selection = TensembleObjets::de({static_cast<unsigned>(y), static_cast<unsigned>(x)});
    appliqueCommandeASelection(f);
    EXPECT_EQ(f.objetPilote, x);

    f.commandeSelectionEnAttente = 77;
    appliqueCommandeASelection(f);  // an empty choice: no piloted object
    EXPECT_EQ(f.objetPilote, 0);
}

}  // namespace
}  // namespace vr::test
