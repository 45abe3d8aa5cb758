#pragma once
// Lines, half-lines and segments: a line or half-line keeps a point (the origin of a half-line)
// in its reals 1-2 and its unit direction in reals 3-4, a segment its two ends. Each computation
// gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t droiteDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiDroiteDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t segmentNomme(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t bissectrice(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t parallele(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t perpendiculaire(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t mediatrice(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t droitePente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t droiteEquation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t droiteMunieRepere(TfigureVarenda& figure, std::uint8_t objet);

// Codes 145 and 174: the line a X + b Y + c = 0 of the frame whose a, b, c the object's
// formulas 2 to 4 give at (1, 0), (0, 1) and (0, 0) of the frame, into its reals 5-7; its point
// into reals 1-2 and the direction b i - a j into `direction`, not yet made unit. 428 when a and
// b both vanish.
std::uint16_t droiteDeRelation(TfigureVarenda& figure, std::uint8_t objet, double& directionX,
                               double& directionY);

}  // namespace constructions

inline constexpr TcalculDeCode calculsDroites[] = {
    {30, constructions::droiteDeuxPoints},
    {31, constructions::bissectrice},
    {32, constructions::imageDroite},
    {33, constructions::demiDroiteDeuxPoints},
    {71, constructions::droiteMunieRepere},
    {125, constructions::droiteDeuxPoints},
    {130, constructions::demiDroiteDeuxPoints},
    {141, constructions::parallele},
    {142, constructions::perpendiculaire},
    {143, constructions::mediatrice},
    {144, constructions::droitePente},
    {145, constructions::droiteEquation},
    {182, constructions::segmentNomme},
};

}  // namespace vr
