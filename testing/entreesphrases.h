#pragma once
// The entry of a phrase table (sorted by number) with that number, null when there is none.
#include <algorithm>
#include <cstdint>
#include <span>

#include "plane/foundation/tablesphrases.h"

namespace vktest {

inline const vr::EntreePhrase* trouve(std::span<const vr::EntreePhrase> t, std::uint16_t n) {
    const auto it = std::lower_bound(t.begin(), t.end(), n,
                                     [](const vr::EntreePhrase& e, std::uint16_t v) { return e.numero < v; });
    return it != t.end() && it->numero == n ? &*it : nullptr;
}

}  // namespace vktest
