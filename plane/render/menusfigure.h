#pragma once
// A plane figure's pop-up menu, built from the commands the figure allows in the current
// language, with the items of its modes greyed and checked; and the state records by which the
// main program enables and checks its own menu items and tool buttons.
#include <cstdint>

#include "base/arbremenus.h"
#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

using base::longueurNomPrototypeEtat;
using base::longueurNomPrototypeMenu;
using base::prototypesEtatMenus;

// Records the main program provides and the library fills, byte for byte.
using base::TetatBoutons;
using base::TetatMenus;

// Slot 1..50 holds a prototype that the menus list.
bool prototypePourMenus(const TfigureVarenda& figure, int slot);
// A new pop-up menu, or none when no sub-menu has an allowed command and the figure has no
// prototype for the menus.
plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureVarenda& figure);
// Enabled, greyed and checked items of the figure's pop-up menu from its modes; a main-program
// figure's window is told (2030) whether or not the menu exists.
void metAJourEtatMenus(TfigureVarenda& figure);
// Every figure's pop-up menu dropped: the next one shows in the current language.
void detruitMenusDesFigures();
void remplitEtatMenus(const TfigureVarenda& figure, TetatMenus& etat);
void remplitEtatBoutons(const TfigureVarenda& figure, TetatBoutons& etat);

}  // namespace vr

// Shows the figure's pop-up menu at the mouse cursor and runs the chosen command.
VK_EXPORT void VRAfficheMenu(std::int32_t numero);
// None when the menu is not built or the number names no figure.
VK_EXPORT plat::Hmenu VRMenuDeLaFigure(std::int32_t numero);
VK_EXPORT void VRmiseAjourMenus(std::int32_t numero, vr::TetatMenus* etat);
VK_EXPORT void VRmiseAjourBoutons(std::int32_t numero, vr::TetatBoutons* etat);
