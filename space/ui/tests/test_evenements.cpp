// The space figure's dispatcher: key codes, modifiers, Enter and Escape, the step caption, view
// turns, timers, menu commands and the selection commands, driven as a window drives them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/fenetres.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"
#include "space/solids/vues.h"
#include "space/text/tests/figurelue.h"
#include "space/text/actions.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/sauvegarde.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/pilotage.h"
#include "testing/fenetrenotee.h"
#include "testing/fichiersessai.h"

namespace kr::essai {
namespace {

// The function-key codes follow one another, so the offset is the key's number less one: +1 gives
// F2 and +6 gives F7.
constexpr std::uint16_t evenementsF2 = plat::VK_F1 + 1;
constexpr std::uint16_t evenementsF7 = plat::VK_F1 + 6;

// Built at the first call and shared by the tests that follow. The fakes installed in SetUp
// capture nothing, so they reach the journal through this function and not through the fixture;
// SetUp empties it so that a test sees only its own entries.
std::vector<std::string>& evenementsJournal() {
    static std::vector<std::string> j;
    return j;
}

// A window that notes the messages sent or posted to it once they are pumped.
using EvenementsFenetreNotee = vktest::FenetreNotee;

// A figure read from its lines, open under number 7 and drawing in a window of its own; the
// handlers of later windows replaced by fakes that write into one journal.
class EvenementsEspace : public TexteLuEspace {
protected:
    // Figure numbers start at 1 and the table of open figures at 0, so number 7 sits in slot 6.
    // The same 7 shows up in journal entries such as "dialogue 7 91".
    static constexpr std::int32_t numero = 7;
    EvenementsFenetreNotee fenetre;
    // Copied while the fixture object is being built, before SetUp puts the fakes in place.
    // TearDown writes both copies back, so changes made to the hooks during a test end with it.
    CrochetsEvenements crochetsSauves_ = crochetsEvenements();
    CrochetsInterface interfaceSauvee_ = crochetsInterface();

    // The hooks are replaced only after the two install calls, so the fakes have the last word
    // over whatever those calls set. The figure is entered in the table last, once its number and
    // window are filled in.
    void SetUp() override {
        TexteLuEspace::SetUp();
        // What the drawing makes is freed with the figure, as once the library has loaded.
        enregistreBlocDessin();
        enregistrePreDessins();
        enregistreTraces();
        enregistreVues();
        // Held keys are not part of the fixture. A modifier left down by an earlier test would
        // change the meaning of the keys sent here, so they are released both before and after
        // each test.
        plat::releaseAllKeys();
        installeEvenements();
        installePilotage();
        evenementsJournal().clear();
        CrochetsEvenements& c = crochetsEvenements();
        // Notes the figure number and then the command, so a test can check that both reached the
        // dialog: "dialogue 7 91" is command 91 for figure 7.
        c.ouvreDialogueCommande = [](std::int32_t n, std::uint16_t commande) {
            evenementsJournal().push_back("dialogue " + std::to_string(n) + " " + std::to_string(commande));
        };
        // Keeps the command, the width and the eligibility code; the figure number and the window
        // are left out of the entry.
        c.afficheRappelsUtiles = [](std::int32_t, plat::Hwnd, std::uint16_t commande, std::int32_t largeur,
                                    std::uint16_t code) {
            evenementsJournal().push_back("rappels " + std::to_string(commande) + " " + std::to_string(largeur) + " " +
                                          std::to_string(code));
        };
        // Adding 1000 ties the code to its command: 77 gives 1077. An entry "rappels 77 0 1077"
        // therefore shows that the chooser got the code looked up for that same command.
        c.codeEligibiliteDeCommande = [](std::uint16_t commande) { return std::uint16_t(commande + 1000); };
        c.afficheEditeurFigure = [](std::int32_t n) { evenementsJournal().push_back("editeur " + std::to_string(n)); };
        // Flips the flag as well as noting the call. If it only noted it, the review would still
        // be on at the next Escape and the test of leaving the trace mode afterwards could not
        // work.
        c.basculeHistorique = [](TfigureKorimble& g) {
            evenementsJournal().push_back("basculeHistorique");
            g.revueEtapes = !g.revueEtapes;
        };
        c.etapeSuivanteHistorique = [](TfigureKorimble&) { evenementsJournal().push_back("etapeSuivante"); };
        c.etapePrecedenteHistorique = [](TfigureKorimble&) { evenementsJournal().push_back("etapePrecedente"); };
        c.metAJourEtatMenus = [](TfigureKorimble&) { evenementsJournal().push_back("menus"); };
        c.mouvementSouris = [](TfigureKorimble&, const TmessageFigure&) { evenementsJournal().push_back("souris"); };
        c.relachementSourisGauche = [](TfigureKorimble&, const TmessageFigure&) {
            evenementsJournal().push_back("relachementGauche");
        };
        // Number, window and table slot go together: messages sent by number find the figure
        // through the slot, and its timers and posted commands go to the window. The slot holds a
        // plain pointer to a fixture member, so TearDown has to clear it.
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.h();
        tableFiguresOuvertes[numero - 1] = &f;
    }
    // The table slot is cleared first, so the number no longer leads to the figure. The clock
    // timer and waiting messages are then dropped while the window still exists, since it is a
    // member destroyed after TearDown. The base fixture closes last, the reverse of SetUp.
    void TearDown() override {
        tableFiguresOuvertes[numero - 1] = nullptr;
        plat::killTimer(fenetre.h(), minuterieTemps);
        plat::removeMessages(fenetre.h(), 0, 0);
        crochetsEvenements() = crochetsSauves_;
        crochetsInterface() = interfaceSauvee_;
        plat::releaseAllKeys();
        installeEvenements();
        TexteLuEspace::TearDown();
    }

    // Calls the dispatcher directly through the figure's number, without going through the
    // window's queue, so the message has been handled on return. Only what the dispatcher itself
    // posts waits for pompe(). The result is the dispatcher's own answer.
    static bool message(std::int32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure r{m, w, l, 0};
        return traiteMessageKRParNumero(numero, &r);
    }
    // Sends the key-down alone. A real window would follow it with a character message, so a test
    // that needs both must also call caractere().
    static void touche(std::int32_t vk) { message(messageFigureToucheBas, vk); }
    static void toucheRelachee(std::int32_t vk) { message(messageFigureToucheHaut, vk); }
    static void caractere(std::int32_t c) { message(messageFigureCaractere, c); }
    static void commande(std::int32_t c) { message(messageFigureCommande, c); }
    // Sends a tick with the given identifier whether or not such a timer is running, which lets
    // tests try identifiers that belong to no timer.
    static void minuterie(std::int32_t t) { message(messageFigureMinuterie, t); }
    // The messages posted to the window so far, handed to it.
    void pompe() { plat::pumpMessages(); }

