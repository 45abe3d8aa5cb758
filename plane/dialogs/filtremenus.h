#pragma once
// The plane's menu filter: tool window of kind 5, the shared filter on this library's menu tree
// and figures.
#include <cstdint>
#include <string>

#include "fenetres/filtremenus.h"

namespace vr {

constexpr std::uint8_t typeAnnexeFiltreMenus = 5;
constexpr std::uint16_t commandeFiltreMenus = 114;

using fen::TBoiteFiltreMenu;

// The line of a menu position: "2-1-1-9 A abscisse entière"; a sub-menu's is indented by seven
// blanks, and between "( " and " )" when only some of its commands are allowed.
std::string ligneFiltreMenus(std::uint16_t numero, bool enPartie);

// The open filter, null when none is.
TBoiteFiltreMenu* filtreMenusOuvert();
// Opens the filter of figure n, or shows again the tool window that figure already has.
void afficheFiltreMenus(std::int32_t numero);
// Closes and frees the open filter without storing anything.
void fermeFiltreMenus();
void remontreFiltreMenus();

}  // namespace vr
