#pragma once
// What the mouse handling and picking ask of the windows built above the rendering: the command
// dialog, the Styles window and the picture frame. Each fills its entry when the library loads;
// an empty entry answers as if that window were not there.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

struct CrochetsSouris {
    // The eligibility code of the open command dialog's current field. Left empty, the field
    // the figure's dialog model names as current.
    std::uint16_t (*codeEligibiliteChampCourant)(const TfigureVarenda& figure) = nullptr;
    // The style code chosen in the Styles window. Left empty, the figure's last chosen style.
    std::uint8_t (*styleCourant)() = nullptr;
    // The Styles window shown again after a style that rebuilt the figure.
    void (*remontreFenetreStyle)() = nullptr;
    // A side of the picture frame dragged to (x, y): 1 top, 2 left, 3 bottom, 4 right.
    void (*deplaceCoteCadreImage)(TfigureVarenda& figure, std::int32_t x, std::int32_t y, std::uint8_t cote) = nullptr;
};

extern CrochetsSouris crochetsSouris;

}  // namespace vr
