#pragma once
// Which objects of a space figure a tool accepts: one code per kind of object.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// Clamped to the objects 1..object count.
void objetsEligibles(const TfigureKorimble& figure, std::uint16_t code, bool pointage, TensembleObjets& ensemble);
bool aucunObjetEligible(const TfigureKorimble& figure, std::uint16_t code);
std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande);
std::uint16_t codeEligibiliteDuStyle(std::uint16_t style);

void installeEligibilite();

}  // namespace kr
