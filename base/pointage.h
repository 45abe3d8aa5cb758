#pragma once
// What both libraries share about choosing objects: the radius within which a click picks, and
// the objects a selection command's chooser offers.
#include <cstdint>

namespace base {

// round(0.03 x the desktop's width); a 1024-pixel screen when the width is unknown (0 or less).
std::int32_t distancePointagePourLargeur(std::int32_t largeurEcran);

// The eligibility code of a selection command's chooser; any other command, 81 (every object
// whose access is not forbidden).
std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande);

}  // namespace base
