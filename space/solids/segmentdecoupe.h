#pragma once
// One segment on the screen cut into pieces that are in turn visible and hidden.
#include <array>
#include <cstdint>

namespace kr {

constexpr int capacitePointsSegmentDecoupe = 16;

// Piece i runs from point i to point i + 1 (pixels); the pieces alternate, the first hidden when
// premierCache is set. No piece at all draws nothing.
struct TsegmentDecoupe {
    std::array<std::int32_t, capacitePointsSegmentDecoupe> x{};
    std::array<std::int32_t, capacitePointsSegmentDecoupe> y{};
    std::uint8_t premierCache{};
    std::uint8_t nombreMorceaux{};  // 0..15
};

}  // namespace kr
