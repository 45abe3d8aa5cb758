// The menu filter: its lines, moving entries between its lists by button and by drag, and what
// Ok, Cancel, the close box and another figure's tool window leave in the figure.
//
// filtre.png, beside the test program, is the filter of a figure with "2-1" forbidden. Under a
// real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='Filtre*Image*'
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/tests/figuresenfenetre.h"
#include "plane/model/annulation.h"
#include "plane/render/arbremenus.h"
#include "plane/text/ecriture.h"
#include "plane/text/sauvegarde.h"
#include "platform/menu.h"
#include "platform/metrics.h"
#include "platform/qtext.h"
#include "testing/listesqt.h"
#include "testing/photos.h"

namespace vr::test {
namespace {

using vktest::choisitLigne;
using vktest::contientLigne;
using vktest::lignesListe;

constexpr std::uint16_t sousMenuPoint = 236, sousMenuCreer = 232;
const std::string lignePoint = "       2-1 Point";
const std::string ligneCreerEnPartie = "       ( 2 Cr\xE9" "er )";

class FiltreMenus : public FiguresEnFenetre {
protected:
    TBoiteFiltreMenu* filtre() const { return filtreMenusOuvert(); }
    template <class T>
    T* enfant(const char* nom) const {
        return filtre() && filtre()->frame() ? filtre()->frame()->findChild<T*>(nom) : nullptr;
    }
    QListWidget* autorises() const { return enfant<QListWidget>("boiteListeAutorises"); }
    QListWidget* interdits() const { return enfant<QListWidget>("BoiteListeInterdits"); }
    void clique(const char* bouton) {
        QPushButton* b = enfant<QPushButton>(bouton);
        ASSERT_NE(b, nullptr) << bouton;
        b->click();
        plat::pumpUntilIdle();
    }
    std::string texte(std::int32_t n) {
        std::string t;
        EXPECT_EQ(ecritTexteFigure(figure(n), t), 0);
        return t;
    }
    // A figure's filter, with "2-1" moved to the forbidden list.
    std::int32_t filtreSansPoints() {
        const std::int32_t n = nouvelleFigure();
        commande(n, commandeFiltreMenus);
        choisitLigne(autorises(), lignePoint);
        clique("BoutonInterdit");
        return n;
    }
};

TEST(LignesFiltreMenus, CommandsSubMenusAndPartlyAllowedSubMenus) {
    EXPECT_EQ(ligneFiltreMenus(1, false), "2-1-1-9 A abscisse enti\xE8re");
    EXPECT_EQ(ligneFiltreMenus(sousMenuPoint, false), lignePoint);
    EXPECT_EQ(ligneFiltreMenus(sousMenuCreer, true), ligneCreerEnPartie);
}

TEST_F(FiltreMenus, OpensBesideTheMainWindowWithEveryEntryAllowed) {
    const std::int32_t n = nouvelleFigure();
    ASSERT_GT(n, 0);
    commande(n, commandeFiltreMenus);
    TBoiteFiltreMenu* b = filtre();
    ASSERT_NE(b, nullptr);
    const TtableDesVariablesPartagees* t = tablePartagee();
    EXPECT_EQ(t->typeFenetreAnnexe, typeAnnexeFiltreMenus);
    EXPECT_EQ(t->fenetreAnnexe, b->handle());
    EXPECT_EQ(plat::getParent(b->handle()), principale.handle());
    EXPECT_EQ(plat::getWindowText(b->handle()), std::string(figure(n).titre.vue()) + "Filtrer les menus");
    EXPECT_TRUE(plat::isWindowVisible(b->handle()));
    EXPECT_EQ(plat::fromQString(enfant<QLabel>("TitreAutorises")->text()), "Menus autoris\xE9s");
    EXPECT_EQ(plat::fromQString(enfant<QLabel>("TitreInterdits")->text()), "Menus interdits");
    EXPECT_EQ(plat::fromQString(enfant<QPushButton>("BoutonAnnuler")->text()), "Annuler");
    EXPECT_EQ(plat::fromQString(enfant<QPushButton>("BoutonAide")->text()), "Aide");

    // Every position of the menu allowed, in the menu's order.
    EXPECT_EQ(autorises()->count(), static_cast<int>(listeCommandesOrdreMenu().size()));
    EXPECT_EQ(interdits()->count(), 0);
    EXPECT_TRUE(contientLigne(lignesListe(autorises()), "2-1-1-9 A abscisse enti\xE8re"));
    EXPECT_EQ(lignesListe(autorises()).front(), "       2 Cr\xE9" "er");

    // The window as high as the main window's client area less one, less its own title bar and
    // borders (the height set is the client area's), 672 wide; the lists down to 4 pixels above
    // the bottom.
    const int bas = b->clientRect().bottom;
    EXPECT_EQ(b->clientRect().right, 672);
    EXPECT_EQ(bas, hauteurPrincipale - 1 - plat::getSystemMetrics(plat::SM_CYCAPTION) - 8);
    struct Cas {
        const char* nom;
        QRect place;
    } cas[] = {
        {"boiteListeAutorises", {4, 58, 304, bas - 4 - 58}}, {"BoiteListeInterdits", {355, 58, 304, bas - 4 - 58}},
        {"TitreAutorises", {4, 32, 304, 24}},                {"TitreInterdits", {355, 32, 304, 24}},
        {"BoutonOk", {64, 4, 96, 24}},                       {"BoutonAnnuler", {286, 4, 96, 24}},
        {"BoutonAide", {498, 4, 96, 24}},                    {"BoutonInterdit", {313, 96, 41, 96}},
        {"BoutonPermis", {313, 256, 41, 96}},
    };
    for (const Cas& c : cas) {
        QWidget* w = enfant<QWidget>(c.nom);
        ASSERT_NE(w, nullptr) << c.nom;
        EXPECT_EQ(w->geometry(), c.place) << c.nom;
    }

    // The same figure asks again: the open filter comes back, no other opens.
    commande(n, commandeFiltreMenus);
    EXPECT_EQ(filtre(), b);
}

TEST_F(FiltreMenus, ForbiddingASubMenuMovesItsLinesAndLeavesItsParentInBothInParentheses) {
    const std::int32_t n = filtreSansPoints();
    const TensembleObjets points = ensembleCommandesDuMenu(sousMenuPoint);
    EXPECT_TRUE((filtre()->permises() & points).estVide());
    EXPECT_EQ(filtre()->permises(), figure(n).commandesDisponibles - points);

    const std::vector<std::string> a = lignesListe(autorises()), i = lignesListe(interdits());
    // "2-1" and every line under it stand only in the forbidden list.
    std::size_t sous = 0;
    for (const std::uint16_t p : listeCommandesOrdreMenu()) {
        const std::string position = codeMenuDeCommande(p);
        if (position != "2-1" && !position.starts_with("2-1-")) continue;
        ++sous;
        const std::string ligne = ligneFiltreMenus(p, false);
        EXPECT_FALSE(contientLigne(a, ligne)) << ligne;
        EXPECT_TRUE(contientLigne(i, ligne)) << ligne;
    }
    EXPECT_EQ(i.size(), sous + 1);
    EXPECT_TRUE(contientLigne(a, ligneCreerEnPartie));
    EXPECT_TRUE(contientLigne(i, ligneCreerEnPartie));
    EXPECT_EQ(i.front(), ligneCreerEnPartie);

    // "<<" on one free-point command: its own sub-menus are now partly allowed.
    choisitLigne(interdits(), ligneFiltreMenus(1, false));
    clique("BoutonPermis");
    EXPECT_TRUE(filtre()->permises().contient(1));
    for (const char* l : {"       ( 2-1-1 Point libre )", "       ( 2-1 Point )", "       ( 2 Cr\xE9" "er )"}) {
        EXPECT_TRUE(contientLigne(lignesListe(autorises()), l)) << l;
        EXPECT_TRUE(contientLigne(lignesListe(interdits()), l)) << l;
    }

    // Nothing chosen: the buttons do nothing.
    const TensembleObjets avant = filtre()->permises();
    autorises()->clearSelection();
    interdits()->clearSelection();
    clique("BoutonInterdit");
    clique("BoutonPermis");
    EXPECT_EQ(filtre()->permises(), avant);
}

TEST_F(FiltreMenus, EachListTakesADropFromTheOtherOnly) {
    filtreSansPoints();
    TBoiteFiltreMenu* b = filtre();
    EXPECT_TRUE(b->BoiteListeInterditsDragOver(autorises()));
    EXPECT_FALSE(b->BoiteListeInterditsDragOver(interdits()));
    EXPECT_FALSE(b->BoiteListeInterditsDragOver(nullptr));
    EXPECT_TRUE(b->boiteListeAutorisesDragOver(interdits()));
    EXPECT_FALSE(b->boiteListeAutorisesDragOver(autorises()));

    // Dropped on the list it comes from: nothing moves.
    choisitLigne(interdits(), lignePoint);
    b->BoiteListeInterditsDragDrop(interdits());
    EXPECT_FALSE(b->permises().contient(1));
    // Dropped on the other: as "<<".
    b->boiteListeAutorisesDragDrop(interdits());
    EXPECT_TRUE(b->permises().contient(1));
    EXPECT_TRUE(contientLigne(lignesListe(autorises()), lignePoint));
    // And back, as ">>".
    choisitLigne(autorises(), ligneFiltreMenus(2, false));
    b->BoiteListeInterditsDragDrop(autorises());
    EXPECT_FALSE(b->permises().contient(2));
    EXPECT_TRUE(b->permises().contient(1));
}

TEST_F(FiltreMenus, OkKeepsTheSetWithTheFigureAndUndoBringsBackTheFormerOne) {
    const std::int32_t n = nouvelleFigure();
    TfigureVarenda& f = figure(n);
    const TensembleObjets avant = f.commandesDisponibles;
    const std::string texteAvant = texte(n);
    ASSERT_EQ(texteAvant.find("Options interdites"), std::string::npos);
    ASSERT_EQ(VRfigureModifiee(n), 0);
    // The figure is shown in a host, which hears of the change.
    std::vector<plat::WParam> touches;
    plat::FunctionWindow hote{[&touches](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) {
        if (m == plat::WM_KEYUP) touches.push_back(w);
        return plat::LResult{0};
    }};
    f.fenetreHote = hote.handle();
    f.fenetreHotePrincipale = principale.handle();
    f.fenetreRecouvrement = fenetres.back()->handle();
    commande(n, commandeFiltreMenus);
    ASSERT_NE(filtre(), nullptr);
    choisitLigne(autorises(), lignePoint);
    clique("BoutonInterdit");
    EXPECT_EQ(f.commandesDisponibles, avant);  // not before Ok

    f.menuFigure = plat::createPopupMenu();
    // Ok twice before the window is gone: one change, one undo step.
    const int annulations = nbAnnulations(f);
    enfant<QPushButton>("BoutonOk")->click();
    enfant<QPushButton>("BoutonOk")->click();
    enfant<QPushButton>("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(nbAnnulations(f), annulations + 1);
    EXPECT_EQ(filtre(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    EXPECT_EQ(f.commandesDisponibles, avant - ensembleCommandesDuMenu(sousMenuPoint));
    EXPECT_NE(texte(n).find("Options interdites: 2-1\r\n"), std::string::npos) << texte(n);
    EXPECT_EQ(VRfigureModifiee(n), 1);
    EXPECT_EQ(f.menuFigure, plat::Hmenu{});  // dropped: built again from the new set
    EXPECT_EQ(touches, (std::vector<plat::WParam>{1025, 1088}));
    f.fenetreHote = 0;
    f.fenetreRecouvrement = 0;

    commande(n, 93);
    TfigureVarenda& g = figure(n);
    EXPECT_EQ(g.commandesDisponibles, avant);
    EXPECT_EQ(texte(n), texteAvant);
}

TEST_F(FiltreMenus, CancelTheCloseBoxAndAnotherFiguresToolWindowStoreNothing) {
    enum class Fin { annuler, caseFermeture, autreFigure };
    for (const Fin fin : {Fin::annuler, Fin::caseFermeture, Fin::autreFigure}) {
        SCOPED_TRACE(static_cast<int>(fin));
        const std::int32_t n = filtreSansPoints();
        TfigureVarenda& f = figure(n);
        const TensembleObjets avant = f.commandesDisponibles;
        const std::int32_t autre = nouvelleFigure();
        switch (fin) {
        case Fin::annuler: clique("BoutonAnnuler"); break;
        case Fin::caseFermeture:
            plat::send(filtre()->handle(), plat::WM_CLOSE);
            // The close box does not close the window itself: the manager does, next time round.
            EXPECT_NE(filtre(), nullptr);
            plat::pumpUntilIdle();
            break;
        case Fin::autreFigure: commande(autre, commandeFiltreMenus); break;
        }
        EXPECT_EQ(f.commandesDisponibles, avant);
        EXPECT_EQ(VRfigureModifiee(n), 0);
        EXPECT_EQ(texte(n).find("Options interdites"), std::string::npos);
        if (fin == Fin::autreFigure) {
            ASSERT_NE(filtre(), nullptr);
            EXPECT_EQ(filtre()->numeroFigure(), autre);
            EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeFiltreMenus);
            fermeFenetreAnnexe();
        }
        EXPECT_EQ(filtre(), nullptr);
        EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
        VRdetruitFigureMeme(autre);
        VRdetruitFigureMeme(n);
    }
}

TEST_F(FiltreMenus, ImageOfAFigureWithPointForbidden) {
    const std::int32_t n = ouvreFigure({"Options interdites: 2-1"});
    commande(n, commandeFiltreMenus);
    ASSERT_NE(filtre(), nullptr);
    EXPECT_TRUE(contientLigne(lignesListe(interdits()), lignePoint));
    const QImage image = vktest::photo(filtre()->frame());
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(VK_DOSSIER_TESTS) + "/filtre.png")));
}

}  // namespace
}  // namespace vr::test
