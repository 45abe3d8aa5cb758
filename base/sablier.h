#pragma once
// The wait cursor with the mouse captured by a window while a figure loads; one at a time in
// each library.
#include "platform/types.h"

namespace base {

// Nothing when already shown or for no window.
void afficheSablier(plat::Hwnd fenetre);
// The cursor it replaced (the arrow when none), the window's pending mouse messages dropped,
// the capture released; nothing when not shown.
void retireSablier(plat::Hwnd fenetre);
bool sablierAffiche();

}  // namespace base
