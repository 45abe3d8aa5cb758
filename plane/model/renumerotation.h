#pragma once
// Objects that change their numbers: every place where the figure keeps an object number
// follows, whether objects move to restore the order of construction or are deleted.
#include <array>
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// The new number of each object 0..255: 0 for an object that no longer exists.
using TnouveauxNumeros = std::array<std::uint8_t, capaciteObjets + 1>;

// Every object keeps its number.
TnouveauxNumeros numerosInchanges();

// Renumbers every object reference of the figure through the table, the descriptors themselves
// staying where they are (the caller moves them): the figure's own references (the piloted,
// last moved and dialog objects, the default unit and frame, the frame clipping pictures), its
// object sets (traces, selection, objects to update, given lines with a frame, free objects with
// given parameters) and its step-review list; in each object, its limiting frame, unit,
// stuck-to point, colour objects, antecedent bytes and the operands of its formulas; the object
// the function-by-values window edits (a hook of the dialogs). A set loses the members that no
// longer exist, the trace set also those below Roxy; the step-review list loses its entries that
// no longer exist. An importing figure whose shared-variable list is registered registers it
// again, since the list names objects by number.
void renumeroteReferences(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux);

// Object m (9 <= m < j <= nbObjets) takes place j, the objects m + 1 to j move down one place,
// and every reference follows.
void deplaceObjet(TfigureVarenda& figure, int m, int j);

}  // namespace vr
