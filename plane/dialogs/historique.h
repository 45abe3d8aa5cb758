#pragma once
// The step-by-step review of a figure: its user objects shown one at a time, in the order they
// were made. No window: a mode of the figure that the drawing honours (only the objects up to
// the current step's are painted, its definition in the caption band) and the menus show.
#include "plane/model/figure.h"

namespace vr {

// On: the list of steps is made (user objects less commands and objects of forbidden access)
// and the review starts at step 1; refused with a box when the list stays empty. Off: the
// whole figure again.
void basculeHistorique(TfigureVarenda& figure);
// One step forward or back, inside 1..count; nothing while the review is off.
void etapeSuivanteHistorique(TfigureVarenda& figure);
void etapePrecedenteHistorique(TfigureVarenda& figure);

}  // namespace vr
