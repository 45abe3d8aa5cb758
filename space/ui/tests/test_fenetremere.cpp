// The space library's hidden mother window: start-up countdowns that never outlive their figure
// or the timer table, the one tool window closed and shown again by kind, shared values collected
// for the plane library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/annexe.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "space/foundation/objets.h"
#include "space/ui/tests/creationessai.h"

namespace kr {
namespace {

// Sends messages straight to the hidden mother window and checks what they leave in the shared
// table, the timer table and a journal. Tool windows are mostly played by close and show callbacks
// registered by kind, which write to that journal. Figures come from small texts saved to a file
// or are created empty, and countdowns move when the test advances the clock. Because the tests
// write to the shared table directly, the fixture copies it first and afterwards puts back the
// tool-window and shared-value fields.
class FenetreMereEspace : public essai::CreationFigureEssai {
protected:
    // Static so that callbacks without a capture can write to it; SetUp clears it because it
    // outlives a test.
    static inline std::vector<std::string> journalMere;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        journalMere.clear();
        tableAvant_ = table();
    }
    void TearDown() override {
        // The 8-bit counter wraps from 255 to 0, which ends the loop once every kind from the
        // first space one to 255 has lost its callbacks. A test against 255 with <= would never
        // end.
        for (std::uint8_t genre = base::premierTypeAnnexeEspace; genre != 0; ++genre)
            enregistreGenreFenetreAnnexe(genre, nullptr, nullptr);
        CreationFigureEssai::TearDown();
        TtableDesVariablesPartagees& t = table();
        // Only these fields are put back. A test that changes another one, such as the language,
        // has to restore it itself.
        t.typeFenetreAnnexe = tableAvant_.typeFenetreAnnexe;
        t.fenetreProprietaireAnnexe = tableAvant_.fenetreProprietaireAnnexe;
        t.figureProprietaireAnnexe = tableAvant_.figureProprietaireAnnexe;
        t.fermetureAnnexeEnCours = tableAvant_.fermetureAnnexeEnCours;
        t.nombreDeNomsPartages = tableAvant_.nombreDeNomsPartages;
        t.nomsPartages = tableAvant_.nomsPartages;
        t.valeursPartagees = tableAvant_.valeursPartagees;
        t.invalidesPartages = tableAvant_.invalidesPartages;
        // A test may register a list that lives on its own stack, and this removes the pointer to
        // it.
        t.listesInscrites = tableAvant_.listesInscrites;
        t.derniereInscription = tableAvant_.derniereInscription;
        t.valeursModifiees = tableAvant_.valeursModifiees;
    }

