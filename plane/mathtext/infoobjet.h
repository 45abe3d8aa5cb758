#pragma once
// The borderless popup that shows one short math text near a point of the screen, like a
// tooltip: the object under the mouse in a figure window, a dialog's help text. One per library;
// the shared table's infoObjMontree is set while it is shown, and it never takes the activation,
// so an embedded figure window stays active under it.
#include <cstdint>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/types.h"

namespace vr {

// Where a popup of that outer size goes for the point (x, y) of the screen rectangle.
plat::Point placeInfoObj(std::int32_t x, std::int32_t y, std::int32_t largeur, std::int32_t hauteur,
                         const plat::Rect& ecran);

void afficheInfoObj(std::int32_t x, std::int32_t y, std::string_view texte);
void fermeInfoObj();
// The popup while it exists, else 0.
plat::Hwnd fenetreInfoObj();

}  // namespace vr

VK_EXPORT void afficheInfoObj(std::int32_t x, std::int32_t y, const base::ChaineCourte* texte);
VK_EXPORT void fermeInfoObj();
