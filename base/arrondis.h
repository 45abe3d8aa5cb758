#pragma once
// Rounding where a value that does not fit must be told apart from one that does.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace base {

// Nearest integer, halves to even; empty when it does not fit 32 bits (NaN neither).
inline std::optional<std::int32_t> arrondi32(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

}  // namespace base