    // The text asks for trace mode at start-up, so loading it calls for a countdown. Returns the
    // figure's number.
    std::int32_t figureAvecDemarrage() {
        const std::string texte = joint({essai::creationEntete, "Démarrer en mode trace", "Fin de la figure"});
        return creeFigureKRPourFenetreExterne(fenetre.handle(), fichierCreation("mere.k3w", texte).c_str(), 0xFFFFFF);
    }
    // Sent, not posted: the request has been handled when this returns.
    static void demandeDemarrage(plat::LParam l) {
        plat::send(fenetreMereKR(), base::WM_EXECUTE_DEMARRAGE, 0, l);
    }

private:
    TtableDesVariablesPartagees tableAvant_{};
};

TEST_F(FenetreMereEspace, ItsHandleIsInTheSharedTableUntilItGoesWithEveryTimer) {
    ASSERT_NE(fenetreMereKR(), 0u);
    EXPECT_EQ(table().fenetreMereKR, fenetreMereKR());
    // The plane library's language switch reaches this library through it.
    plat::send(fenetreMereKR(), base::WM_APPLIQUE_LANGUE, 0, 2);
    EXPECT_EQ(table().langue, 2);
    plat::send(fenetreMereKR(), base::WM_APPLIQUE_LANGUE, 0, 1);
    EXPECT_EQ(table().langue, 1);
    ASSERT_TRUE(ajouteMinuterie(5 * 65536 + 1, 100));
    // Kept beforehand, since the timer has to be looked up on the old handle once the window is
    // gone.
    const plat::Hwnd h = fenetreMereKR();
    // Two records must go together: the timer on the window and its entry in the library's own
    // table.
    detruitFenetreMereKR();
    EXPECT_EQ(table().fenetreMereKR, 0u);
    EXPECT_FALSE(plat::timerExists(h, 5 * 65536 + 1));
    EXPECT_FALSE(minuterieEnCours(5 * 65536 + 1));
}

TEST_F(FenetreMereEspace, CountdownsKeepOneEntryAFigureGoneFreesItsAndAFullTableRunsTheLinesAtOnce) {
    const std::int32_t n = figureAvecDemarrage();
    ASSERT_GE(n, 1);
    // Handles whatever the load has posted before the clock moves.
    plat::pumpUntilIdle();
    // The count lasts 1000. Asked for again at 500, it must not have run at 1400, 900 after the
    // restart, but must at 1500. Without the restart the lines would have run at 1000.
    avanceCreation(500);
    // A second request restarts the count in the same entry.
    demandeDemarrage(static_cast<plat::LParam>(identifiantDemarrage(n)));
    EXPECT_EQ(mereEnCours(), 1u);
    avanceCreation(900);
    EXPECT_EQ(tracesDemarrees, 0);
    avanceCreation(100);
    EXPECT_EQ(tracesDemarrees, 1);
    EXPECT_EQ(mereEnCours(), 0u);

    // Requests of another kind, or for no figure, start nothing.
    demandeDemarrage(static_cast<plat::LParam>(n) * 65536 + 2);
    demandeDemarrage(static_cast<plat::LParam>(identifiantDemarrage(40)));
    EXPECT_EQ(mereEnCours(), 0u);

    // A tick for a figure that is no more frees its entry.
    ASSERT_TRUE(ajouteMinuterie(identifiantDemarrage(40), 100));
    avanceCreation(100);
    EXPECT_FALSE(minuterieEnCours(identifiantDemarrage(40)));

    // The table full, the lines run at once.
    figureDeNumero(n)->modeTrace = 0;
    // Kind 7 keeps these entries from being taken for start-up ones, and their long delay keeps
    // them from ending during the test.
    for (std::uint32_t k = 1; k <= base::nombreMinuteriesMere; ++k) ASSERT_TRUE(ajouteMinuterie(k * 65536 + 7, 100000));
    demandeDemarrage(static_cast<plat::LParam>(identifiantDemarrage(n)));
    // The count reaches 2 without the clock advancing, so the lines ran inside the request itself.
    EXPECT_EQ(tracesDemarrees, 2);
    EXPECT_FALSE(minuterieEnCours(identifiantDemarrage(n)));
    retireToutesMinuteries();
    EXPECT_EQ(mereEnCours(), 0u);
}

TEST_F(FenetreMereEspace, ToolWindowsCloseAndShowByTheirKindTheClosingFlagSetMeanwhile) {
    enregistreGenreFenetreAnnexe(genreAnnexeDialogueCommande,
                                 [] { journalMere.push_back(table().fermetureAnnexeEnCours ? "ferme 129 en fermeture" : "ferme 129"); },
                                 [] { journalMere.push_back("montre 129"); });
    enregistreGenreFenetreAnnexe(genreAnnexeStyles, [] { journalMere.push_back("ferme 132"); }, nullptr);
    enregistreGenreFenetreAnnexe(5, [] { journalMere.push_back("ferme 5"); }, nullptr);  // not a space kind: ignored
    TtableDesVariablesPartagees& t = table();

    // Kind 0 means that no tool window is open, so neither message calls anything.
    t.typeFenetreAnnexe = 0;
    plat::send(fenetreMereKR(), base::WM_MONTRE_FENETRE_ANNEXE, 0, 0);
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    EXPECT_TRUE(journalMere.empty());

    t.typeFenetreAnnexe = genreAnnexeDialogueCommande;
    // Showing leaves the kind in place; otherwise the close that follows would find nothing to
    // close.
    plat::send(fenetreMereKR(), base::WM_MONTRE_FENETRE_ANNEXE, 0, 0);
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    EXPECT_EQ(journalMere, (std::vector<std::string>{"montre 129", "ferme 129 en fermeture"}));
    EXPECT_EQ(t.typeFenetreAnnexe, 0);
    EXPECT_FALSE(t.fermetureAnnexeEnCours);

    // Kind 135 has no window: only the place is freed. A plane kind is the plane's to close.
    journalMere.clear();
    t.typeFenetreAnnexe = 135;
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    EXPECT_EQ(t.typeFenetreAnnexe, 0);
    // The kind stays 5 and its callback is not called, which also shows that the registration for
    // 5 was not kept.
    t.typeFenetreAnnexe = 5;
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    EXPECT_EQ(t.typeFenetreAnnexe, 5);
    EXPECT_TRUE(journalMere.empty());
}

TEST_F(FenetreMereEspace, CloseAndReactivateLaysAHostedFigureOverItsHostAgainOnly) {
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
    ASSERT_EQ(n, 1);
    enregistreGenreFenetreAnnexe(genreAnnexeStyles, [] { journalMere.push_back("ferme 132"); }, nullptr);
    TtableDesVariablesPartagees& t = table();
    t.typeFenetreAnnexe = genreAnnexeStyles;
    t.figureProprietaireAnnexe = n;
    // Empties the queue so that the counts below start from zero.
    plat::removeMessages(0, 0, 0);
    // With 1 in wParam the message asks for the figure to be shown again after the close. This
    // figure has no host, so the tool window closes but nothing is posted.
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 1, 0);
    EXPECT_EQ(journalMere, std::vector<std::string>{"ferme 132"});
    EXPECT_EQ(t.typeFenetreAnnexe, 0);
    EXPECT_EQ(postes(base::WM_REMONTRE_FIGURE), 0u);

