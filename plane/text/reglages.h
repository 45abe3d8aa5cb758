#pragma once
// The sentences of a figure text that describe objects and the figure rather than make objects:
// drawing particulars, values of free objects, the view, displays, memorised assignments,
// piloting steps, values of functions. One handler per sentence number; a handler leaves its
// result in the sentence's error number and shows its own failure.
#include <cstdint>
#include <string>

#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"

namespace vr {

using TgestionnairePhrase = void (*)(TfigureVarenda& figure, TphraseAnalysee& phrase);

// The handler of a sentence that is no construction; null for the sentences that have no
// effect.
TgestionnairePhrase gestionnairePhrase(std::uint16_t numero);

// Applies the particulars (keywords and at most one colour item) to object k, from its default
// style when remiseAZero is set. Error slot: 604 (a word that is no keyword), 653 (a colour
// item), those of the names of colour objects; nomErreur1 says what.
void appliqueParticularites(TfigureVarenda& figure, int objet, std::string particularites, bool remiseAZero,
                            std::uint8_t origine, std::uint16_t& erreur);

// The values given so far to a memorised-assignments object by "Paramètres pour" lines: the
// next line for another object, or a new reading, starts again from its first real.
void oublieValeursCommande();

}  // namespace vr
