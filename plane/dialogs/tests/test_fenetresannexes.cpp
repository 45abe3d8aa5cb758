// The tool-window manager's table: each kind closes and shows again through what it registered.
#include <gtest/gtest.h>

#include <vector>

#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/variablespartagees.h"

using namespace vr;

namespace {

std::vector<int> appels;
bool drapeauPendantFermeture = false;

struct FenetresAnnexes : ::testing::Test {
    void SetUp() override {
        initialiseTablePartagee();
        appels.clear();
        enregistreGenreFenetreAnnexe(3, [] {
            appels.push_back(-3);
            drapeauPendantFermeture = tablePartagee()->fermetureAnnexeEnCours;
        }, [] { appels.push_back(3); });
    }
    void TearDown() override {
        enregistreGenreFenetreAnnexe(3, nullptr, nullptr);
        libereTablePartagee();
    }
};

TEST_F(FenetresAnnexes, LeGenreOuvertEstFermeSousLeDrapeauPuisOublie) {
    TtableDesVariablesPartagees* t = tablePartagee();
    t->typeFenetreAnnexe = 3;
    remontreFenetreAnnexe();
    fermeFenetreAnnexe();
    EXPECT_EQ(appels, (std::vector<int>{3, -3}));
    EXPECT_TRUE(drapeauPendantFermeture);
    EXPECT_FALSE(t->fermetureAnnexeEnCours);
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    fermeFenetreAnnexe();
    remontreFenetreAnnexe();
    EXPECT_EQ(appels.size(), 2u);
}

TEST_F(FenetresAnnexes, UnGenreNonEnregistreNeFaitQueLibererLaPlace) {
    TtableDesVariablesPartagees* t = tablePartagee();
    t->typeFenetreAnnexe = 9;
    remontreFenetreAnnexe();
    fermeFenetreAnnexe();
    EXPECT_TRUE(appels.empty());
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
}

}  // namespace

namespace {

TEST(LargeurCombo, LePlusLongElementCompteOuQuilSoit) {
    EXPECT_EQ(largeurComboTexte(""), 1u);
    EXPECT_EQ(largeurComboTexte(";;"), 1u);
    const std::uint32_t trois = largeurComboTexte("abc");
    EXPECT_GT(trois, 1u);
    EXPECT_EQ(largeurComboTexte("a;ab;abc"), trois);
    EXPECT_EQ(largeurComboTexte("abc;a;ab"), trois);
    EXPECT_EQ(largeurComboTexte("a;;abc"), trois);
    // About 7.5 pixels a unit: a long item is many units wide.
    const std::uint32_t long_ = largeurComboTexte("a;Segment de droite passant par deux points;b");
    EXPECT_GT(long_, 20u);
    EXPECT_LT(long_, 60u);
}

}  // namespace

// The hidden parent window: its timer table, the tool-window requests of its messages, and the
// start-up countdown of hosted figures.
#include "base/annexe.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "plane/dialogs/tests/hote.h"
#include "plane/foundation/langues.h"
#include "plane/mathtext/fenetreexpression.h"

