#pragma once
// Transformations: reals r1..r6 of the map (x, y) -> (r1 x + r2 y + r3, r4 x + r5 y + r6); the
// coefficients a translation, a central symmetry or a homothety always has are written when the
// object is made. Rotations and similitudes keep their angle in real 7 and ratio in real 8. Each
// computation gives 0 or the reason why the transformation is undefined.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t translationVecteur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t translationDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t symetrieAxiale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t symetrieCentrale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t homothetie(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t homothetieTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t composition(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t rotation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t rotationTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t similitude(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t similitudeTroisPoints(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsTransformations[] = {
    {38, constructions::translationVecteur},
    {39, constructions::symetrieAxiale},
    {40, constructions::symetrieCentrale},
    {41, constructions::homothetie},
    {42, constructions::homothetieTroisPoints},
    {43, constructions::composition},
    {104, constructions::translationDeuxPoints},
    {159, constructions::rotation},
    {160, constructions::rotationTroisPoints},
    {161, constructions::similitude},
    {162, constructions::similitudeTroisPoints},
};

}  // namespace vr
