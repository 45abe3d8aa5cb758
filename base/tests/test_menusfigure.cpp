// The figure menus both libraries build from one code: what each library's sets and a figure's
// own states change in the pop-up menu and in the main program's records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/menusfigure.h"
#include "platform/menu.h"

namespace {

using base::Ensemble256;

std::string menusFigureLibelle(std::uint16_t n) { return "c" + std::to_string(n); }

// "Créer" (232) with command 5 and the prototypes, "Afficher" (234) with the traces, 215 and the
// copy 106, "Divers" (235) with the review, the repeat 81 and "Filtrer" (254) holding 107.
const base::ArbreMenus& menusFigureArbre() {
    static const base::ArbreMenus arbre(base::DescriptionArbreMenus{
        {{0, 232}, {1, 5}, {1, base::sousMenuPrototypes}, {0, 234}, {1, 82}, {1, 83}, {1, 215}, {1, 106},
         {0, 235}, {1, 94}, {1, 81}, {1, 254}, {2, 107}},
        231,
        264,
        {}});
    return arbre;
}

struct MenusFigurePrototype {
    struct SousFigure {
        bool prototypeHorsMenu;
    };
    struct Titre {
        std::string texte;
        std::string_view vue() const { return texte; }
    };
    SousFigure* sousFigure;
    Titre titre;
};

class MenusFigure : public ::testing::Test {
protected:
    // The menus grey 215 in the modes; the main program's records lose 106 in a trace mode.
    const base::MenusDeBibliotheque menus{menusFigureArbre(), menusFigureLibelle, Ensemble256::de({215}),
                                          Ensemble256::de({106})};
    const Ensemble256 tout = [] {
        Ensemble256 e;
        for (unsigned c = 1; c <= 255; ++c) e.ajoute(c);
        return e;
    }();
    base::EtatFigurePourMenus etat;
    plat::Hmenu menu = 0;
    Ensemble256 grisees;

    ~MenusFigure() override {
        if (menu) plat::destroyMenu(menu);
    }
    void construit(const std::vector<base::PrototypeDeMenu>& prototypes = {}) {
        menu = base::construitMenuFigureArbre(menus, tout, prototypes);
        ASSERT_NE(menu, 0u);
        base::metAJourItemsMenuFigure(menus, menu, tout, grisees, etat);
    }
    bool grise(std::uint16_t c) const { return plat::getMenuState(menu, c, plat::MF_BYCOMMAND) & plat::MF_GRAYED; }
    // A sub-menu's entry by its place in the pop-up menu.
    bool sousMenuGrise(plat::Hmenu m, std::uint32_t position) const {
        return plat::getMenuState(m, position, plat::MF_BYPOSITION) & plat::MF_GRAYED;
    }
    bool coche(std::uint16_t c) const { return plat::getMenuState(menu, c, plat::MF_BYCOMMAND) & plat::MF_CHECKED; }
    base::TetatMenus etatMenus(const std::vector<base::PrototypeDeMenu>& prototypes = {}) const {
        base::TetatMenus e;
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);
        base::remplitEtatMenusFigure(menus, tout, etat, prototypes, e);
        return e;
    }
    base::TetatBoutons etatBoutons() const {
        base::TetatBoutons e;
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);
        base::remplitEtatBoutonsFigure(tout, etat, e);
        return e;
    }
};

// A command out of service is greyed and off everywhere; one greyed in the menu only stays
// enabled in the records.
TEST_F(MenusFigure, OutOfServiceIsOffEverywhereGreyedInTheMenuOnlyStaysEnabled) {
    etat.horsService = Ensemble256::de({215});
    etat.griseesEnPlus = Ensemble256::de({106});
    construit();
    EXPECT_TRUE(grise(215));
    EXPECT_TRUE(grise(106));
    EXPECT_FALSE(grise(5));
    EXPECT_EQ(grisees, Ensemble256::de({106, 215}));
    EXPECT_FALSE(etatMenus().commandesActives.contient(215));
    EXPECT_FALSE(etatBoutons().commandesActives.contient(215));
    EXPECT_TRUE(etatMenus().commandesActives.contient(106));
    EXPECT_TRUE(etatBoutons().commandesActives.contient(106));
}

