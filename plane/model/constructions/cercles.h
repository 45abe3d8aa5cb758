#pragma once
// Circles (centre in reals 1-2, radius in real 3) and arcs (also their start and end angles in
// degrees in reals 4-5, counter-clockwise, and their two ends in reals 6-9). Each computation
// gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t cercleTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t cercleInscrit(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t cercleCentreRayon(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t cercleCentrePoint(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t cercleCentreTangente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t cercleDiametre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageCercle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiCercle(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsCercles[] = {
    {35, constructions::cercleTroisPoints},
    {36, constructions::cercleInscrit},
    {146, constructions::cercleCentreRayon},
    {147, constructions::cercleCentrePoint},
    {148, constructions::cercleCentreTangente},
    {149, constructions::cercleDiametre},
    {150, constructions::imageCercle},
    {151, constructions::demiCercle},
    {152, calculeArc},
    {153, calculeArc},
};

}  // namespace vr