namespace vr::test {
namespace {

TEST(MinuteriesMere, OneSlotATimerAHundredAtMostAllKilledWithTheWindow) {
    plat::useManualClock(true);
    creeFenetreMereVR();
    const plat::Hwnd mere = fenetreMereVR();
    EXPECT_TRUE(demarreMinuterieMere(65537, 100));
    EXPECT_TRUE(demarreMinuterieMere(65537, 100));  // re-armed, not doubled
    EXPECT_EQ(nombreMinuteriesMereEnCours(), 1u);
    for (std::uint32_t id = 2; id <= nombreMinuteriesMere; ++id) ASSERT_TRUE(demarreMinuterieMere(id * 65536 + 1, 100));
    EXPECT_EQ(nombreMinuteriesMereEnCours(), nombreMinuteriesMere);
    // A full table refuses rather than losing a timer it could never stop.
    EXPECT_FALSE(demarreMinuterieMere(7, 100));
    EXPECT_FALSE(plat::timerExists(mere, 7));
    arreteMinuterieMere(2 * 65536 + 1);
    EXPECT_FALSE(plat::timerExists(mere, 2 * 65536 + 1));
    EXPECT_TRUE(demarreMinuterieMere(7, 100));
    arreteMinuterieMere(12345);  // not running: nothing
    EXPECT_EQ(nombreMinuteriesMereEnCours(), nombreMinuteriesMere);
    detruitFenetreMereVR();
    EXPECT_EQ(nombreMinuteriesMereEnCours(), 0u);
    EXPECT_FALSE(plat::timerExists(mere, 65537));
    EXPECT_FALSE(demarreMinuterieMere(65537, 100));  // no window
    plat::removeMessages(0, 0, 0);
    plat::useManualClock(false);
}

// Two fake tool windows, kinds 1 and 3, that note their closes and showings.
std::vector<std::string> journalAnnexes;
std::unique_ptr<plat::FunctionWindow> outil;

class Annexes : public Hote {
protected:
    Annexes() {
        journalAnnexes.clear();
        enregistreGenreFenetreAnnexe(1, [] { journalAnnexes.push_back("ferme 1"); outil.reset(); },
                                     [] { journalAnnexes.push_back("montre 1"); });
        enregistreGenreFenetreAnnexe(3, [] { journalAnnexes.push_back("ferme 3"); outil.reset(); },
                                     [] { journalAnnexes.push_back("montre 3"); });
    }
    ~Annexes() override {
        outil.reset();
        enregistreGenreFenetreAnnexe(1, nullptr, nullptr);
        enregistreGenreFenetreAnnexe(3, nullptr, nullptr);
    }
    // What an opener does: reserve the place, make its window, record kind and handle.
    bool ouvre(std::int16_t n, std::uint8_t genre) {
        TtableDesVariablesPartagees* t = tablePartagee();
        if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(*figureNumero(n)), n)) return false;
        outil = std::make_unique<plat::FunctionWindow>(nullptr);
        t->typeFenetreAnnexe = genre;
        t->fenetreAnnexe = outil->handle();
        return true;
    }
};

TEST_F(Annexes, OneToolWindowForAllFiguresItsOwnersOpeningShowsItAgain) {
    const std::int16_t a = cree(), b = cree();
    TtableDesVariablesPartagees* t = tablePartagee();
    ASSERT_TRUE(ouvre(a, 1));
    // The same figure, whatever kind it asks for, gets its open one shown again.
    EXPECT_FALSE(ouvre(a, 3));
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"montre 1"}));
    // B's opening closes A's first.
    ASSERT_TRUE(ouvre(b, 3));
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"montre 1", "ferme 1"}));
    EXPECT_EQ(t->typeFenetreAnnexe, 3);
    EXPECT_EQ(t->figureProprietaireAnnexe, b);
    // A language change closes it.
    VRappliqueLangue(2);
    VRappliqueLangue(1);
    EXPECT_EQ(journalAnnexes.back(), "ferme 3");
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    EXPECT_EQ(outil, nullptr);
}

TEST_F(Annexes, ItsOwnCloseBoxClosesItAtTheNextPumpAndGivesTheHostedFigureTheInputBack) {
    const std::int16_t n = cree();
    TtableDesVariablesPartagees* t = tablePartagee();
    const plat::Hwnd v = fenetreFigureHote(n)->handle();
    plat::ImageDc dc(492, 264);
    VRRepeintFigure(n, &dc);  // hosts paint their figures before anything else
    ASSERT_TRUE(ouvre(n, 1));
    plat::activateWindow(outil->handle());
    base::fermeFenetreAnnexeDe(t, outil->handle());
    EXPECT_TRUE(journalAnnexes.empty());  // its own handler runs to its end first
    EXPECT_EQ(t->typeFenetreAnnexe, 1);
    ASSERT_TRUE(plat::peekMessage(fenetreMereVR(), base::WM_FERME_FENETRE_ANNEXE, base::WM_FERME_FENETRE_ANNEXE, false));
    plat::pumpUntilIdle();
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"ferme 1"}));
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    EXPECT_FALSE(t->fermetureAnnexeEnCours);
    EXPECT_EQ(plat::getActiveWindow(), hote.handle());
    // 2081 laid the figure window over the host again.
    EXPECT_TRUE(plat::isWindowVisible(v));
    EXPECT_EQ(figureNumero(n)->fenetreDessin, v);
}

