#pragma once
// The parameters a free object stores for a wanted position (or value): what assignments by
// sentence or command, the values of free objects in a figure text and the random variation of
// the tests give to placeObjetsLibres.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

enum : std::uint16_t {
    erreurAffectationImpossible = 589,  // "Affectation impossible"
};

// The first parameter of free object n for the wanted point (x, y), and the second for codes 2,
// 132 and 133; a free number's wanted value is x. A position off the object's support is
// refused, never projected. Error slot: 589 when the position cannot be reached, 588 when the
// object is not free; nothing happens when it already holds a code above 516. nomErreur1 is the
// object's name.
void parametresObjetLibre(const TfigureVarenda& figure, int objet, double x, double y, double& p1, double& p2,
                          std::uint16_t& erreur);

}  // namespace vr