    // Looks the number up by name at each call, so tests do not depend on how many objects the
    // figure holds before the sentences are read.
    int numeroDe(std::string_view nom) { return numeroObjetDesigne(f, cp(nom)); }
    double valeur(std::string_view nom, int k = 1) { return reelObjet(f, numeroDe(nom), k); }
    std::vector<std::string>& journal() { return evenementsJournal(); }
    using Journal = std::vector<std::string>;
};

TEST(EvenementsCodes, KeysAndCharactersGiveTheirKeyCodes) {
    // The first flag is Ctrl and the second Shift; the third stays false throughout this table.
    const TtouchesTenues aucune{}, maj{false, true, false}, ctrl{true, false, false}, majCtrl{true, true, false};
    // A code of 0 means that the key has none. Ctrl alone leaves an arrow as it is, while Shift
    // and Shift+Ctrl give it other codes: Up is 2, 2, 211 and 230. F1 to F12 run from 215 to 226
    // when plain and from 234 to 245 with Ctrl or Shift. Ctrl with the main minus key gives 0, but
    // Ctrl+6 and the numeric pad's minus share 247.
    const struct {
        std::uint16_t vk;
        TtouchesTenues tenues;
        std::uint8_t code;
    } touches[] = {
        {plat::VK_PRIOR, aucune, 6},      {plat::VK_PRIOR, maj, 228},      {plat::VK_NEXT, aucune, 7},
        {plat::VK_NEXT, majCtrl, 229},    {plat::VK_UP, aucune, 2},        {plat::VK_UP, maj, 211},
        {plat::VK_UP, majCtrl, 230},      {plat::VK_UP, ctrl, 2},          {plat::VK_DOWN, majCtrl, 231},
        {plat::VK_RIGHT, maj, 214},       {plat::VK_RIGHT, majCtrl, 233},  {plat::VK_LEFT, aucune, 5},
        {plat::VK_LEFT, majCtrl, 232},    {'6', ctrl, 247},                {'6', aucune, 0},
        {plat::VK_SUBTRACT, ctrl, 247},   {plat::VK_ADD, ctrl, 246},       {plat::VK_OEM_PLUS, ctrl, 246},
        {plat::VK_OEM_PLUS, aucune, 0},   {plat::VK_OEM_MINUS, ctrl, 0},   {plat::VK_F1, aucune, 215},
        {plat::VK_F12, aucune, 226},      {plat::VK_F1, ctrl, 234},        {plat::VK_F12, maj, 245},
        {plat::VK_ESCAPE, majCtrl, 27},   {'A', aucune, 0},                {plat::VK_F12 + 1, aucune, 0},
    };
    // The key and its modifiers are added to the failure text, because all rows share one check.
    for (const auto& t : touches)
        EXPECT_EQ(codeToucheVirtuelleEspace(t.vk, t.tenues), t.code)
            << t.vk << " ctrl " << t.tenues.ctrl << " shift " << t.tenues.shift;
    // Letters fold to upper case ('a' gives 65), control characters move up by 128 (13 gives 141),
    // values past 255 become 255 and the rest stay as they are.
    const struct {
        std::uint16_t caractere;
        std::uint8_t code;
    } caracteres[] = {{'a', 65}, {'z', 90}, {'N', 78},  {1, 129},   {26, 154},
                      {13, 141}, {'+', 43}, {300, 255}, {0xE9, 0xE9}};
    for (const auto& c : caracteres) EXPECT_EQ(codeCaractereEspace(c.caractere), c.code) << c.caractere;
}

// Three ways of reaching no figure answer false: number 8, whose slot is empty, number 0, which
// lies below the first slot, and a null message for a figure that is open.
TEST_F(EvenementsEspace, NumberOfNoOpenFigureAnswersFalseAndOtherMessagesOnlyKeptCopy) {
    TmessageFigure m{messageFigureToucheBas, plat::VK_UP, 0, 0};
    EXPECT_FALSE(traiteMessageKRParNumero(numero + 1, &m));
    EXPECT_FALSE(traiteMessageKRParNumero(0, &m));
    EXPECT_FALSE(traiteMessageKRParNumero(numero, nullptr));
    // The dispatcher has no action for 999, yet the answer is true because the figure was found.
    // The copy in dernierMessage is the only trace left, and no hook has run.
    EXPECT_TRUE(message(999, 12, 34));
    EXPECT_EQ(f.dernierMessage.message, 999);
    EXPECT_EQ(f.dernierMessage.lParam, 34);
    EXPECT_TRUE(journal().empty());
}

TEST_F(EvenementsEspace, LowerAndUpperLettersReachTheCommandsOfTheirKeyAndShiftNTogglesNames) {
    // Reading must answer 0 before the test goes on; ASSERT is used because the later checks look
    // up objects made by these sentences. The variable q starts at 0 and each run of w adds 1, so
    // its value counts the runs.
    ASSERT_EQ(lit({"q réel libre", "Objet libre q, paramètre: 0",
                   "w (touche N) valeur(s) de q+1 affectée(s) à q"}),
              0);
    caractere('n');
    EXPECT_EQ(valeur("q"), 1);
    caractere('N');
    EXPECT_EQ(valeur("q"), 2);
    // With Shift held, N is the point names' key.
    const std::uint8_t noms = f.nomsPointsAffiches;
    // The character is the same 'N' as before; only the held Shift, sampled when the message
    // arrives, tells the two uses apart. That q stays at 2 shows that the bound command does not
    // run as well.
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    caractere('N');
    EXPECT_EQ(valeur("q"), 2);
    EXPECT_NE(f.nomsPointsAffiches, noms);
    EXPECT_EQ(journal(), Journal{"menus"});
}

TEST_F(EvenementsEspace, CharactersPast255RunNoCommandBoundToNoKey) {
    ASSERT_EQ(lit({"q réel libre", "Objet libre q, paramètre: 0",
                   "w (touche aucune) valeur(s) de q+1 affectée(s) à q"}),
              0);
    // A command bound to no key carries 255 in the low byte of its style word. This is also the
    // code given to characters past 255, so the test first makes sure that the two values really
    // meet.
    ASSERT_EQ(objetNumero(f, numeroDe("w")).style.motStyle & 0xFF, 255);
    // 0x20AC is 8364 and becomes 255, and 0xFF is 255 already. Matching on the code alone would
    // run w twice and leave q at 2.
    caractere(0x20AC);
    caractere(0xFF);
    EXPECT_EQ(valeur("q"), 0);
}

TEST_F(EvenementsEspace, EnterCharacterRunsOnceAndACarriageReturnAloneIsCtrlM) {
    // Enter and its character: only the key-down acts (trace-on-demand marks are its work).
    touche(plat::VK_RETURN);
    // Enter's character and Ctrl+M are both 13 and give the same code. What separates them is the
    // Enter key-down just before; if it were not remembered, every Enter would also post the
    // command.
    caractere(13);
    pompe();
    EXPECT_EQ(fenetre.compte(plat::WM_COMMAND, commandeModifieObjet), 0u);

    // A carriage return with no Enter before it: Ctrl+M posts command 91 to the window.
    caractere(13);
    // The kept message now holds the command and no longer the character that caused it.
    EXPECT_EQ(f.dernierMessage.message, messageFigureCommande);
    EXPECT_EQ(f.dernierMessage.wParam, commandeModifieObjet);
    pompe();
    EXPECT_EQ(fenetre.compte(plat::WM_COMMAND, commandeModifieObjet), 1u);

    // Refused when 91 is not allowed or while a trace mode runs.
    f.commandesPermises.retire(commandeModifieObjet);
    // Each refusal is tried alone: the permission is given back before the trace mode is set, so
    // neither reason can hide the other.
    caractere(13);
    f.commandesPermises.ajoute(commandeModifieObjet);
    f.modeTrace = 1;
    caractere(13);
    f.modeTrace = 0;
    pompe();
    // The count covers the whole test, so a total still at 1 means that neither of the two refused
    // characters posted anything.
    EXPECT_EQ(fenetre.compte(plat::WM_COMMAND, commandeModifieObjet), 1u);
}

// One Escape leaves one state, the review before the trace mode. The character 27 is sent after
// each key-down to show that it does not count as a second Escape: if it did, the trace mode would
// already be off at the first check.
TEST_F(EvenementsEspace, EscapeInStepReviewWithTraceModeLeavesTheReviewOnly) {
    f.revueEtapes = 1;
    f.modeTrace = 1;
    touche(plat::VK_ESCAPE);
    caractere(27);
    EXPECT_EQ(journal(), Journal{"basculeHistorique"});
    EXPECT_EQ(f.revueEtapes, 0);
    EXPECT_EQ(f.modeTrace, 1);
    // The next Escape leaves the trace mode, its character doing nothing more.
    touche(plat::VK_ESCAPE);
    caractere(27);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(journal(), (Journal{"basculeHistorique", "menus"}));
}

TEST_F(EvenementsEspace, EscapeStopsTheClockBeforeLeavingAnIsolatedPlane) {
    commande(commandeTempsActif);
    // Without a running timer the first Escape would have no clock to stop and the order could not
    // be seen, hence ASSERT.
    ASSERT_TRUE(plat::timerExists(fenetre.h(), minuterieTemps));
    f.planIsoleActif = 1;
    touche(plat::VK_ESCAPE);
    EXPECT_FALSE(plat::timerExists(fenetre.h(), minuterieTemps));
    EXPECT_EQ(f.horlogeEnMarche, 0);
    // The plane is still isolated after the first Escape, which was used up by the clock; it takes
    // the second one to leave it.
    EXPECT_EQ(f.planIsoleActif, 1);
    touche(plat::VK_ESCAPE);
    EXPECT_EQ(f.planIsoleActif, 0);
}

TEST_F(EvenementsEspace, KeyDownsCoalesceOnlyTheirOwnKeyAndCharactersTheirOwnCharacter) {
    const plat::Hwnd h = fenetre.h();
    // The messages are interleaved on purpose: the clean-up must pass over Enter and still find
    // the second F2 behind it, and likewise pass over 13 to reach the second 'a'.
    plat::post(h, plat::WM_KEYDOWN, evenementsF2, 0);
    plat::post(h, plat::WM_KEYDOWN, plat::VK_RETURN, 0);
    plat::post(h, plat::WM_KEYDOWN, evenementsF2, 0);
    plat::post(h, plat::WM_CHAR, 'a', 0);
    plat::post(h, plat::WM_CHAR, 13, 0);
    plat::post(h, plat::WM_CHAR, 'a', 0);
    // Handed over directly, so the posted messages are all still waiting. Handling F2 drops both
    // waiting F2 key-downs, and handling 'a' drops both waiting 'a' characters.
    touche(evenementsF2);
    caractere('a');
    // The last argument takes the message out of the queue, so the peek that follows would show
    // any other key-down left behind.
    const auto reste = plat::peekMessage(h, plat::WM_KEYDOWN, plat::WM_KEYDOWN, true);
    ASSERT_TRUE(reste);
    EXPECT_EQ(reste->wParam, plat::VK_RETURN);
    EXPECT_FALSE(plat::peekMessage(h, plat::WM_KEYDOWN, plat::WM_KEYDOWN, false));
    const auto car = plat::peekMessage(h, plat::WM_CHAR, plat::WM_CHAR, true);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->wParam, 13u);
    EXPECT_FALSE(plat::peekMessage(h, plat::WM_CHAR, plat::WM_CHAR, false));
}

TEST_F(EvenementsEspace, TwoModifiersWithEOpenTheEditorOnTheKeyDownOnly) {
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    plat::setAsyncKeyState(plat::VK_MENU, true);
    // E is also marked as held, so the two mouse messages below arrive with the full combination
    // still down. They must go to their own handlers without opening the editor a second time.
    plat::setAsyncKeyState('E', true);
    touche('E');
    message(messageFigureSouris, 0);
    message(messageFigureGaucheHaut, 0);
    EXPECT_EQ(journal(), (Journal{"editeur 7", "souris", "relachementGauche"}));
    EXPECT_TRUE(touchesTenues().ctrl);
    EXPECT_TRUE(touchesTenues().alt);
    EXPECT_FALSE(touchesTenues().shift);
    // One modifier: E is a key like another.
    plat::setAsyncKeyState(plat::VK_MENU, false);
    journal().clear();
    touche('E');
    EXPECT_TRUE(journal().empty());
}

TEST_F(EvenementsEspace, ModifierFlagsFollowTheirKeysUntilTheNextSample) {
    // The simulated keyboard does not have Shift down here: the flag comes from the key-down
    // message itself.
    touche(plat::VK_SHIFT);
    EXPECT_TRUE(touchesTenues().shift);
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    // Any message samples the held keys, even one the dispatcher does nothing with, and so Ctrl is
    // picked up.
    message(999, 0);
    EXPECT_TRUE(touchesTenues().ctrl);
    // The simulated keyboard still reports Ctrl as held, yet the flag falls: a modifier's own
    // key-up outweighs the sample taken with it.
    toucheRelachee(plat::VK_CONTROL);
    EXPECT_FALSE(touchesTenues().ctrl);
}

TEST_F(EvenementsEspace, ShiftTIsTheClockCommandRefusedUnlessAllowed) {
    f.delaiHorloge = 250;
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    f.commandesPermises.retire(commandeTempsActif);
    caractere('T');
    EXPECT_EQ(f.horlogeEnMarche, 0);
    EXPECT_FALSE(plat::timerExists(fenetre.h(), minuterieTemps));
    // An empty journal shows that the refusal comes before the menus are refreshed, not only
    // before the timer is started.
    EXPECT_TRUE(journal().empty());
    f.commandesPermises.ajoute(commandeTempsActif);
    caractere('T');
    EXPECT_EQ(f.horlogeEnMarche, 1);
    EXPECT_TRUE(plat::timerExists(fenetre.h(), minuterieTemps));
    EXPECT_EQ(journal(), Journal{"menus"});
    // The same key works as a switch: with the clock running, it stops it and removes the timer.
    caractere('T');
    EXPECT_EQ(f.horlogeEnMarche, 0);
    EXPECT_FALSE(plat::timerExists(fenetre.h(), minuterieTemps));
}

TEST_F(EvenementsEspace, SentencesStartAndStopTheClockOnTheWindow) {
    demarrageDiffere = false;
    f.delaiHorloge = 300;
    // No message is sent to the figure here. Reading the sentence is enough to start the timer on
    // the figure's window, and the opposite sentence removes it.
    ASSERT_EQ(lit({"Temps actif"}), 0);
    EXPECT_EQ(f.horlogeEnMarche, 1);
    EXPECT_TRUE(plat::timerExists(fenetre.h(), minuterieTemps));
    ASSERT_EQ(lit({"Temps inactif"}), 0);
    EXPECT_EQ(f.horlogeEnMarche, 0);
    EXPECT_FALSE(plat::timerExists(fenetre.h(), minuterieTemps));
    // A posted command reaches the window as the menu would send it.
    crochetsInterface().posteCommande(f, commandeHistorique);
    // The command is only queued by the hook, so the window notes it once the queue has been
    // pumped.
    pompe();
    EXPECT_EQ(fenetre.compte(plat::WM_COMMAND, commandeHistorique), 1u);
}

TEST_F(EvenementsEspace, RepeatNeverRunsTheRepeatCommand) {
    // Ctrl+B posts the last command; the command 81 runs it at once.
    f.derniereCommande = commandeNomsDesPoints;
    // Character 2 is Ctrl+B, B being the second letter. The window receives the last command as a
    // posted message and nothing is carried out yet.
    caractere(2);
    EXPECT_EQ(f.dernierMessage.wParam, commandeNomsDesPoints);
    pompe();
    EXPECT_EQ(fenetre.compte(plat::WM_COMMAND, commandeNomsDesPoints), 1u);
    const std::uint8_t noms = f.nomsPointsAffiches;
    // Here the effect is immediate: the flag changes with no pumping in between.
    commande(commandeRepeter);
    EXPECT_NE(f.nomsPointsAffiches, noms);

    // The repeat command as the last command: neither key nor command runs it again.
    f.derniereCommande = commandeRepeter;
    // Emptied so that the checks below can ask for no message at all instead of comparing counts.
    // Were the repeat command to repeat itself, command 81 would call itself without end and
    // Ctrl+B would post it.
    fenetre.recus.clear();
    caractere(2);
    commande(commandeRepeter);
    pompe();
    EXPECT_TRUE(fenetre.recus.empty());
    // Not allowed, or no last command: Ctrl+B posts nothing.
    f.derniereCommande = commandeNomsDesPoints;
    // Permission is withdrawn while a valid last command is set, then given back before the last
    // command is cleared, so each condition is seen to be enough by itself.
    f.commandesPermises.retire(commandeRepeter);
    caractere(2);
    f.commandesPermises.ajoute(commandeRepeter);
    f.derniereCommande = 0;
    caractere(2);
    pompe();
    EXPECT_TRUE(fenetre.recus.empty());
}

// A free integer piloted from the keyboard, its step 1.
class EvenementsEspacePas : public EvenementsEspace {
protected:
    // These are fatal checks inside SetUp, so the test body is not run unless m is piloted with a
    // step of 1. The step values expected by the tests below all start from that 1.
    void SetUp() override {
        EvenementsEspace::SetUp();
        ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 4", "Objet libre actif au clavier: m"}),
                  0);
        ASSERT_EQ(f.objetPilote, numeroDe("m"));
        ASSERT_EQ(pasDePilotage(f), 1);
    }
    std::string legende() const { return std::string(f.texteMessagePas.vue()); }
};

