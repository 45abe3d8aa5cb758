// The space menu filter: its lines in both lists, moving entries by button and by drag, and what
// Ok, Cancel and a second click leave in the figure, its undo stack and its host.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/metrics.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/model/annulation.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/filtremenus.h"
#include "space/ui/menusfigure.h"
#include "space/ui/tests/annexeessai.h"
#include "testing/listesqt.h"

// The shared table is reached through this accessor. The tests read the kind and handle of the
// open annex window from it, and one test also writes its fenetrePrincipale, so that field has to
// be put back before the test ends.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr::essai {
namespace {

using vktest::choisitLigne;
using vktest::contientLigne;
using vktest::lignesListe;

// Fixture that puts its figure f in the table of open figures under a fixed number, since the
// filter is opened by number and not by reference. The hooks, the annex state and the table slot
// are global to the process: SetUp saves them and TearDown puts them back, so that suites run
// later find them unchanged.
class FiltreMenusEspace : public TexteLuEspace {
protected:
    static constexpr std::int32_t numero = 6;
    // Key codes of the WM_KEYUP messages that hote receives, in order of arrival. Declared before
    // hote because its lambda writes here: members are destroyed in reverse order, so the vector
    // outlives the window.
    std::vector<plat::WParam> touchesHote;
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    plat::FunctionWindow hote{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) touchesHote.push_back(w);
        return 0;
    }};

    void SetUp() override {
        // A run whose earlier tests made a plain GUI application shows no windows: these suites
        // also run alone (the kr_ui_tests_annexes test).
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        TexteLuEspace::SetUp();
        // Copied before the installs below, which fill in hooks such as afficheFiltreMenus.
        evenementsAvant_ = crochetsEvenements();
        installeMenus();
        installeFenetreMere();
        installeFiltreMenus();
        annexeAvant_ = videAnnexeEssaiKR();
        fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.handle();
        // Every code from 0 to 255 is allowed, so the forbidden list starts empty and whatever a
        // test finds there was moved by that test. The counter is unsigned and not a byte, which
        // could never reach 256.
        for (unsigned c = 0; c < 256; ++c) f.commandesPermises.ajoute(c);
        // Figure numbers start at 1 and the table at 0: figure 6 sits at index 5.
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        plat::removeMessages(0, 0, 0);
    }
    void TearDown() override {
        // Google Test runs TearDown even when SetUp skipped. Nothing was saved in that case, and
        // going on would write the null slotAvant_ into the table.
        if (!plat::widgetApplication()) return;
        // The filter is closed first, while the figure is still in the table and its window
        // handles are still set.
        fermeFiltreMenus();
        remetAnnexeEssaiKR(annexeAvant_);
        detruitFenetreMereKR();
        detruitMenuDeFigure(f);
        oublieAnnulations(f);
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreFigure = f.fenetreHote = f.fenetreDessinHote = 0;
        crochetsEvenements() = evenementsAvant_;
        plat::removeMessages(0, 0, 0);
        TexteLuEspace::TearDown();
    }

    // Asked for anew at each call, because the tests close and reopen the window and a kept
    // pointer would go stale.
    fen::TBoiteFiltreMenu* filtre() const { return filtreMenusOuvertKR(); }
    template <class T>
    T* enfantFiltre(const char* nom) const {
        // Null when no filter is open, when it has no frame, or when no child has both this type
        // and this object name. Names are compared with case, hence the differing first letters of
        // the two lists below.
        return filtre() && filtre()->frame() ? filtre()->frame()->findChild<T*>(nom) : nullptr;
    }
    QListWidget* autorises() const { return enfantFiltre<QListWidget>("boiteListeAutorises"); }
    QListWidget* interdits() const { return enfantFiltre<QListWidget>("BoiteListeInterdits"); }
    void cliqueFiltre(const char* nom) {
        QPushButton* b = enfantFiltre<QPushButton>(nom);
        // A failed ASSERT leaves only this helper: the calling test goes on with the failure
        // recorded.
        ASSERT_NE(b, nullptr) << nom;
        b->click();
    }
    // A sub-menu of several commands, and one command under it.
    static std::pair<std::uint16_t, std::uint16_t> sousMenuEtCommande() {
        for (const std::uint16_t n : listeCommandesOrdreMenu()) {
            if (!arbreEspace().estSousMenu(n)) continue;
            const TensembleObjets s = ensembleCommandesDuMenu(n);
            std::uint16_t premier = 0, compte = 0;
            // Starts at 1 because 0 in premier means that no command was found yet.
            for (unsigned c = 1; c < 256; ++c)
                if (s.contient(c) && !arbreEspace().estSousMenu(static_cast<std::uint16_t>(c))) {
                    if (!premier) premier = static_cast<std::uint16_t>(c);
                    ++compte;
                }
            // Two commands are needed so that forbidding one leaves the sub-menu partly allowed.
            // With commands 12 and 15 under it, premier is 12 and compte 2; forbidding 12 still
            // leaves 15.
            if (compte >= 2) return {n, premier};
        }
        // No sub-menu fits: callers recognise this by a sub-menu number of 0.
        return {0, 0};
    }
    // Builds the expected line with the function fen::ligneFiltreMenus, from the entry's code and
    // phrase. enPartie asks for the form in parentheses of a sub-menu that is only partly allowed.
    static std::string ligneDe(std::uint16_t n, bool enPartie) {
        return fen::ligneFiltreMenus(codeMenuDeCommande(n), phraseDeNumero(n), arbreEspace().estSousMenu(n), enPartie);
    }

