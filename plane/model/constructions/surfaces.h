#pragma once
// Polygons (their vertices as pixels of the view in their run of curve points), rectangles and
// box frames (xmin, ymin, xmax, ymax in reals 1-4) and half-planes (a point of the bounding line
// and its unit direction, the half-plane on its left). Each computation gives 0 or the reason why
// the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t polygone(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t polygoneRegulier(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t rectangleDiagonale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t rectangleDansRepere(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiPlanPoint(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiPlanInequation(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsSurfaces[] = {
    {155, constructions::polygone},
    {156, constructions::polygoneRegulier},
    {157, constructions::rectangleDiagonale},
    {158, constructions::rectangleDansRepere},
    {169, constructions::rectangleDiagonale},
    {173, constructions::demiPlanPoint},
    {174, constructions::demiPlanInequation},
};

}  // namespace vr
