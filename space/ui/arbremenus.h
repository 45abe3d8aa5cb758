#pragma once
// The tree of a space figure's pop-up menu, written once: which command sits at which position,
// the position texts figure texts use ("Options interdites: 2-1-11"), the commands each entry
// stands for, and the forbidding and allowing of positions in a figure's allowed set.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/arbremenus.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr std::uint16_t premierSousMenu = 231;
constexpr std::uint16_t dernierSousMenu = 264;

const base::ArbreMenus& arbreEspace();

TensembleObjets ensembleCommandesDuMenu(std::uint16_t code);
// The sub-menu codes 231..264 whose commands meet the set, held modulo 256.
TensembleObjets groupesDeMenuConcernes(const TensembleObjets& commandes);
// Empty when the number has no position.
std::string codeMenuDeCommande(std::uint16_t commande);
// The first number 1..264 at that position (first 80 characters compared), 0 when none.
std::uint16_t commandeDeCodeMenu(std::string_view position);
// The 251 numbers that have a position, in the tree's order.
const std::vector<std::uint16_t>& listeCommandesOrdreMenu();
std::vector<std::uint16_t> listeMenusInterdits(const TensembleObjets& commandes);
// The commands of the position out of the set, or into it; 627 in the error slot, the set
// unchanged, for a text that names no entry.
void interditMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur);
void autoriseMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur);
// The positions listMenusInterdits gives, as the figure text writes them.
std::vector<std::string> positionsMenusInterdits(const TfigureKorimble& figure);

}  // namespace kr