// The menus' set and the records' set of a library are each applied where they belong.
TEST_F(MenusFigure, TraceModeGreysTheMenusSetAndTakesTheRecordsSet) {
    etat.modes.trace = true;
    construit();
    EXPECT_TRUE(grise(215));
    EXPECT_FALSE(grise(106));
    EXPECT_TRUE(grise(83));   // the other trace mode
    EXPECT_TRUE(sousMenuGrise(menu, 0));  // "Créer"
    EXPECT_TRUE(coche(82));
    EXPECT_FALSE(coche(83));

    const base::TetatMenus e = etatMenus();
    EXPECT_EQ(e.traceActive, 1);
    EXPECT_EQ(e.revueActive, 0);
    EXPECT_FALSE(e.commandesActives.contient(106));
    EXPECT_FALSE(e.commandesActives.contient(5));  // under "Créer"
    EXPECT_TRUE(e.commandesActives.contient(215));
    EXPECT_FALSE(e.commandesActives.contient(81));  // under "Divers"
    EXPECT_FALSE(e.commandesActives.contient(83));
    EXPECT_TRUE(e.commandesCochees.contient(82));

    const base::TetatBoutons b = etatBoutons();
    EXPECT_FALSE(b.commandesActives.contient(81));
    EXPECT_TRUE(b.commandesEnfoncees.contient(82));
}

// The review keeps itself enabled and "Divers" open, "Filtrer" greyed; the buttons show the
// review, the import and the names never pressed.
TEST_F(MenusFigure, StepReviewKeepsItselfAndDiversButNotFiltrer) {
    etat.modes.revue = true;
    etat.modes.importation = true;
    etat.modes.nomsAffiches = true;
    etat.modes.temps = true;
    construit();
    EXPECT_FALSE(grise(94));
    EXPECT_FALSE(sousMenuGrise(menu, 2));  // "Divers"
    EXPECT_TRUE(sousMenuGrise(plat::getSubMenu(menu, 2), 2));  // "Filtrer"
    EXPECT_TRUE(grise(82));
    EXPECT_TRUE(coche(94));

    const base::TetatMenus e = etatMenus();
    EXPECT_EQ(e.revueActive, 1);
    EXPECT_TRUE(e.commandesActives.contient(94));
    EXPECT_FALSE(e.commandesActives.contient(107));  // under "Divers"
    EXPECT_EQ(etatBoutons().commandesEnfoncees, Ensemble256::de({99}));
}

// Offered prototypes: those kept out of the menus and empty slots are skipped; the menu lists
// them all, the record fifteen and clears what it does not list.
TEST_F(MenusFigure, PrototypesOfferedInTheMenuFifteenInTheRecord) {
    MenusFigurePrototype::SousFigure cachee{true}, visible{false};
    std::vector<MenusFigurePrototype> liste(20);
    for (std::size_t k = 0; k < liste.size(); ++k) liste[k] = {&visible, {"proto " + std::to_string(k + 1)}};
    liste[1].sousFigure = &cachee;
    liste[2].sousFigure = nullptr;
    const auto prototypes = base::prototypesDesMenus(25, [&liste](int slot) -> const MenusFigurePrototype* {
        return slot <= static_cast<int>(liste.size()) ? &liste[static_cast<std::size_t>(slot - 1)] : nullptr;
    });
    ASSERT_EQ(prototypes.size(), 19u);
    EXPECT_EQ(prototypes[1].slot, 3);

    construit(prototypes);
    const plat::Hmenu creer = plat::getSubMenu(menu, 0);
    const plat::Hmenu sous = plat::getSubMenu(creer, 1);
    ASSERT_NE(sous, 0u);
    EXPECT_EQ(plat::getMenuItemCount(sous), 19);
    EXPECT_EQ(plat::getMenuItemID(sous, 1), 1003u);

    const base::TetatMenus e = etatMenus(prototypes);
    EXPECT_EQ(e.nbPrototypes, 15);
    EXPECT_EQ(e.commandesPrototypes[14], 1016);
    EXPECT_EQ(e.dernier, 1000);
    const base::TetatMenus peu = etatMenus({prototypes[0]});
    EXPECT_EQ(peu.nbPrototypes, 1);
    EXPECT_TRUE(peu.nomsPrototypes[1].vue().empty());
    EXPECT_EQ(peu.commandesPrototypes[1], 0);
}

}  // namespace