    // Hosted: the figure's window is its drawing window over the host.
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    TfigureKorimble& g = *figureDeNumero(n);
    // Setting the two handles by hand is enough to make the figure count as hosted, without going
    // through the hosts' entry points.
    g.fenetreHote = hote.handle();
    g.fenetreDessinHote = fenetre.handle();
    // The first close freed the place, so the kind has to be set again.
    t.typeFenetreAnnexe = genreAnnexeStyles;
    plat::send(fenetreMereKR(), base::WM_FERME_FENETRE_ANNEXE, 1, 0);
    EXPECT_EQ(postes(base::WM_REMONTRE_FIGURE), 1u);
    // The host window dies at the end of this test, before TearDown handles the figure, so its
    // handle must not stay in the record.
    g.fenetreHote = g.fenetreDessinHote = 0;
}

// A tool window of a figure of the main program closes itself, and the window manager leaves the
// activation nowhere: the main window is activated again and the figure's window has the keys.
TEST_F(FenetreMereEspace, ItsOwnCloseGivesTheKeysBackToAMainProgramFigure) {
    const std::int32_t n = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
    ASSERT_GT(n, 0);
    // Static so that the close callback, which has no capture, can destroy the window.
    static std::unique_ptr<plat::FunctionWindow> outil;
    outil = std::make_unique<plat::FunctionWindow>(nullptr);
    enregistreGenreFenetreAnnexe(genreAnnexeStyles, [] { outil.reset(); }, nullptr);
    plat::FunctionWindow principale(nullptr);
    TtableDesVariablesPartagees& t = table();
    const base::ValeurPendant<plat::Hwnd> avecPrincipale(t.fenetrePrincipale, principale.handle());
    // The reservation records the owner's window and figure, to which the keys must return. The
    // kind and the handle are then filled in by hand.
    ASSERT_TRUE(base::reserveFenetreAnnexe(&t, fenetre.handle(), n));
    t.typeFenetreAnnexe = genreAnnexeStyles;
    t.fenetreAnnexe = outil->handle();
    // The tool window takes both activation and focus, so the close really has something to give
    // back.
    plat::activateWindow(outil->handle());
    plat::setFocus(outil->handle());

    base::fermeFenetreAnnexeDe(&t, outil->handle());
    plat::pumpUntilIdle();
    // A null pointer here proves that the close went through the callback registered for the kind.
    EXPECT_EQ(outil, nullptr);
    EXPECT_EQ(t.typeFenetreAnnexe, 0);
    // Activation and focus end on two different windows: the main window is active while the
    // figure's window has the keys.
    EXPECT_EQ(plat::getActiveWindow(), principale.handle());
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
}

