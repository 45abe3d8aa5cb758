#pragma once
// Deletion of objects: an object goes with everything built on it, the object table and the
// pools close their gaps, and every reference above a deleted object comes down by one. Only
// user objects (9 and above) are ever deleted. The protection of a set of objects shares the
// selection road.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

constexpr std::uint16_t erreurSuppressionProtege = 557;  // "La suppression de #1 entraînerait ..."

// Deletes the set with its dependants after checking protections, with an undo snapshot, and
// rebuilds the drawing. False, with the figure unchanged, for an empty set, a protected
// dependant (message 557 shown) or no memory for the snapshot.
bool supprimeEnsemble(TfigureVarenda& figure, const TensembleObjets& ensemble);
// Deletes the set with its dependants: no check, no snapshot, no redraw.
void supprimeEnsembleSansSauvegarde(TfigureVarenda& figure, const TensembleObjets& ensemble);
// Adds the dependants to the set; false, after message 557 naming the object of the set the
// first protected dependant is built on, when one is protected. The set's own members are not
// checked; on a refusal the set may hold part of the dependants.
bool verifieSuppression(TfigureVarenda& figure, TensembleObjets& ensemble);
// Removes object n (9..nbObjets): its pool entries, its descriptor, and every reference to it
// (0) or above it (lowered by one).
void supprimeObjet(TfigureVarenda& figure, int n);
// Protects (or unprotects) every object of the set, after an undo snapshot whose failure does
// not stop it; false for an empty set.
bool appliqueAttributEnsemble(TfigureVarenda& figure, const TensembleObjets& ensemble, bool protege);

}  // namespace vr
