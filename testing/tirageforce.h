#pragma once
// Random draws forced to an end of their range. A test whose point is a draw (its range, its
// place) checks it at both ends, so that no sequence of the generator can make it fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/system.h"

namespace vktest {

inline constexpr std::uint32_t tirageBas = 0;
inline constexpr std::uint32_t tirageHaut = 0xFFFFFFFFu;

// Every draw takes the given value while this lives.
class TirageForce {
public:
    explicit TirageForce(std::uint32_t tirage) { plat::setForcedRandomDraw(tirage); }
    ~TirageForce() { plat::setForcedRandomDraw(std::nullopt); }
    TirageForce(const TirageForce&) = delete;
    TirageForce& operator=(const TirageForce&) = delete;
};

// The check run with every draw at the low end of its range, then at the high end.
template <class Verification>
void auxDeuxBouts(Verification&& verifie) {
    for (const std::uint32_t tirage : {tirageBas, tirageHaut}) {
        SCOPED_TRACE(tirage == tirageBas ? "every draw at its low end" : "every draw at its high end");
        const TirageForce force(tirage);
        verifie();
    }
}

}  // namespace vktest
