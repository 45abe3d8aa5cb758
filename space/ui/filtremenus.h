#pragma once
// The space figure's menu filter: tool window of kind 133, the shared filter on this library's
// menu tree and figures. It opens from menu command 114.
#include <cstdint>

#include "fenetres/filtremenus.h"

namespace kr {

constexpr std::uint16_t commandeFiltreMenusKR = 114;

// The open filter, null when none is.
fen::TBoiteFiltreMenu* filtreMenusOuvertKR();
// Opens the filter of figure n, or shows again the tool window that figure already has.
void afficheFiltreMenus(std::int32_t numero);
// Closes and frees the open filter without storing anything.
void fermeFiltreMenus();
void remontreFiltreMenus();

// Registers kind 133 and fills the dispatcher's hook.
void installeFiltreMenus();

}  // namespace kr