private:
    CrochetsEvenements evenementsAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
    AnnexeEssaiKR annexeAvant_;
};

TEST_F(FiltreMenusEspace, OpensFromTheDispatcherHookAsKind133WithEveryEntryAllowed) {
    // Fatal, since the next line calls through this pointer.
    ASSERT_NE(crochetsEvenements().afficheFiltreMenus, nullptr);
    crochetsEvenements().afficheFiltreMenus(numero);
    ASSERT_NE(filtre(), nullptr);
    EXPECT_EQ(VRTableDesVariablesPartagees()->typeFenetreAnnexe, genreAnnexeFiltreMenus);
    EXPECT_EQ(VRTableDesVariablesPartagees()->fenetreAnnexe, filtre()->handle());
    EXPECT_EQ(lignesListe(autorises()).size(), listeCommandesOrdreMenu().size());
    EXPECT_TRUE(lignesListe(interdits()).empty());
    // Another figure's window cannot open a second filter: the first stays.
    fen::TBoiteFiltreMenu* premier = filtre();
    afficheFiltreMenus(numero);
    EXPECT_EQ(filtre(), premier);
}

// In the main program's window, as high as its client area less one and less the title bar and
// borders the window manager adds outside the window: its lists end on the screen.
TEST_F(FiltreMenusEspace, FitsTheMainWindowWithItsTitleBar) {
    plat::FunctionWindow principale(nullptr);
    principale.setClientSize(700, 600);
    TtableDesVariablesPartagees& t = *VRTableDesVariablesPartagees();
    // Put back at the end, after the filter is closed and before principale is destroyed.
    const plat::Hwnd avant = t.fenetrePrincipale;
    t.fenetrePrincipale = principale.handle();
    afficheFiltreMenus(numero);
    ASSERT_NE(filtre(), nullptr);
    EXPECT_EQ(plat::getParent(filtre()->handle()), principale.handle());
    // With a client height of 600 and a title bar of 20, the filter's client area ends at 600 - 1
    // - 20 - 8 = 571.
    EXPECT_EQ(filtre()->clientRect().bottom, 600 - 1 - plat::getSystemMetrics(plat::SM_CYCAPTION) - 8);
    fermeFiltreMenus();
    t.fenetrePrincipale = avant;
}

TEST_F(FiltreMenusEspace, PartlyForbiddenSubMenuShowsInParenthesesInBothListsAndOkUndoes) {
    const auto [sousMenu, commande] = sousMenuEtCommande();
    ASSERT_NE(sousMenu, 0);
    // Full copy of the set, compared with the figure's once Ok has been undone.
    const TensembleObjets avant = f.commandesPermises;
    // The host has to be set for Ok to have a window to notify; touchesHote then shows what it was
    // sent.
    f.fenetreHote = hote.handle();
    f.fenetreDessinHote = fenetre.handle();
    afficheFiltreMenus(numero);
    ASSERT_NE(filtre(), nullptr);
    choisitLigne(autorises(), ligneDe(commande, false));
    cliqueFiltre("BoutonInterdit");
    const std::string enPartie = ligneDe(sousMenu, true);
    EXPECT_EQ(enPartie.find("       ( "), 0u);
    EXPECT_TRUE(contientLigne(lignesListe(autorises()), enPartie));
    EXPECT_TRUE(contientLigne(lignesListe(interdits()), enPartie));
    EXPECT_TRUE(contientLigne(lignesListe(interdits()), ligneDe(commande, false)));
    EXPECT_FALSE(contientLigne(lignesListe(autorises()), ligneDe(commande, false)));
    EXPECT_TRUE(f.commandesPermises.contient(commande)) << "nothing stored before Ok";

    // Measured after the move, so the extra entry expected below comes from Ok alone.
    const int pile = nbAnnulations(&f);
    cliqueFiltre("BoutonOk");
    EXPECT_FALSE(f.commandesPermises.contient(commande));
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(nbAnnulations(&f), pile + 1);
    // Ok sends the host both key codes; the order in which they arrive is not checked.
    EXPECT_NE(std::find(touchesHote.begin(), touchesHote.end(), 1025), touchesHote.end());
    EXPECT_NE(std::find(touchesHote.begin(), touchesHote.end(), 1088), touchesHote.end());

    // The window lives until the mother window closes it: a second Ok, or a Cancel, stores nothing.
    ASSERT_NE(filtre(), nullptr);
    // Allowed again by hand while the window's own set still forbids it: a second store would take
    // it out and be seen.
    f.commandesPermises.ajoute(commande);
    filtre()->BoutonOkClick();
    filtre()->BoutonAnnulerClick();
    EXPECT_TRUE(f.commandesPermises.contient(commande));
    EXPECT_EQ(nbAnnulations(&f), pile + 1);
    // Brings the figure back to what Ok stored, so that the undo starts from that state.
    f.commandesPermises.retire(commande);

    ASSERT_TRUE(annule(f));
    EXPECT_TRUE(f.commandesPermises == avant);
}

