#pragma once
// The static tree of a plane figure's pop-up menu: which command sits at which position, the
// text of a position ("2-1-1-9"), the commands under each sub-menu, and the forbidding and
// allowing of positions in a figure's set of allowed commands.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/arbremenus.h"
#include "plane/model/figure.h"

namespace vr {

// Commands and sub-menu codes that travel between the menus, the dispatcher and the host.
constexpr std::uint16_t premierSousMenu = 231;
constexpr std::uint16_t dernierSousMenu = 260;
using base::commandeAide;
using base::phraseAide;
using base::premiereCommandePrototype;
using base::sousMenuPrototypes;
constexpr std::uint16_t erreurOptionMenuIncorrecte = 611;

// One entry of the tree in its order: the depth of the menu holding it (0: the pop-up menu
// itself) and its number: a command, a sub-menu code (231..260, and 119), 0 a separator.
using base::EntreeArbreMenus;

// The plane's tree and what is derived from it.
const base::ArbreMenus& arbrePlan();
std::span<const EntreeArbreMenus> arbreMenus();
bool estSousMenu(std::uint16_t code);

// The commands under the sub-menu at any depth, the command alone, or the empty set.
TensembleObjets ensembleCommandesDuMenu(std::uint16_t code);
// The sub-menu codes 231..260 whose commands meet the set, held modulo 256.
TensembleObjets groupesDeMenuConcernes(const TensembleObjets& commandes);
using base::sousMenuConcerne;

// Empty when the number has no position.
std::string codeMenuDeCommande(std::uint16_t commande);
// The first number 1..260 at that position (first 80 characters compared), 0 when none.
std::uint16_t commandeDeCodeMenu(std::string_view position);
using base::cleTriPosition;
// The 213 numbers that have a position, in the tree's order.
const std::vector<std::uint16_t>& listeCommandesOrdreMenu();
// In menu order, the entries the set forbids: a sub-menu none of whose commands is allowed
// stands for all it holds.
std::vector<std::uint16_t> listeMenusInterdits(const TensembleObjets& commandes);
// The commands of the position out of the set (nothing for a text that names none), or into
// it (611 in the error slot for a text that names none).
void interditMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur);
void autoriseMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur);

}  // namespace vr