TEST_F(FenetreMereEspace, CollectedValuesChangeTheTableOnlyWhenTheyDifferAndSkipTheSender) {
    // a is a free real variable in [0,10] set to 3, the value the table is compared with from here
    // on.
    const std::string texte = joint({essai::creationEntete, "a réel libre de [0,10]", "Objet libre a, paramètre: 3",
                                     "Fin de la figure"});
    const std::int32_t n =
        creeFigureKRPourFenetreExterne(fenetre.handle(), fichierCreation("partage.k3w", texte).c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    TfigureKorimble& g = *figureDeNumero(n);
    const int a = numeroObjetDesigne(g, "a");
    ASSERT_NE(a, 0);
    ASSERT_EQ(reelObjet1(g, a), 3);

    TtableDesVariablesPartagees& t = table();
    TlisteVariablesPartagees liste{};
    // Clears earlier registrations, so that the first request really finds nobody.
    t.listesInscrites = {};
    t.nombreDeNomsPartages = 2;
    // The figure has no "b", and "a" comes second. The value must therefore be matched by name and
    // land at index 1.
    t.nomsPartages[0].affecte("b");
    t.nomsPartages[1].affecte("a");
    t.valeursPartagees[1] = 3;
    t.invalidesPartages[1] = 0;
    t.valeursModifiees = false;
    // Nobody registered: nothing is collected.
    t.valeursPartagees[1] = 1;
    plat::send(fenetreMereKR(), base::WM_DEMANDE_DE_VALEURS, 0, 0);
    EXPECT_EQ(t.valeursPartagees[1], 1);

    // Place 0 of the table goes with registration number 1.
    t.listesInscrites[0] = &liste;
    t.derniereInscription = 1;
    // Equal to the figure's value: the request is handled but the changed flag stays down.
    t.valeursPartagees[1] = 3;
    plat::send(fenetreMereKR(), base::WM_DEMANDE_DE_VALEURS, 0, 0);
    EXPECT_FALSE(t.valeursModifiees);
    t.valeursPartagees[1] = 1;
    plat::send(fenetreMereKR(), base::WM_DEMANDE_DE_VALEURS, 0, 0);
    EXPECT_TRUE(t.valeursModifiees);
    EXPECT_EQ(t.valeursPartagees[1], 3);

    // Undefined: the flag goes over, the value stays.
    t.valeursModifiees = false;
    objetNumero(g, a).objetInvalide = 1;
    plat::send(fenetreMereKR(), base::WM_DEMANDE_DE_VALEURS, 0, 0);
    EXPECT_TRUE(t.valeursModifiees);
    EXPECT_EQ(t.invalidesPartages[1], 1);
    EXPECT_EQ(t.valeursPartagees[1], 3);
    objetNumero(g, a).objetInvalide = 0;

    // The figure whose list was published last sent the values.
    t.valeursModifiees = false;
    t.valeursPartagees[1] = 1;
    // The figure's list now bears the number of the last registration, so the figure is skipped.
    // Its 3 does not replace the 1, although they differ.
    liste.numeroInscription = 1;
    g.variablesPartagees = &liste;
    plat::send(fenetreMereKR(), base::WM_DEMANDE_DE_VALEURS, 0, 0);
    // liste is local to this test, so the figure must not keep a pointer to it when TearDown runs.
    g.variablesPartagees = nullptr;
    EXPECT_FALSE(t.valeursModifiees);
    EXPECT_EQ(t.valeursPartagees[1], 1);
}

}  // namespace
}  // namespace kr
