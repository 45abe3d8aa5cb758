#pragma once
// What the mouse handling and picking of a space figure ask of the tool windows built above
// them: the command dialog and the Styles window. Each fills its entry when it lands; an empty
// entry answers as if that window were not there.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

struct CrochetsSouris {
    // The eligibility code of the command dialog's current field.
    std::uint16_t (*codeEligibiliteChampCourant)(const TfigureKorimble& figure) = nullptr;
    // The style code chosen in the Styles window (0 when it has none).
    std::uint8_t (*styleCourant)(const TfigureKorimble& figure) = nullptr;
    // The Styles window is open for this figure.
    bool (*fenetreStyleOuverte)(const TfigureKorimble& figure) = nullptr;
};

CrochetsSouris& crochetsSouris();

}  // namespace kr
