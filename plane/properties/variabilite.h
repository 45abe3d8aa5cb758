#pragma once
// Whether an object moves with the figure: its reals change when the free objects are moved at
// random, or it is built, at some depth, from a free object.
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"
#include "plane/properties/executiontest.h"

namespace vr {

enum : std::uint8_t {
    variabiliteValeur = 1,        // its value moves
    variabiliteAntecedents = 2,   // built from a free object
};
constexpr double ecartVariation = 0.1;

// 0 when the property of kind `quoi` holds for the designated object, 1 otherwise (also for an
// unknown kind or a text designating nothing).
std::uint8_t testeVariabilite(TfigureVarenda& figure, std::string_view texte, std::uint8_t quoi);
// Moves the free objects in the test's own copy of the figure, which is put back afterwards.
bool testeObjetVariable(TfigureVarenda& figure, std::string_view texte, const TreglagesAgitation& reglages);
bool testeAntecedentsVariables(TfigureVarenda& figure, std::string_view texte);

}  // namespace vr
