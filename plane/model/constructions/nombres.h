#pragma once
// Numbers, vectors, units of length, frames, sequences and functions given by formulas. A free
// number in an interval keeps its value in real 1, its bounds in reals 2-3 as written and the
// parameter t the user drags in real 4; a frame its origin, i and j in reals 1-6, the extent of
// the visible window in its coordinates in reals 7-10 and its graduations in 11-12. Each
// computation gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t entierLibre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t reelLibre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t calculAlgebrique(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t vecteurExpression(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t vecteurCoordonnees(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t uniteLongueur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t repereParVecteurs(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t suiteNonRecurrente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t suiteRecurrente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t premierTermeNul(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t fonctionFormule(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsNombres[] = {
    {44, constructions::entierLibre},
    {45, constructions::reelLibre},
    {53, constructions::calculAlgebrique},
    {54, constructions::fonctionFormule},
    {55, constructions::repereParVecteurs},
    {56, constructions::uniteLongueur},
    {57, constructions::vecteurExpression},
    {58, constructions::vecteurCoordonnees},
    {101, constructions::suiteNonRecurrente},
    {102, constructions::suiteRecurrente},
    {103, constructions::suiteRecurrente},
    {129, constructions::premierTermeNul},
    {216, constructions::fonctionFormule},
    {217, constructions::fonctionFormule},
};

}  // namespace vr
