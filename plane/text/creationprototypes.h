#pragma once
// A prototype made from chosen objects of the figure (command 95): the block written from the
// dialog's slots (title, given objects, result, model sentence), then read as any block.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// The objects the result is built from: going down from the result to object 9, every member of
// the set that is not given adds its direct antecedents. The first given object before the result
// that is not needed (0 when all are), and the needed objects that are neither given nor
// predefined.
void objetsNecessaires(const TfigureVarenda& figure, int resultat, const TensembleObjets& donnes, int& inutile,
                       TensembleObjets& aCopier);

// Command 95 from the dialog model's slots 1 to 4: true when the prototype is made; otherwise one
// message, the faulty field noted in the model, and the figure's list as it was.
bool creePrototype(TfigureVarenda& figure);

}  // namespace vr
