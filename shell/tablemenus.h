#pragma once
// The figure menus' table, with no window behind it: which entries each submenu holds, for a
// plane figure and for a space figure. The menu bar (menufigure.cpp) is built from it, and the
// tests walk it against the catalogue of constructions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A row of the table. Entries: a number is an item with that command ("a/b": a for a plane
// figure, b for a space figure), a name a submenu (its own row), "-" a separator; ":p" shown for
// plane figures only, ":s" for space figures only. A submenu's command is its caption phrase less
// 230.
struct TligneMenu {
    const char* nom;
    std::uint16_t phrasePlan, phraseEspace;
    const char* entrees;
};

// The top menus' rows in menu order; the last one, Vues1, is hidden for a plane figure.
extern const char* const menusDuHaut[6];

// The row of that name, null for none.
const TligneMenu* ligneDe(std::string_view nom);
// Takes the ":p" or ":s" off an entry: false when it is for the other kind of figure.
bool visibleSelonFigure(std::string& jeton, bool plan);
// The command of an item entry, "a/b" giving a for a plane figure and b for a space figure.
int commandeDeJeton(const std::string& jeton, bool plan);

// The commands the figure menus offer to a plane figure or to a space figure, submenus walked,
// in menu order; the entries hidden for that kind of figure left out.
std::vector<int> commandesDesMenus(bool plan);

}  // namespace shell