TEST_F(EvenementsEspacePas, PlusFirstShowsTheStepThenDoublesIt) {
    // Without Ctrl this key has no code of its own; the '+' character is what acts. As no caption
    // is on display yet, it only shows the current step and leaves it at 1.
    touche(plat::VK_OEM_PLUS);
    caractere('+');
    EXPECT_EQ(f.messagePasAffiche, 1);
    EXPECT_EQ(f.messagePasRotation, 0);
    EXPECT_EQ(legende(), "1");
    EXPECT_EQ(pasDePilotage(f), 1);
    // A key-up between keeps the caption; the second '+' doubles the step.
    toucheRelachee(plat::VK_OEM_PLUS);
    // Every '+' character is preceded by its key-down. If that key-down removed the caption, each
    // '+' would count as the first one and the step could never go from 1 to 2.
    touche(plat::VK_OEM_PLUS);
    caractere('+');
    EXPECT_EQ(pasDePilotage(f), 2);
    EXPECT_EQ(legende(), "2");
    // The usual '-' key keeps it too; its character halves the step.
    touche(plat::VK_OEM_MINUS);
    EXPECT_EQ(f.messagePasAffiche, 1);
    caractere('-');
    EXPECT_EQ(pasDePilotage(f), 1);
    // Any other message repaints without it.
    touche('A');
    EXPECT_EQ(f.messagePasAffiche, 0);
    EXPECT_EQ(pasDePilotage(f), 1);
}

