#pragma once
// What the sentence interpreter asks of the property tests, built above the figure text. They
// fill it when the library loads; left empty, a test sentence does nothing.
#include <cstdint>

namespace kr {

struct CrochetsProprietes {
    // Evaluates the test sentence (unquoted, zero-terminated) on figure n; the reader does not
    // use the answer.
    std::uint16_t (*testParTexte)(std::int32_t figure, const char* phrase) = nullptr;
};
extern CrochetsProprietes crochetsProprietes;

}  // namespace kr
