#pragma once
// The pop-up menu of a space figure, the menu position texts figure texts use, and the records
// the main program mirrors as its menus and tool buttons.
#include <cstdint>

#include "base/export.h"
#include "space/foundation/figure.h"

namespace kr {

void metAJourEtatMenus(TfigureKorimble& figure);
void detruitMenuFigure(std::int32_t numero);
void detruitMenusDesFigures();

// Library load: the dispatcher's and the text's menu hooks.
void installeMenus();

}  // namespace kr

VK_EXPORT std::int32_t KRAfficheMenu(std::int32_t numero);