TEST_F(EvenementsEspacePas, MinusOnAStepOfOneIsRefused) {
    // The first '-' only brings up the caption with 1. The second asks for half of it, which an
    // integer's step cannot take, so the step and the caption both stay at 1.
    caractere('-');
    caractere('-');
    EXPECT_EQ(pasDePilotage(f), 1);
    EXPECT_EQ(legende(), "1");
}

TEST_F(EvenementsEspacePas, StepKeysInStepReviewMoveThroughTheSteps) {
    // During the review the plus and minus keys change meaning, both as characters and as Ctrl
    // with the numeric pad. The four calls must give four moves, with neither a caption nor a
    // change of step.
    f.revueEtapes = 1;
    caractere('+');
    caractere('-');
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    touche(plat::VK_ADD);
    touche(plat::VK_SUBTRACT);
    EXPECT_EQ(journal(), (Journal{"etapeSuivante", "etapePrecedente", "etapeSuivante", "etapePrecedente"}));
    EXPECT_EQ(f.messagePasAffiche, 0);
    EXPECT_EQ(pasDePilotage(f), 1);
}

TEST_F(EvenementsEspace, CtrlPlusShowsAndChangesTheRotationStepWithNoPilotedObject) {
    ASSERT_EQ(f.objetPilote, 0);
    // Set by hand so that the values expected below do not depend on the figure's default step.
    f.pasRotationClavier = 7.5;
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    touche(plat::VK_OEM_PLUS);
    EXPECT_EQ(f.messagePasAffiche, 1);
    EXPECT_EQ(f.messagePasRotation, 1);
    // B0 is the degree sign in the single-byte text of the caption.
    EXPECT_EQ(std::string(f.texteMessagePas.vue()), "7.5\xB0");
    EXPECT_EQ(f.pasRotationClavier, 7.5);
    // Ctrl is still held, so 6 acts as Ctrl+minus, and since the caption is already showing, the
    // step changes at once. It goes from 7.5 to 5 and not to 3.75: the rotation step is not halved
    // as the piloting step is.
    touche('6');
    EXPECT_EQ(f.pasRotationClavier, 5);
    EXPECT_EQ(std::string(f.texteMessagePas.vue()), "5\xB0");
    // A piloting step needs a piloted object: plain '+' shows nothing.
    touche('A');
    plat::setAsyncKeyState(plat::VK_CONTROL, false);
    caractere('+');
    EXPECT_EQ(f.messagePasAffiche, 0);
}

