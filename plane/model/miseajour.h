#pragma once
// What follows a change of free objects (a drag, a piloting key, an assignment, imported shared
// values): the objects built on them recomputed in one pass, the free points stuck to a moved
// point brought back onto it, and the drawing brought up to date, rebuilding only the records
// that can have changed. These run at every mouse move of a drag.
#include "plane/model/figure.h"

namespace vr {

// Recomputes the changed objects' dependants (the changed objects too, from 9), makes the stuck
// points follow and redraws: partly, unless the view or a box frame moved or every visible
// object moved outside the trace modes.
void recalculeEtRedessineDependants(TfigureVarenda& figure, TensembleObjets changes);

// Redraws after objects that the caller has already recomputed moved.
void redessineApresMouvement(TfigureVarenda& figure, const TensembleObjets& recalcules);

// Thick lines on or off, and the drawing rebuilt.
void basculeTraitsEpais(TfigureVarenda& figure);

}  // namespace vr
