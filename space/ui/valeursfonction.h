#pragma once
// The space function by values: the editing model shared with the plane's editor, and what Ok
// does to the figure.
#include <cstdint>
#include <string_view>

#include "fenetres/valeursfonction.h"
#include "space/model/stockfonctions.h"

namespace kr {

using EditionValFonKR = fen::EditionValFon<Tfonction>;

// Ok: the named object becomes the table's function by values, made anew, its table changed
// in place, or another construction redefined (then its own function slot is reused, so a full
// store does not refuse it). The figure is marked modified and its host told. 0, else the error
// (shown, except 534).
std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nom, const Tfonction& table, bool interpolee,
                                    std::uint8_t& objet);

}  // namespace kr
