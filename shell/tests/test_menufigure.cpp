// The figure menus in the main menu bar and the figure buttons: what each kind of figure shows,
// how the records of its library enable, tick and fill them, and when the refresh comes.
#include <dlfcn.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "plane/render/menusfigure.h"
#include "plane/text/execution.h"
#include "shell/espace.h"
#include "shell/menufigure.h"
#include "shell/tablemenus.h"
#include "shell/tests/principaleessai.h"

namespace {

using namespace essai;

// Hidden titles are skipped and bar order is kept, so a comparison with this list checks which
// menus show and in what order. The expected texts are 8-bit strings, as depuisQt gives them.
std::vector<std::string> titresBarre(QMenuBar* barre) {
    std::vector<std::string> t;
    for (QAction* a : barre->actions())
        if (a->isVisible()) t.push_back(depuisQt(a->text()));
    return t;
}

// The visible entries of a menu: their commands (submenus by theirs) and captions.
std::vector<int> commandes(QMenu* menu) {
    // Separators are left out. An entry without a command would come out as 0, since an empty
    // QVariant reads as 0.
    std::vector<int> c;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) c.push_back(a->data().toInt());
    return c;
}

// Submenus are passed over because their own action carries a number too (21 for the plane
// Rectangle), which could be taken for an item's command. Returns null when no visible item has
// the command; the tests use the result unchecked, so they ask for commands they expect to be
// shown.
QAction* item(QMenu* menu, int commande) {
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator() && !a->menu() && a->data().toInt() == commande) return a;
    return nullptr;
}

class MenusFigure : public EssaiPrincipale {
protected:
    // With Timer1 stopped, a refresh comes when a test calls tic() and at no other moment, so a
    // test can also look at the state just before it.
    TFenetrePrincipale& demarre() {
        TFenetrePrincipale& f = lance("");
        // The clock is ours.
        f.Timer1.stop();
        return f;
    }
    // Queued events are handled first, so that the timer's handler works on their outcome.
    // Whatever the handler itself queues waits for the next pompe() or tic().
    void tic() {
        pompe();
        fenetre->Timer1Timer();
    }
    // Looked up again at each call, so it follows the active figure; one must be open. boutons()
    // hangs from the main window instead and can be called with no figure at all.
    TmenuFigure& menu() { return menuDeLaFigure(*fenetre->figureActive()); }
    TboutonsFigure& boutons() { return boutonsFigure(*fenetre); }
};

