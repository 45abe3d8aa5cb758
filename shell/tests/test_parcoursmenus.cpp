// Every construction of the plane catalogue against the figure menus of the main program: a
// code forgotten in the menu table fails here by its number and its caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "plane/foundation/tablesphrases.h"
#include "plane/model/catalogue.h"
#include "shell/tablemenus.h"

namespace {

// The codes the menus offer are the construction commands, 1 to 217; the others are the objects
// of prototypes' sub-figures.
constexpr std::uint16_t derniereCommandeConstruction = 217;

std::string legende(std::uint16_t code) {
    const auto t = vr::entreesAnglaises();
    const auto it = std::lower_bound(t.begin(), t.end(), code,
                                     [](const vr::EntreePhrase& e, std::uint16_t v) { return e.numero < v; });
    return it != t.end() && it->numero == code ? std::string(it->texte) : std::string();
}

TEST(ParcoursMenus, EveryConstructionCommandIsInThePlaneFigureMenus) {
    const std::vector<int> offertes = shell::commandesDesMenus(true);
    const std::set<int> menu(offertes.begin(), offertes.end());
    for (const vr::TligneCatalogue& l : vr::lignesCatalogue()) {
        const bool commande = l.code <= derniereCommandeConstruction;
        const std::string code = "code " + std::to_string(l.code) + " \"" + legende(l.code) + "\"";
        if (commande && !menu.count(l.code)) ADD_FAILURE() << code << " is in no figure menu of the main program";
        if (!commande && menu.count(l.code)) ADD_FAILURE() << code << " is in a figure menu but no command";
    }
}

// A space figure's items are the space library's, and its view menu is shown; the entries of the
// other kind of figure are left out.
TEST(ParcoursMenus, EachKindOfFigureWalksItsOwnEntries) {
    const std::vector<int> plan = shell::commandesDesMenus(true);
    const std::vector<int> espace = shell::commandesDesMenus(false);
    auto dans = [](const std::vector<int>& l, int c) { return std::find(l.begin(), l.end(), c) != l.end(); };
    EXPECT_TRUE(dans(plan, 132));
    EXPECT_FALSE(dans(plan, 189));  // a space item
    EXPECT_TRUE(dans(espace, 189));
    EXPECT_FALSE(dans(plan, 200));  // in the view menu
    EXPECT_TRUE(dans(espace, 200));
    // "157/219": the same place holds another command for a space figure.
    EXPECT_TRUE(dans(plan, 157));
    EXPECT_FALSE(dans(plan, 219));
    EXPECT_TRUE(dans(espace, 219));
}

}  // namespace
