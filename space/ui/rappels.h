#pragma once
// The recall list of a space figure (tool window of kind 131): the shared window filled with the
// figure's objects as their recall definitions.
#include <cstdint>

#include "base/export.h"
#include "fenetres/rappels.h"

namespace kr {

// The space's rows of mathematical text, measured and drawn by the plane library's entry points.
const fen::CrochetsListeMath& crochetsListeMathKR();

// The open recall list, null when none is.
fen::TFenRappels* rappelsOuverts();
// Opens the recall list of figure n; nothing for a number that is no figure.
void afficheRappels(std::int32_t numero);
void fermeRappels();
void remontreRappels();
// The groups the list shows for figure n; false for a number that is no figure.
bool contenuRappels(std::int32_t numero, fen::TcontenuRappels& contenu);

// At load: kind 131 and the dispatcher's hook.
void installeRappels();

}  // namespace kr

VK_EXPORT void KRAfficheRappels(std::int16_t numero);