TEST_F(EvenementsEspace, NoStepCaptionWithoutAWindowOfItsOwn) {
    // TearDown uses the fixture's own window and not this field, so it does not need to be set
    // back.
    f.fenetreFigure = 0;
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    touche(plat::VK_OEM_PLUS);
    EXPECT_EQ(f.messagePasAffiche, 0);
}

// The Shift turns are those of the mouse: Right and Down positive about x and y, Page Up
// positive about the depth axis.
TEST_F(EvenementsEspace, ShiftTurnsTurnAboutTheAxesTheMouseUses) {
    // The step is kept in degrees and tourneVue takes radians: 7.5 degrees would be about 0.131.
    const double s = f.pasRotationClavier * std::numbers::pi / 180;
    const struct {
        std::uint16_t vk;
        double ax, ay, az, angle;
    } tours[] = {{plat::VK_RIGHT, 1, 0, 0, s},  {plat::VK_LEFT, 1, 0, 0, -s},  {plat::VK_DOWN, 0, 1, 0, s},
                 {plat::VK_UP, 0, 1, 0, -s},    {plat::VK_PRIOR, 0, 0, 1, s},  {plat::VK_NEXT, 0, 0, 1, -s}};
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    // The turns pile up on the same figure. For each key a new figure starts from the angles
    // reached so far and is turned directly about the expected axis, so every key is judged by
    // itself without putting the view back.
    for (const auto& t : tours) {
        FigureNeuve attendue;
        (*attendue).angleVertical = f.angleVertical;
        (*attendue).angleHorizontal = f.angleHorizontal;
        (*attendue).angleFrontal = f.angleFrontal;
        tourneVue(*attendue, t.ax, t.ay, t.az, t.angle);
        touche(t.vk);
        EXPECT_NEAR(f.angleVertical, (*attendue).angleVertical, 1e-9) << t.vk;
        EXPECT_NEAR(f.angleHorizontal, (*attendue).angleHorizontal, 1e-9) << t.vk;
        EXPECT_NEAR(f.angleFrontal, (*attendue).angleFrontal, 1e-9) << t.vk;
    }
}

TEST_F(EvenementsEspace, ShiftTurnsObeyTheViewLocks) {
    // Reads the angles at each call because it captures by reference, whereas depart keeps the
    // three values as they were at the start.
    const auto angles = [&] { return std::array<double, 3>{f.angleVertical, f.angleHorizontal, f.angleFrontal}; };
    const auto depart = angles();
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    // The locks are set one at a time and released before the next, so each of them must stop the
    // keys without help from the others.
    f.vueModifiable = 0;
    touche(plat::VK_RIGHT);
    touche(plat::VK_PRIOR);
    f.vueModifiable = 1;
    f.cadrageInterdit = 1;
    touche(plat::VK_RIGHT);
    f.cadrageInterdit = 0;
    // The front plane kept in front stops the arrows, not the page keys.
    f.planDeFaceMaintenu = 1;
    touche(plat::VK_RIGHT);
    touche(plat::VK_DOWN);
    // One exact comparison covers the five refused keys, since none of them may touch the angles.
    EXPECT_EQ(angles(), depart);
    touche(plat::VK_PRIOR);
    EXPECT_NE(angles(), depart);
}

TEST_F(EvenementsEspace, ShiftCtrlArrowsShiftThePicture) {
    const double x = f.positionX, y = f.positionY;
    plat::setAsyncKeyState(plat::VK_SHIFT, true);
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    touche(plat::VK_RIGHT);
    touche(plat::VK_UP);
    // The position is kept as a fraction of the window, so a move of 5 is divided by its width or
    // height: in a window 500 wide, Right would add 0.01. Up makes y smaller.
    EXPECT_DOUBLE_EQ(f.positionX, x + 5.0 / f.largeurFenetre);
    EXPECT_DOUBLE_EQ(f.positionY, y - 5.0 / f.hauteurFenetre);
    // With Ctrl added to Shift, the arrows no longer turn the view, so the angle is still the
    // initial one.
    EXPECT_EQ(f.angleVertical, f.anglesInitiaux[0]);
}