TEST_F(FiltreMenusEspace, DragsMoveWholeSubMenusOnlyFromTheOtherListAndCancelStoresNothing) {
    const auto [sousMenu, commande] = sousMenuEtCommande();
    afficheFiltreMenus(numero);
    ASSERT_NE(filtre(), nullptr);
    // Nothing selected: ">>" changes nothing.
    autorises()->clearSelection();
    cliqueFiltre("BoutonInterdit");
    EXPECT_TRUE(lignesListe(interdits()).empty());
    // A list refuses its own lines; the other list's drop moves the whole sub-menu.
    choisitLigne(autorises(), ligneDe(sousMenu, false));
    // DragOver receives the list the drag comes from and returns whether the drop is accepted.
    EXPECT_FALSE(filtre()->boiteListeAutorisesDragOver(autorises()));
    EXPECT_TRUE(filtre()->BoiteListeInterditsDragOver(autorises()));
    // The drop handlers are called directly, without mouse events; what moves is the line selected
    // in the source list.
    filtre()->BoiteListeInterditsDragDrop(autorises());
    EXPECT_TRUE(contientLigne(lignesListe(interdits()), ligneDe(sousMenu, false)));
    EXPECT_FALSE(contientLigne(lignesListe(autorises()), ligneDe(sousMenu, false)));
    // permises() is the window's working set, which the moves change while the figure's own set
    // waits for Ok.
    EXPECT_FALSE(filtre()->permises().contient(commande));
    // Forbidding the sub-menu gave each of its commands a line here, so one of them can be brought
    // back alone.
    choisitLigne(interdits(), ligneDe(commande, false));
    filtre()->boiteListeAutorisesDragDrop(interdits());
    EXPECT_TRUE(filtre()->permises().contient(commande));

    const int pile = nbAnnulations(&f);
    cliqueFiltre("BoutonAnnuler");
    EXPECT_TRUE(f.commandesPermises.contient(commande));
    // commande is allowed again in the window too, so the stack depth and figureModifiee are what
    // show that Cancel stored nothing.
    EXPECT_EQ(nbAnnulations(&f), pile);
    EXPECT_EQ(f.figureModifiee, 0);
}

// Escape and F4 cancel wherever the focus lies: the window itself as it opens, a list, a
// button. The moves made are not stored and the window goes.
TEST_F(FiltreMenusEspace, EscapeAndF4CancelWhereverTheFocusLies) {
    const auto [sousMenu, commande] = sousMenuEtCommande();
    ASSERT_NE(sousMenu, 0);
    // Functions and not pointers: each pass opens a new window with new widgets, which have to be
    // looked up after it opens.
    const std::pair<const char*, std::function<QWidget*()>> cibles[] = {
        {"the window", [this] { return filtre()->client(); }},
        {"the allowed list", [this] { return static_cast<QWidget*>(autorises()); }},
        {"the forbidden list", [this] { return static_cast<QWidget*>(interdits()); }},
        {"Ok", [this] { return static_cast<QWidget*>(enfantFiltre<QPushButton>("BoutonOk")); }},
    };
    for (const Qt::Key touche : {Qt::Key_Escape, Qt::Key_F4})
        for (const auto& [nom, cible] : cibles) {
            SCOPED_TRACE(std::string(nom) + (touche == Qt::Key_F4 ? " F4" : " Escape"));
            afficheFiltreMenus(numero);
            ASSERT_NE(filtre(), nullptr);
            // A pending move in each pass gives the cancel something to discard.
            choisitLigne(autorises(), ligneDe(commande, false));
            cliqueFiltre("BoutonInterdit");
            ASSERT_FALSE(filtre()->permises().contient(commande));
            QWidget* w = cible();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, touche);
            // The key leads to a close through queued messages, which have to be handled before
            // the window can be found gone.
            plat::pumpUntilIdle();
            EXPECT_EQ(filtre(), nullptr);
            EXPECT_EQ(VRTableDesVariablesPartagees()->typeFenetreAnnexe, 0);
            EXPECT_TRUE(f.commandesPermises.contient(commande));
            EXPECT_EQ(f.figureModifiee, 0);
            // Should a pass have failed to close the window, the next one would otherwise keep it,
            // as a second opening leaves the first in place.
            fermeFiltreMenus();
        }
}

}  // namespace
}  // namespace kr::essai