TEST_F(Annexes, WhileTheShownFigureIsFollowedItsWindowTakesTheInputBack) {
    const std::int16_t n = cree();
    TtableDesVariablesPartagees* t = tablePartagee();
    t->suiviFigureActive = true;
    plat::FunctionWindow suivie(nullptr);
    t->fenetreFigureActive = suivie.handle();
    ASSERT_TRUE(ouvre(n, 3));
    base::fermeFenetreAnnexeDe(t, outil->handle());
    plat::pumpUntilIdle();
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"ferme 3"}));
    EXPECT_EQ(plat::getActiveWindow(), suivie.handle());
    EXPECT_FALSE(plat::isWindowVisible(fenetreFigureHote(n)->handle()));
    // Shown, the figure window becomes the followed one.
    VRMouseDown(n, 1, 0, 0, 0);
    EXPECT_EQ(t->fenetreFigureActive, fenetreFigureHote(n)->handle());
}

// A tool window of a figure of the main program closes itself, and the window manager leaves the
// activation nowhere: the main window is activated again and the figure's window has the keys.
TEST_F(Annexes, ItsOwnCloseGivesTheKeysBackToAMainProgramFigure) {
    plat::FunctionWindow dessin(nullptr), principale(nullptr);
    const std::int32_t n = creeFigureVRPourFenetreExterne(dessin.handle(), nullptr, 0xFFFFFF);
    ASSERT_GT(n, 0);
    TtableDesVariablesPartagees* t = tablePartagee();
    const base::ValeurPendant<plat::Hwnd> avecPrincipale(t->fenetrePrincipale, principale.handle());
    ASSERT_TRUE(ouvre(static_cast<std::int16_t>(n), 1));
    plat::activateWindow(outil->handle());
    plat::setFocus(outil->handle());
    base::fermeFenetreAnnexeDe(t, outil->handle());
    plat::pumpUntilIdle();
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"ferme 1"}));
    EXPECT_EQ(plat::getActiveWindow(), principale.handle());
    EXPECT_EQ(plat::getFocus(), dessin.handle());
    VRdetruitFigureMeme(n);
}

TEST_F(Annexes, ClosingTheExpressionWindowShowsTheToolWindowAgain) {
    const std::int16_t n = cree();
    ASSERT_TRUE(ouvre(n, 3));
    montreExpression(outil->handle(), "x^2", 10, 10);
    ASSERT_NE(fenetreExpression(), 0u);
    plat::post(fenetreMereVR(), base::WM_FERME_FENETRE_EXPRESSION, 0, 0);
    plat::pumpUntilIdle();
    EXPECT_EQ(fenetreExpression(), 0u);
    EXPECT_FALSE(tablePartagee()->expressionOuverte);
    EXPECT_EQ(journalAnnexes, (std::vector<std::string>{"montre 3"}));
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 3);
}

const char* const texteDemarrage = "Figure Varenda\r\nD\xE9marrer avec le temps actif\r\nFin de la figure";

TEST_F(Hote, AHostedFigureStartsOnlyOnceItsHostPaintedIt) {
    const std::int16_t n = cree(texteDemarrage);
    ASSERT_NE(n, 0);
    plat::pumpUntilIdle();
    EXPECT_TRUE(minuterieMereEnCours(identifiantDemarrage(n)));
    avance(2000);
    EXPECT_EQ(figureNumero(n)->tempsActif, 0);
    plat::ImageDc dc(492, 264);
    VRRepeintFigure(n, &dc);
    avance(100);
    EXPECT_EQ(figureNumero(n)->tempsActif, 1);
    EXPECT_FALSE(minuterieMereEnCours(identifiantDemarrage(n)));
    EXPECT_EQ(nombreMinuteriesMereEnCours(), 0u);
}

TEST_F(Hote, AnActivatedFigureStartsWithoutWaitingAndADestroyedOneGivesItsTimerBack) {
    const std::int16_t n = cree(texteDemarrage);
    const std::int16_t m = cree(texteDemarrage);
    plat::pumpUntilIdle();
    VRMouseDown(n, 1, 0, 0, 0);
    VRDetruitFigure(m);
    avance(1000);
    EXPECT_EQ(figureNumero(n)->tempsActif, 1);
    EXPECT_EQ(nombreMinuteriesMereEnCours(), 0u);
}

}  // namespace
}  // namespace vr::test