TEST_F(EvenementsEspace, TimerOfANonRepetitionObjectTicksTheClock) {
    EvenementsFenetreNotee hote;
    const int temps = objetNumero(f, objetTemps).premierReel;
    // The clock writes seconds of the day, which are not negative, so -1 serves as a mark: while
    // it is still there, no clock tick has been carried out.
    reelNumero(f, temps) = -1;
    // Object 12 is a plane: its number's tick is a clock tick.
    const double avant = base::secondesDuJour();
    minuterie(12);
    // The time read before the tick and the time read in the next check enclose the value written,
    // with a millisecond of margin on either side.
    EXPECT_GE(reelNumero(f, temps), avant - 1e-3);
    EXPECT_LE(reelNumero(f, temps), base::secondesDuJour() + 1e-3);
    // A tick also records the time object as the last free one moved.
    EXPECT_EQ(f.dernierLibreBouge, objetTemps);
    // So is any identifier past the objects, up to the clock's own.
    reelNumero(f, temps) = -1;
    minuterie(270);
    EXPECT_NE(reelNumero(f, temps), -1);

    // The host-covering window's timer and above are not the figure's.
    reelNumero(f, temps) = -1;
    // Both identifiers are sent before the single check, so -1 must have come through the two of
    // them.
    minuterie(272);
    minuterie(100000);
    EXPECT_EQ(reelNumero(f, temps), -1);

    // A tick while this figure's tool window is open is dropped; another figure's tool window
    // does not stop it.
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // The table is shared beyond this test. The whole of it is copied and put back before the
    // local window goes away, so no handle to a destroyed window stays in it.
    const TtableDesVariablesPartagees garde = *t;
    t->fenetreAnnexe = hote.h();
    t->typeFenetreAnnexe = 1;
    t->fenetreProprietaireAnnexe = fenetre.h();
    minuterie(minuterieTemps);
    EXPECT_EQ(reelNumero(f, temps), -1);
    // Only the owner changes: the tool window stays open but belongs to another window, and the
    // same tick now goes through.
    t->fenetreProprietaireAnnexe = hote.h();
    minuterie(minuterieTemps);
    *t = garde;
    EXPECT_NE(reelNumero(f, temps), -1);
}

TEST_F(EvenementsEspace, ClockTickTellsTheHostAndDropsOnlyItsOwnWaitingTicks) {
    EvenementsFenetreNotee hote;
    f.fenetreHote = hote.h();
    f.fenetreDessinHote = fenetre.h();
    plat::post(fenetre.h(), plat::WM_TIMER, minuterieTemps, 0);
    // A waiting timer message with another identifier, which the clean-up after the clock tick has
    // to leave in the queue.
    plat::post(fenetre.h(), plat::WM_TIMER, 20, 0);
    minuterie(minuterieTemps);
    // Nothing was pumped before this count, so the host is told while the tick is being handled.
    // The second part of the key value gives time as the reason for the move.
    EXPECT_EQ(hote.compte(plat::WM_KEYUP, toucheMobileBouge + raisonMouvementTemps), 1u);
    const auto reste = plat::peekMessage(fenetre.h(), plat::WM_TIMER, plat::WM_TIMER, true);
    ASSERT_TRUE(reste);
    EXPECT_EQ(reste->wParam, 20u);
    EXPECT_FALSE(plat::peekMessage(fenetre.h(), plat::WM_TIMER, plat::WM_TIMER, false));
    // The host window is local to this test while the figure lives on into TearDown, so its
    // handles are removed first.
    f.fenetreHote = 0;
    f.fenetreDessinHote = 0;
}

TEST_F(EvenementsEspace, ClockTickStopsWhenTheHostClosedTheFigureOnItsNotice) {
    // A host that closes the figure on its notice.
    plat::FunctionWindow hote([](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) {
        // Only the table slot is emptied. The figure itself is a fixture member and still exists,
        // so the test can go on looking at it and at its window.
        if (m == plat::WM_KEYUP) tableFiguresOuvertes[numero - 1] = nullptr;
        return plat::LResult{0};
    });
    f.fenetreHote = hote.handle();
    f.fenetreDessinHote = fenetre.h();
    // A tick that runs to its end would remove this message, as the previous test shows. Finding
    // it still there is how the test sees that the handling stopped right after the notice.
    plat::post(fenetre.h(), plat::WM_TIMER, minuterieTemps, 0);
    minuterie(minuterieTemps);
    EXPECT_EQ(tableFiguresOuvertes[numero - 1], nullptr);
    // The figure is no longer touched: its window's waiting tick stays.
    EXPECT_TRUE(plat::peekMessage(fenetre.h(), plat::WM_TIMER, plat::WM_TIMER, false));
    f.fenetreHote = 0;
    f.fenetreDessinHote = 0;
}

TEST_F(EvenementsEspace, RunningRepetitionAdvancesOnItsTick) {
    plat::useManualClock(true);
    ASSERT_EQ(lit({"q réel libre", "Objet libre q, paramètre: 0",
                   "w (touche W) valeur(s) de q+1 affectée(s) à q",
                   "R (touche r) répéter 5 fois: w (délai 100 ms)"}),
              0);
    const int r = numeroDe("R");
    const int temps = objetNumero(f, objetTemps).premierReel;
    reelNumero(f, temps) = -1;
    caractere('r');
    // The repetition's timer carries the number of its object as identifier, which is how a tick
    // finds its way back to R.
    ASSERT_TRUE(plat::timerExists(fenetre.h(), static_cast<std::uint32_t>(r)));
    // Read after the start and not taken to be 0, so the check below measures the tick alone,
    // whatever the start itself did to q.
    const double q = valeur("q");
    minuterie(r);
    EXPECT_EQ(valeur("q"), q + 1);
    // A repetition's tick is not also a clock tick: the time still holds the mark.
    EXPECT_EQ(reelNumero(f, temps), -1);
    // Escape stops it; its number's tick is then the clock's.
    touche(plat::VK_ESCAPE);
    EXPECT_FALSE(plat::timerExists(fenetre.h(), static_cast<std::uint32_t>(r)));
    // The same identifier has two outcomes: now that R is stopped, it leaves q alone and sets the
    // time instead.
    minuterie(r);
    EXPECT_EQ(valeur("q"), q + 1);
    EXPECT_NE(reelNumero(f, temps), -1);
    plat::useManualClock(false);
}

