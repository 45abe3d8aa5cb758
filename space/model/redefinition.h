#pragma once
// What a redefined object must stay for the objects that use it: free for the commands that
// set it, variable for the loci it pilots, a line or plane with a frame for the prototypes that
// read one.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// Leaves erreur alone when object a, now redefined, still suits every user object; else 554,
// 653 or 546 with the names set. Nothing when erreur is already above 532.
void verifieRedefinition(const TfigureKorimble& f, int a, std::uint8_t code, std::uint16_t& erreur);
// 543 when a later object made by a prototype needs line a with a frame.
void verifieRedefinitionDroite(const TfigureKorimble& f, int a, std::uint16_t& erreur);
// 564 when a later object made by a prototype needs plane a with a frame.
void verifieRedefinitionPlan(const TfigureKorimble& f, int a, std::uint16_t& erreur);

}  // namespace kr