TEST_F(MenusFigure, APlaneFigureShowsItsMenusNumberedAndCaptionedByTheLibrary) {
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    tic();
    EXPECT_EQ(titresBarre(f.menuBar()), (std::vector<std::string>{"&Fichier", "&Cr\xE9""er", "&Piloter", "&Afficher",
                                                                   "&Divers", "&Editer", "Fe&n\xEAtre", "A&ide",
                                                                   "&Options"}));
    QMenu* pointLibre = menu().sousMenu("pointLibre");
    // The order is that of the menu, not of the numbers: 132 stands first, and so is actions()[0]
    // below.
    EXPECT_EQ(commandes(pointLibre), (std::vector<int>{132, 2, 133, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(depuisQt(pointLibre->actions()[0]->text()), "Dans le &plan");
    EXPECT_EQ(depuisQt(item(pointLibre, 2)->text()), "A coordonn\xE9""es &enti\xE8res");
    EXPECT_EQ(depuisQt(pointLibre->title()), "&Point libre");
    QMenu* rectangle = menu().sousMenu("Rectangle");
    // A submenu's action carries a number of its own, given by the figure's library: 21 here, 34
    // for the same submenu in a space figure.
    EXPECT_EQ(rectangle->menuAction()->data().toInt(), 21);
    EXPECT_EQ(commandes(rectangle), (std::vector<int>{157, 158}));
    // Trace and review commands, all with their own items; none of the space ones.
    EXPECT_EQ(commandes(menu().Afficher1), (std::vector<int>{84, 82, 83, 78, 79, 80, 85, 178, 117, 86, 87, 179}));
    EXPECT_FALSE(menu().Vues1->menuAction()->isVisible());
    // An item sends its command to the figure: 80 shows the names of the points.
    ASSERT_TRUE(item(menu().Afficher1, 80)->isEnabled());
    // The starting state is kept and the test asks for its opposite, so it holds whether the names
    // are shown or hidden at first.
    const bool noms = item(menu().Afficher1, 80)->isChecked();
    item(menu().Afficher1, 80)->trigger();
    tic();
    EXPECT_NE(item(menu().Afficher1, 80)->isChecked(), noms);
}

// The commands the catalogue walk reads are those a plane figure's menus show.
TEST_F(MenusFigure, TheWalkedCommandsAreThoseAPlaneFigureShows) {
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    tic();
    std::vector<int> montrees;
    // A lambda cannot name itself, so it receives itself as its first argument. The return type is
    // written out because the recursive call comes before it could be deduced.
    auto parcourt = [&](auto& soi, QMenu* m) -> void {
        for (QAction* a : m->actions()) {
            // A hidden submenu is dropped here with all it contains, even if its items count as
            // visible themselves.
            if (!a->isVisible() || a->isSeparator()) continue;
            if (a->menu()) soi(soi, a->menu());
            else if (a->data().toInt() < 1000) montrees.push_back(a->data().toInt());  // not a prototype
        }
    };
    for (QMenu* m : menu().menus())
        if (m->menuAction()->isVisible()) parcourt(parcourt, m);
    // Vectors are compared, so the order counts as well: depth first, each submenu's commands at
    // the place where the submenu stands.
    EXPECT_EQ(montrees, commandesDesMenus(true));
}

TEST_F(MenusFigure, ALanguageChangeCaptionsEveryFigureMenuAgain) {
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    f.NouvellefigureduplanClick();
    tic();
    const std::vector<TFenetreFigureDunmarel*> figures = f.figures();
    ASSERT_EQ(figures.size(), 2u);
    // Both figures' menus are obtained before the language changes, so the checks below bear on
    // menus that have to be captioned again, including those of the figure that is not active.
    for (TFenetreFigureDunmarel* w : figures) menuDeLaFigure(*w);
    VRappliqueLangue(2);
    f.legendeFenetrePrincipale();
    for (TFenetreFigureDunmarel* w : figures) {
        EXPECT_EQ(depuisQt(menuDeLaFigure(*w).Creer1->title()), phrase(232));
        EXPECT_EQ(depuisQt(menuDeLaFigure(*w).sousMenu("pointLibre")->actions()[0]->text()), phrase(132));
    }
    // Guards the comparisons above: had phrase 232 stayed in French, they would pass with captions
    // that nobody had touched.
    EXPECT_NE(phrase(232), "&Cr\xE9""er");
    EXPECT_EQ(depuisQt(boutonsFigure(f).BoutonTrace->toolTip()), phrase(11401));
}

// A button's hint ends with its command's key as the menu shows it: the button that enlarges
// is the one of ">".
TEST_F(MenusFigure, ButtonsShowTheKeysOfTheirCommands) {
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    tic();
    tic();
    // For each button: the number of its hint's phrase, then the key expected after it.
    // BoutonTrace has no key, so its hint must be the bare phrase.
    const struct {
        QAction* bouton;
        std::uint16_t aide;
        const char* touche;
    } cas[] = {{boutons().BoutonInferieur, 11394, " (>)"}, {boutons().BoutonSuperieur, 11395, " (<)"},
               {boutons().BoutonRappels, 11392, " (F2)"}, {boutons().BoutonBis, 11399, " (Ctrl B)"},
               {boutons().BoutonTrace, 11401, ""}};
    for (const auto& c : cas) {
        EXPECT_EQ(depuisQt(c.bouton->toolTip()), phrase(c.aide) + c.touche);
        EXPECT_FALSE(c.bouton->icon().isNull());
    }
    // The names of the two buttons do not tell which one enlarges, so the phrases are checked
    // themselves: command 86 shows ">" in the menu, and hint 11394, expected with " (>)" above,
    // speaks of enlarging.
    EXPECT_NE(phrase(86).find("(>)"), std::string::npos);
    EXPECT_NE(phrase(11394).find("Agrandir"), std::string::npos);
}

TEST_F(MenusFigure, ButtonsComeAndGoWithinTwoTicksOfTheFigureWindows) {
    TFenetrePrincipale& f = demarre();
    EXPECT_FALSE(boutons().BoutonTraceAlaDemande->isVisible());
    EXPECT_FALSE(f.BoutonSauver->isVisible());
    f.NouvellefigureduplanClick();
    tic();
    tic();
    for (QAction* b : boutons().communs()) EXPECT_TRUE(b->isVisible()) << depuisQt(b->toolTip());
    for (QAction* b : boutons().espace()) EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(f.BoutonSauver->isVisible());
    EXPECT_TRUE(f.BoutonSauver->isEnabled());
    // The same button has another picture in a space figure, 7 instead of 20.
    EXPECT_EQ(TboutonsFigure::image(boutons().BoutonRepereOxy), 20);
    EXPECT_EQ(depuisQt(boutons().BoutonRappels->toolTip()), phrase(11392) + " (F2)");

    // From here no figure is open, so menu() must not be called; the checks go through the main
    // window's own bar, buttons and items.
    f.FermeFigureClick();
    tic();
    tic();
    for (QAction* b : boutons().communs()) EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(f.BoutonSauver->isVisible());
    // Unlike the tool bar's buttons, which disappear, these items are only required to be greyed.
    for (QAction* a : {f.Imprimer1, f.Enregistrer, f.EnregistrerSous, f.FermeFigure, f.EnregistreImage})
        EXPECT_FALSE(a->isEnabled()) << depuisQt(a->text());
    EXPECT_EQ(titresBarre(f.menuBar()), (std::vector<std::string>{"&Fichier", "Fe&n\xEAtre", "A&ide", "&Options"}));
}

TEST_F(MenusFigure, ButtonsAndMenusFollowTheFiguresModes) {
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    tic();
    tic();
    QAction* oxy = boutons().BoutonRepereOxy;
    // The button and menu item 178 show the same mode, so they must agree before the click and
    // again after the refresh.
    const bool avant = oxy->isChecked();
    EXPECT_EQ(item(menu().Afficher1, 178)->isChecked(), avant);
    oxy->trigger();
    EXPECT_EQ(oxy->isChecked(), avant);  // until the refresh
    tic();
    EXPECT_NE(oxy->isChecked(), avant);
    EXPECT_EQ(item(menu().Afficher1, 178)->isChecked(), oxy->isChecked());

    // The text gives the figure a point A already selected for the trace; the Trace button is then
    // expected to be enabled, which the click below needs.
    VRExecuterTexte(std::int16_t(f.figureActive()->numero()),
                    lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 1, 2",
                            "S\xE9lection pour trace: A", "Fin de la figure"}).c_str());
    tic();
    ASSERT_TRUE(boutons().BoutonTrace->isEnabled());
    boutons().BoutonTrace->trigger();
    tic();
    EXPECT_TRUE(boutons().BoutonTrace->isChecked());
    EXPECT_TRUE(item(menu().Afficher1, 82)->isChecked());
    EXPECT_TRUE(menu().Creer1->menuAction()->isEnabled());
    // While the trace is on, the Créer title stays enabled but each visible submenu in it is grey.
    for (QAction* a : menu().Creer1->actions())
        if (a->menu() && a->isVisible()) {
            EXPECT_FALSE(a->isEnabled()) << depuisQt(a->text());
        }
    EXPECT_FALSE(boutons().BoutonBis->isEnabled());
    EXPECT_FALSE(boutons().BoutonStyle->isEnabled());
    EXPECT_FALSE(item(menu().Afficher1, 83)->isEnabled());
}

TEST_F(MenusFigure, SavingDisabledGreysTheCopiesAndEverySave) {
    // Set before the main window starts, so the window and the figure know the ban from the
    // outset.
    table()->copieInterdite = true;
    TFenetrePrincipale& f = demarre();
    f.NouvellefigureduplanClick();
    tic();
    tic();
    // The three copy commands are greyed, while 118, in the same menu, stays enabled: the ban does
    // not grey the whole menu.
    for (int c : {106, 123, 124}) EXPECT_FALSE(item(menu().Editer1, c)->isEnabled()) << c;
    EXPECT_TRUE(item(menu().Editer1, 118)->isEnabled());
    for (QAction* a : {f.BoutonSauver, f.Enregistrer, f.EnregistrerSous, f.Imprimer1, f.configImpr, f.EnregistreImage})
        EXPECT_FALSE(a->isEnabled()) << depuisQt(a->text());
}

// The space library of the tests, with the records it hands over set by the test.
class MenusEspace : public MenusFigure {
protected:
    void SetUp() override {
        MenusFigure::SetUp();
        ASSERT_TRUE(lieBibliothequeEspace(plat::SystemName{VK_DOSSIER_FACTICE}));
        // RTLD_NOLOAD gives a handle only if the library is already loaded, so etatsFactices acts
        // on the very instance the program has just bound, not on a second one.
        factice = dlopen(VK_DOSSIER_FACTICE "/libKorimble.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(factice, nullptr);
        etats = reinterpret_cast<void (*)(const vr::TetatMenus*, const vr::TetatBoutons*)>(dlsym(factice, "etatsFactices"));
        ASSERT_NE(etats, nullptr);
    }
    // The order matters: the base fixture is taken down while the library is still bound, and the
    // records are reset through etats before the handle that keeps its code loaded is released.
    // The null tests serve a SetUp that stopped halfway, since TearDown runs then too.
    void TearDown() override {
        MenusFigure::TearDown();
        if (etats) etats(nullptr, nullptr);
        if (factice) dlclose(factice);
        delieBibliothequeEspace();
    }
    void* factice = nullptr;
    void (*etats)(const vr::TetatMenus*, const vr::TetatBoutons*) = nullptr;
};

TEST_F(MenusEspace, ASpaceFigureShowsItsOwnItemsButtonsAndViews) {
    TFenetrePrincipale& f = demarre();
    // A plane figure comes first, so the bar and the buttons have to change from one kind to the
    // other rather than start out as those of space.
    f.NouvellefigureduplanClick();
    tic();
    tic();
    vr::TetatBoutons b{};
    // Three button commands are enabled and 193 alone is pressed. Below, BoutonProjectionOblique
    // is therefore the one checked, BoutonFilDeFer is enabled but not checked, and
    // BoutonPlanIsole, whose command is not in the set, is grey.
    for (unsigned c : {183u, 193u, 78u}) b.commandesActives.ajoute(c);
    b.commandesEnfoncees.ajoute(193);
    vr::TetatMenus m{};
    m.commandesActives.ajoute(219);
    m.commandesCochees.ajoute(177);
    m.commandesActives.ajoute(177);
    etats(&m, &b);
    f.NouvellefiguredelespaceClick();
    tic();
    tic();
    EXPECT_EQ(commandes(menu().sousMenu("pointLibre")), (std::vector<int>{132, 148, 5, 4, 3, 6, 7, 2, 1, 189, 206}));
    QMenu* rectangle = menu().sousMenu("Rectangle");
    EXPECT_EQ(rectangle->menuAction()->data().toInt(), 34);
    EXPECT_EQ(commandes(rectangle), (std::vector<int>{219, 218}));
    // The test library's captions spell out their phrase number, which shows that the title comes
    // from phrase 264 although the submenu's own number is 34.
    EXPECT_EQ(depuisQt(rectangle->title()), "phrase 264");
    EXPECT_EQ(depuisQt(item(rectangle, 219)->text()), "phrase 219");
    EXPECT_TRUE(menu().Vues1->menuAction()->isVisible());
    EXPECT_EQ(titresBarre(f.menuBar())[6], "phrase 262");
    // Enabled and ticked from the space library's records; a submenu with nothing enabled is grey.
    EXPECT_TRUE(item(rectangle, 219)->isEnabled());
    EXPECT_FALSE(item(rectangle, 218)->isEnabled());
    // One enabled item is enough: 219 is in the record and 218 is not, yet the submenu opens. None
    // of the point submenu's commands is in the record, so that one is grey.
    EXPECT_TRUE(rectangle->menuAction()->isEnabled());
    EXPECT_FALSE(menu().sousMenu("pointLibre")->menuAction()->isEnabled());
    EXPECT_TRUE(item(menu().Vues1, 177)->isChecked());
    for (QAction* a : boutons().espace()) EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(TboutonsFigure::image(boutons().BoutonRepereOxy), 7);
    EXPECT_TRUE(boutons().BoutonFilDeFer->isEnabled());
    EXPECT_FALSE(boutons().BoutonFilDeFer->isChecked());
    EXPECT_TRUE(boutons().BoutonProjectionOblique->isChecked());
    EXPECT_FALSE(boutons().BoutonPlanIsole->isEnabled());
    EXPECT_TRUE(boutons().BoutonRappels->isEnabled());
    EXPECT_FALSE(boutons().BoutonStyle->isEnabled());
}

TEST_F(MenusEspace, PrototypesFillTheirMenuAndTheReviewShowsThePanel) {
    TFenetrePrincipale& f = demarre();
    vr::TetatMenus m{};
    m.nbPrototypes = 3;
    // Names and commands go by the same index: entry 0 is "Proto 1" with 1001, entry 2 is "Proto
    // 3" with 1003.
    for (int k = 0; k < 3; ++k) {
        m.nomsPrototypes[k].affecte("Proto " + std::to_string(k + 1));
        m.commandesPrototypes[k] = 1001 + k;
    }
    m.revueActive = 1;
    etats(&m, nullptr);
    f.NouvellefiguredelespaceClick();
    tic();
    tic();
    QMenu* protos = menu().Objetselonprototype;
    EXPECT_TRUE(protos->menuAction()->isVisible());
    EXPECT_TRUE(protos->menuAction()->isEnabled());
    EXPECT_EQ(commandes(protos), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(depuisQt(protos->actions()[2]->text()), "Proto 3");
    EXPECT_TRUE(protos->actions()[2]->isEnabled());
    // This list is a copy of the pointers taken while the prototypes show; it is used again at the
    // end to find the same separator once they are gone.
    const QList<QAction*> creer = menu().Creer1->actions();
    const auto p = creer.indexOf(protos->menuAction());
    ASSERT_GE(p, 0);
    EXPECT_TRUE(creer[p + 1]->isSeparator() && creer[p + 1]->isVisible());
    // isVisibleTo asks whether the panel would show inside the figure's frame, whatever the state
    // of the windows around that frame.
    EXPECT_TRUE(menu().PanelHistorique->isVisibleTo(f.figureActive()->frame()));
    // A prototype item and a history button send their commands to the figure.
    void* lib = factice;
    auto journal = reinterpret_cast<const char* (*)()>(dlsym(lib, "journalFactice"));
    protos->actions()[1]->trigger();
    menu().BoutonHrecule->click();
    // The item at index 1 has command 1002, and the history button sends 304; both reach the
    // library in the same form.
    EXPECT_NE(std::string(journal()).find("{273, 1002}\n"), std::string::npos);
    EXPECT_NE(std::string(journal()).find("{273, 304}\n"), std::string::npos);

    // The names and commands stay in the record; the count alone, back to 0, must hide the menu
    // and the separator after it.
    m.nbPrototypes = 0;
    m.revueActive = 0;
    etats(&m, nullptr);
    // Queued, not sent: the pompe() at the start of tic() delivers it to the figure before the
    // timer's handler runs.
    plat::post(f.handle(), 2030, 0, 0);
    tic();
    EXPECT_FALSE(protos->menuAction()->isVisible());
    EXPECT_FALSE(creer[p + 1]->isVisible());
    EXPECT_FALSE(menu().PanelHistorique->isVisibleTo(f.figureActive()->frame()));
}

}  // namespace