TEST_F(EvenementsEspace, KeysDoNothingDuringADragOrWithAToolWindowOpenButCommandsRun) {
    ASSERT_EQ(lit({"q réel libre", "Objet libre q, paramètre: 0",
                   "w (touche W) valeur(s) de q+1 affectée(s) à q"}),
              0);
    // The pointer aims at the figure and not at a real drag state, so it serves only for a
    // comparison with null. It is cleared again right after the one character sent.
    TetatGlisser* glisser = reinterpret_cast<TetatGlisser*>(&f);  // any non-null state: a drag is under way
    f.etatGlisser = glisser;
    caractere('w');
    f.etatGlisser = nullptr;
    EXPECT_EQ(valeur("q"), 0);

    EvenementsFenetreNotee outil;
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    const TtableDesVariablesPartagees garde = *t;
    t->fenetreAnnexe = outil.h();
    t->typeFenetreAnnexe = 1;
    // The tool window does not belong to this figure, and the keys are blocked all the same. This
    // is stricter than for clock ticks, which only this figure's own tool window holds back.
    t->fenetreProprietaireAnnexe = outil.h();
    caractere('w');
    touche(evenementsF2);
    const std::uint8_t noms = f.nomsPointsAffiches;
    // Unlike a key, a menu command goes through while the tool window is open.
    commande(commandeNomsDesPoints);
    *t = garde;
    EXPECT_EQ(valeur("q"), 0);
    EXPECT_NE(f.nomsPointsAffiches, noms);
    // The same character works once the table is restored, going from 0 to 1, which shows that the
    // earlier silence came from the tool window and not from the command.
    caractere('w');
    EXPECT_EQ(valeur("q"), 1);
}

TEST_F(EvenementsEspace, MenuCommandsGoToTheirDialogOrChooser) {
    // Several rows sit on either side of a limit: 254 opens a dialog and 255 does nothing, as do
    // 1050 and 1051. In the chooser entries the 0 is the width and the last number is the fake
    // code, the command plus 1000.
    const struct {
        std::uint16_t commande;
        const char* attendu;  // null: nothing
    } cas[] = {
        {1, "dialogue 7 1"},       {76, "dialogue 7 76"},      {77, "rappels 77 0 1077"}, {89, "dialogue 7 89"},
        {91, "dialogue 7 91"},     {92, "rappels 92 0 1092"},  {106, "rappels 106 0 1106"}, {116, "rappels 116 0 1116"},
        {199, "dialogue 7 199"},   {207, nullptr},             {232, "dialogue 7 232"},  {233, nullptr},
        {254, "dialogue 7 254"},   {255, nullptr},             {301, "dialogue 7 301"},  {1001, "dialogue 7 1001"},
        {1050, "dialogue 7 1050"}, {1051, nullptr},            {0, nullptr},
    };
    for (const auto& c : cas) {
        journal().clear();
        commande(c.commande);
        const std::vector<std::string> attendu = c.attendu ? Journal{c.attendu} : Journal{};
        // Command 199 refreshes the menus after its dialog.
        std::vector<std::string> vu = journal();
        // The journal then holds the dialog and after it "menus"; the last entry is taken off so
        // that the row compares like the others.
        if (c.commande == 199) vu.pop_back();
        EXPECT_EQ(vu, attendu) << c.commande;
    }
    // A selection command does not act at once: it is kept as pending until objects have been
    // chosen, and appliqueCommandeASelection then carries it out.
    commande(commandeProteger);
    EXPECT_EQ(f.commandeSelectionEnAttente, commandeProteger);
}

TEST_F(EvenementsEspace, MenuTogglesRefreshTheMenus) {
    const struct {
        std::uint16_t commande;
        // A pointer to member lets a single loop read a different flag of the figure for each row.
        std::uint8_t TfigureKorimble::*drapeau;
        bool menus;
    } cas[] = {
        {commandeNomsDesPoints, &TfigureKorimble::nomsPointsAffiches, true},
        {commandeTempsActif, &TfigureKorimble::horlogeEnMarche, true},
        {commandeLimiterImage, &TfigureKorimble::cadreImageAffiche, true},
        {commandeFilDeFer, &TfigureKorimble::filDeFer, true},
        {commandePointillesCaches, &TfigureKorimble::pointillesCaches, true},
        {commandeProjectionOblique, &TfigureKorimble::projectionOblique, true},
        {commandePlanDeFaceMaintenu, &TfigureKorimble::planDeFaceMaintenu, true},
        {commandeTraitsEpais, &TfigureKorimble::traitsEpais, true},
        {commandeImporter, &TfigureKorimble::echangeActif, false},
    };
    for (const auto& c : cas) {
        journal().clear();
        const std::uint8_t avant = f.*c.drapeau;
        commande(c.commande);
        EXPECT_NE(f.*c.drapeau, avant) << c.commande;
        EXPECT_EQ(journal(), c.menus ? Journal{"menus"} : Journal{}) << c.commande;
        // The second run puts the flag back, which checks the switch in both directions and leaves
        // the figure as the next row expects it.
        commande(c.commande);
        EXPECT_EQ(f.*c.drapeau, avant) << c.commande;
    }
}

TEST_F(EvenementsEspace, TraceModeOnAnEmptyTraceSelectionIsRefusedWithAMessage) {
    commande(commandeModeTrace);
    // The refusal shows exactly one message box. The menus are refreshed even so, as the journal
    // check below shows.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(journal(), Journal{"menus"});
}

TEST_F(EvenementsEspace, StandardViewsByKeyObeyTheirCommands) {
    f.commandesPermises.retire(commandeVueDeDessus);
    // Nothing has turned the view yet, so these are the initial angles, and Ctrl+F1 must bring
    // them back at the end.
    const double v = f.angleVertical, h = f.angleHorizontal;
    touche(evenementsF7);
    // Compared exactly, since a refused key must not touch the angle at all.
    EXPECT_EQ(f.angleVertical, v);
    f.commandesPermises.ajoute(commandeVueDeDessus);
    touche(evenementsF7);
    EXPECT_NEAR(f.angleVertical, 0, 1e-12);
    EXPECT_NEAR(f.angleHorizontal, 0, 1e-12);
    EXPECT_EQ(f.figureModifiee, 1);
    // Ctrl+F1: the initial view again.
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    touche(plat::VK_F1);
    EXPECT_NEAR(f.angleVertical, v, 1e-12);
    EXPECT_NEAR(f.angleHorizontal, h, 1e-12);
}

