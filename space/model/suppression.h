#pragma once
// Deletion of objects from a space figure: an object goes with everything built on it, the
// object table and the pools close their gaps, and every number above a deleted object comes
// down by one through the one renumbering routine. Only user objects (14 and above) are ever
// deleted. The protection of a set of objects goes the same road from the menus.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

constexpr std::uint16_t erreurSuppressionProtege = 573;  // "La suppression de #1 entraînerait ..."

// The user's deletion: the set with its dependants after the protections are checked, with an
// undo snapshot first, then the drawing rebuilt. False, with nothing deleted, for an empty set,
// a protected dependant (573 shown) or no room for the snapshot; a figure in the exchange of
// shared variables is registered again in every case.
bool supprimeEnsemble(TfigureKorimble& figure, const TensembleObjets& ensemble);
// The text's deletion: the set with its dependants, no check, no snapshot, no redraw.
void supprimeEnsembleSansSauvegarde(TfigureKorimble& figure, const TensembleObjets& ensemble);
// Adds the dependants to the set. True when the deletion is refused: a dependant outside the
// set is protected (bit 1 or 6); 573 is then shown naming the object of the set it is built on,
// and the set may hold part of the dependants. The set's own members are not checked.
bool verifieSuppression(TfigureKorimble& figure, TensembleObjets& ensemble);
// Removes object n (14..nombreObjets): its pool entries, its descriptor, and every number the
// figure keeps of it (0) or above it (lowered by one); the isolated plane ends when n is one of
// its objects.
void supprimeObjet(TfigureKorimble& figure, int n);
// Protects (or unprotects) every object of the set after an undo snapshot whose failure does not
// stop it; "protected except from a redefinition" is cleared either way. False for an empty set.
bool appliqueAttributEnsemble(TfigureKorimble& figure, const TensembleObjets& ensemble, bool protege);

}  // namespace kr
