#pragma once
// The text of a formula stored in a space figure, rebuilt with the current names of the objects
// it uses: plain, as figure texts and recall lists write it, or in the display form the command
// dialog shows ("\" formula ";s:" reals and sequences ";f:" functions "\", each ";" the byte 255).
#include <string>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// The characters stored for expression e (from 1), each operand a capital letter; empty when
// they lie outside the expressions text.
std::string_view texteStocke(const TfigureKorimble& figure, int expression);

std::string texteExpressionStockee(const TfigureKorimble& figure, int expression, bool pourAffichage);

}  // namespace kr
