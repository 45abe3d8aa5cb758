#pragma once
// Numeric displays (their number of decimals in real 3, 0 to 6, and for some the value shown in
// real 4) and the command objects that hold values: the repetition, the table of values and the
// zoom on a point. Each computation gives 0 or the reason why the object is undefined.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t affichageNombre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageMesure(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageEquation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageLongueur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageAire(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageAngle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t repetition(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t tableValeurs(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t zoomSurPoint(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsAffichages[] = {
    {22, constructions::repetition},
    {59, constructions::affichageNombre},
    {60, constructions::affichageMesure},
    {113, constructions::affichageLongueur},
    {127, constructions::tableValeurs},
    {170, constructions::affichageEquation},
    {171, constructions::affichageEquation},
    {172, constructions::zoomSurPoint},
    {180, constructions::affichageAire},
    {181, constructions::affichageAngle},
};

}  // namespace vr
