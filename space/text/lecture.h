#pragma once
// A whole space figure text read into a figure: header language, prototype blocks, remarks and
// start-up lines kept for later, the comment, and the number of the first faulty line.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// 0, or the number (from 1) of the first faulty line. mode 2 for a figure file, 1 otherwise.
std::int32_t litTexteFigure(TfigureKorimble& figure, std::string_view texte, std::uint8_t mode);

}  // namespace kr
