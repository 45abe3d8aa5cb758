#pragma once
// A creation request brought into the figure: a new object, or the object it redefines, or
// the several lines, half-lines or segments named by two points that one request can make.
#include <cstdint>

#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

constexpr std::uint16_t erreurCreeDeuxFois = 543;  // "#1 ne peut pas être créé 2 fois."

// Installs the request's object. A redefinition keeps what the user gave the old object (its
// piloting flags when the code stays, a point's label, its protection, its style) and puts the
// new entries in place of the old ones. Lines, half-lines and segments by two points are made
// one per pair of the list and computed; one the figure already has is refused with 543, "#1"
// naming it, and is not kept. An object whose creation line would not fit a written line is
// refused with 519 (ligneCreationAcceptable). On 519 the figure is left as it was before the
// request.
void installeDemande(TfigureVarenda& figure, TdemandeCreation& demande);

// The object command 91 is modifying, when the request comes from its second step; 0 otherwise.
// Confirmed with the same two points, a line by two points is that object, not a second one.
std::uint8_t objetModifieParDialogue(const TfigureVarenda& figure, const TdemandeCreation& demande);

}  // namespace vr
