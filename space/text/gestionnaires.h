#pragma once
// The handlers of the space figure sentences that are no construction: settings, start-up
// lines, actions and queries. The interpreter finds a sentence's handler by its number.
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"

namespace kr {

// Carries out the sentence on the figure; leaves 0 or the phrase number of the error met in
// phrase.erreur.
using TgestionnairePhrase = void (*)(TfigureKorimble& figure, TphraseAnalysee& phrase);

// The handler of a settings sentence (and of the drawing-particulars sentences); null for the
// other sentences.
TgestionnairePhrase gestionnaireReglage(std::uint16_t numero);
// The handler of a start-up, action or query sentence; null for the other sentences.
TgestionnairePhrase gestionnaireAction(std::uint16_t numero);

// "Paramètres pour" lines continue filling a command object only after a line for the same
// object in the same read: every read of a whole text starts by forgetting the last one.
void oublieParametresCommande();

}  // namespace kr