// The selection commands once the chooser has filled the chosen set.
class EvenementsEspaceSelection : public EvenementsEspace {
protected:
    // Two like integers are read one after the other, so n is the last object of the figure and m
    // the one before it. The deletion test counts on this.
    void SetUp() override {
        EvenementsEspace::SetUp();
        ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 4", "n entier libre de [0,10]",
                       "Objet libre n, paramètre: 4"}),
                  0);
        m = numeroDe("m");
        n = numeroDe("n");
    }
    // Does the chooser's part: sets the pending command, fills the chosen set and applies it. It
    // then checks what every selection command must leave behind: the command recorded as the last
    // one, nothing pending, an empty set and a modified figure. The modified flag is cleared
    // beforehand so that the 1 can only come from this call.
    void applique(std::uint16_t c, std::initializer_list<unsigned> choisis) {
        f.commandeSelectionEnAttente = c;
        f.selectionCommande.vide();
        for (unsigned k : choisis) f.selectionCommande.ajoute(k);
        f.figureModifiee = 0;
        appliqueCommandeASelection(f);
        EXPECT_EQ(f.derniereCommande, c);
        EXPECT_EQ(f.commandeSelectionEnAttente, 0);
        EXPECT_TRUE(f.selectionCommande.estVide());
        EXPECT_EQ(f.figureModifiee, 1);
    }
    bool marqueDe(int k, std::uint16_t masque) { return marque(objetNumero(f, k), masque); }
    int m = 0, n = 0;
};

TEST_F(EvenementsEspaceSelection, PilotTraceAndFlagsFollowTheChosenObjects) {
    // Both objects are chosen but only one can be piloted. The set keeps no order of choice, so m
    // wins by its lower number although n is listed first.
    applique(commandePiloterAuClavier, {static_cast<unsigned>(n), static_cast<unsigned>(m)});
    EXPECT_EQ(f.objetPilote, m);
    applique(commandeSelectionTrace, {static_cast<unsigned>(n)});
    EXPECT_TRUE(f.selectionTrace.contient(n));
    // Loop and piloting marks only from the first user object; access from object 1.
    applique(commandeBouclerPilotage, {objetOrigine, static_cast<unsigned>(m)});
    EXPECT_TRUE(marqueDe(m, marqueAutreSolution));
    EXPECT_FALSE(marqueDe(objetOrigine, marqueAutreSolution));
    applique(commandeDeboucherPilotage, {static_cast<unsigned>(m)});
    EXPECT_FALSE(marqueDe(m, marqueAutreSolution));
    applique(commandeInterdireAcces, {objetOrigine, static_cast<unsigned>(n)});
    EXPECT_TRUE(marqueDe(objetOrigine, marqueAccesInterdit));
    EXPECT_TRUE(marqueDe(n, marqueAccesInterdit));
    applique(commandeAutoriserAcces, {objetOrigine});
    EXPECT_FALSE(marqueDe(objetOrigine, marqueAccesInterdit));
    // Forbidding the piloted object's piloting lets it go.
    applique(commandeInterdirePiloter, {static_cast<unsigned>(m)});
    EXPECT_TRUE(marqueDe(m, marqueSansPilotage));
    EXPECT_EQ(f.objetPilote, 0);
    // Given a limit by hand, so that the command has something to remove.
    objetNumero(f, n).boiteLimite = objetPlanOxy;
    applique(commandeNePasLimiter, {static_cast<unsigned>(n)});
    EXPECT_EQ(objetNumero(f, n).boiteLimite, 0);
    applique(commandeProteger, {static_cast<unsigned>(n)});
    EXPECT_TRUE(marqueDe(n, marqueProtege));
}

TEST_F(EvenementsEspaceSelection, EmptyChoiceClearsThePilotAndTheTraceSelection) {
    // A pilot and a trace selection are set first, so that the empty choices below have something
    // to clear.
    applique(commandePiloterAuClavier, {static_cast<unsigned>(n)});
    applique(commandeSelectionTrace, {static_cast<unsigned>(n)});
    applique(commandePiloterAuClavier, {});
    EXPECT_EQ(f.objetPilote, 0);
    applique(commandeSelectionTrace, {});
    EXPECT_TRUE(f.selectionTrace.estVide());
    applique(commandeSupprimer, {});
    // An empty choice deletes nothing. As n is the last object, its number equals the number of
    // objects.
    EXPECT_EQ(f.nombreObjets, n);
    applique(commandeSupprimer, {static_cast<unsigned>(n)});
    // With n gone, m is the last object and the count falls to its number.
    EXPECT_EQ(f.nombreObjets, m);
}

// Keyboard piloting through the exported dispatcher, and the host told of each move.
TEST_F(EvenementsEspace, UpPilotsALoopingIntegerAndTellsTheHost) {
    // The integer starts at 10, the top of its range, so a single step up has to wrap round to 0.
    ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 10", "Pilotage en boucle pour: m",
                   "Objet libre actif au clavier: m"}),
              0);
    EvenementsFenetreNotee hote;
    f.fenetreHote = hote.h();
    f.fenetreDessinHote = fenetre.h();
    // Plain numbers, as a caller outside the program would pass them: 256 is the key-down message
    // and 38 the Up key.
    TmessageFigure haut{256, 38, 0, 0};
    EXPECT_TRUE(traiteMessageKRParNumero(numero, &haut));
    EXPECT_EQ(valeur("m"), 0);
    // One key press gives one notice. This must hold before the loop, which would otherwise check
    // nothing if no notice had come.
    ASSERT_EQ(hote.compte(plat::WM_KEYUP, toucheMobileBouge + raisonMouvementClavier), 1u);
    for (const plat::Msg& x : hote.recus) {
        if (x.message == plat::WM_KEYUP && x.wParam == toucheMobileBouge + raisonMouvementClavier) {
            // The notice carries the number of the object that moved, so the host can tell which
            // one it was.
            EXPECT_EQ(x.lParam, numeroDe("m"));
        }
    }
    f.fenetreHote = 0;
    f.fenetreDessinHote = 0;
}

TEST_F(EvenementsEspace, UpWithoutTheLoopStaysAtTheEnd) {
    // The same integer without the looping sentence: a step up from 10 neither wraps to 0 nor goes
    // past the end.
    ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 10", "Objet libre actif au clavier: m"}), 0);
    touche(plat::VK_UP);
    EXPECT_EQ(valeur("m"), 10);
}

}  // namespace
}  // namespace kr::essai
