#pragma once
// Step review: the construction replayed one object at a time. No window: a mode of the figure
// that the drawing honours (objects up to the current step's, its definition in a band under
// the figure) and the menus show.
#include "space/foundation/figure.h"

namespace kr {

// The reviewed objects: user objects less command objects and objects of forbidden access, in
// object order, ending at the first empty entry of the list.
int nombreEtapesRevue(const TfigureKorimble& figure);
// On: the list is made and the review starts at step 1; refused with a box when it stays
// empty. Off: the whole figure again.
void basculeHistorique(TfigureKorimble& figure);
// One step forward or back within 1..count; nothing while the review is off.
void etapeSuivanteHistorique(TfigureKorimble& figure);
void etapePrecedenteHistorique(TfigureKorimble& figure);

// Library load: the dispatcher's review hooks.
void installeHistorique();

}  // namespace kr
