#pragma once
// The pop-up menu of a space figure, the menu position texts figure texts use, and the records
// the main program mirrors as its menus and tool buttons.
#include <cstdint>

#include "base/arbremenus.h"
#include "base/export.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// Slot 1..50 of the figure's prototype list holds a prototype the menus offer.
bool prototypePourMenus(const TfigureKorimble& figure, int slot);
// A new pop-up menu of the allowed commands, or none when no sub-menu has one and the figure
// offers no prototype.
plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureKorimble& figure);
// Greying and ticks of the figure's pop-up menu from its modes; a figure that is not hosted has
// its window told (2030) whether or not the menu exists.
void metAJourEtatMenus(TfigureKorimble& figure);
void detruitMenuFigure(std::int32_t numero);
// The same for a figure record, numbered or not.
void detruitMenuDeFigure(TfigureKorimble& figure);
// Every figure's pop-up menu dropped: the next one shows in the current language.
void detruitMenusDesFigures();
void remplitEtatMenus(const TfigureKorimble& figure, base::TetatMenus& etat);
void remplitEtatBoutons(const TfigureKorimble& figure, base::TetatBoutons& etat);

// Library load: the dispatcher's and the text's menu hooks.
void installeMenus();

}  // namespace kr

// Shows the figure's pop-up menu at the mouse cursor and runs the chosen command before
// returning; 0 when nothing ran.
VK_EXPORT std::int32_t KRAfficheMenu(std::int32_t numero);
// None when the menu is not built or the number names no figure.
VK_EXPORT plat::Hmenu KRMenuDeLaFigure(std::int32_t numero);
VK_EXPORT void KRmiseAjourMenus(std::int32_t numero, base::TetatMenus* etat);
VK_EXPORT void KRmiseAjourBoutons(std::int32_t numero, base::TetatBoutons* etat);
